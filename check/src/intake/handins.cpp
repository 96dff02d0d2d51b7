#include "intake/handins.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
#include "intake/intake.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <system_error>

namespace check {
namespace fs = std::filesystem;
namespace {

// Whether something that may be a program's file is there: a folder, or a
// link to one, is not.
bool present(const fs::path &path)
{
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    if (error || !fs::exists(status) || fs::is_directory(status)) {
        return false;
    }
    return !fs::is_symlink(status) || !fs::is_directory(fs::status(path, error));
}

// A folder itself, not a link to one.
bool real_folder(const fs::path &path)
{
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

// A name a program's source may have.
bool program_source(const std::string &name)
{
    const auto ends = {".cpp", ".cc", ".cxx"};
    return std::any_of(ends.begin(), ends.end(), [&](std::string_view end) {
        return name.size() > end.size() &&
               name.compare(name.size() - end.size(), end.size(), end) == 0;
    });
}

// What a folder holds, sorted: its files (anything but a folder) and its
// folders, no link followed; at most so many entries are read.
struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::size_t more = 0; // entries past those read
};

Listing list(const fs::path &folder)
{
    constexpr std::size_t most = 200;
    Listing listing;
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (listing.files.size() + listing.folders.size() == most) {
            ++listing.more;
            continue;
        }
        std::error_code status_error;
        const bool is_folder =
            entry->symlink_status(status_error).type() == fs::file_type::directory;
        (is_folder ? listing.folders : listing.files).push_back(text_of(entry->path().filename()));
    }
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

Held held_of(const std::string &folder, const Listing &listing)
{
    Held held;
    held.folder = folder;
    std::vector<std::string> names = listing.files;
    for (const auto &name : listing.folders) {
        names.push_back(name + "/");
    }
    std::sort(names.begin(), names.end());
    for (const auto &name : names) {
        if (held.names.size() < held_names) {
            held.names.push_back(name);
        }
        else {
            ++held.more;
        }
    }
    held.more += listing.more;
    return held;
}

// The sources of a program's folder (`at`, relative to the hand-in) that
// may be taken, sorted; the first refused, where one is, in `refused`.
std::vector<fs::path> sources_in(const fs::path &handin, const fs::path &at, const Listing &listing,
                                 std::optional<HandedProgram> &refused)
{
    std::vector<fs::path> taken;
    for (const auto &name : listing.files) {
        const fs::path file = at / path_of(name);
        if (!program_source(name) || !present(handin / file)) {
            continue;
        }
        if (auto why = refusal_of(handin, file, largest_source)) {
            if (!refused) {
                refused = HandedProgram{HandedProgram::Kind::source, handin / file, std::move(why)};
            }
        }
        else {
            taken.push_back(handin / file);
        }
    }
    return taken;
}

HandedProgram program_of(std::vector<fs::path> sources)
{
    HandedProgram program{HandedProgram::Kind::source, sources.front(), std::nullopt};
    program.with.assign(sources.begin() + 1, sources.end());
    return program;
}

// The folders a search for a built program lists, each listed once.
class Listings {
  public:
    const Listing &of(const fs::path &folder)
    {
        auto seen = listed_.find(folder);
        if (seen == listed_.end()) {
            seen = listed_.emplace(folder, list(folder)).first;
        }
        return seen->second;
    }

    // The entry of the folder of that name, whatever the case of its
    // letters, as Windows finds it: the name as the folder has it, or none.
    std::optional<std::string> named(const fs::path &folder, const std::string &name,
                                     bool as_folder)
    {
        const Listing &listing = of(folder);
        for (const auto &entry : as_folder ? listing.folders : listing.files) {
            if (ascii_lower(entry) == ascii_lower(name)) {
                return entry;
            }
        }
        return std::nullopt;
    }

    // The path below the folder, each step matched whatever its case, the
    // last a file or a folder: the path as the folder has it, or none.
    std::optional<fs::path> below(const fs::path &folder, const std::vector<std::string> &steps,
                                  bool to_file)
    {
        fs::path at;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const bool file = to_file && i + 1 == steps.size();
            const auto step = named(folder / at, steps[i], !file);
            if (!step || (!file && !real_folder(folder / at / path_of(*step)))) {
                return std::nullopt;
            }
            at /= path_of(*step);
        }
        return at;
    }

  private:
    std::map<fs::path, Listing> listed_;
};

// Where the IDEs put what they build, below a project's folder: Visual
// Studio's Debug/ and Release/ (x64/ first for 64-bit), Code::Blocks' bin/.
const std::vector<std::vector<std::string>> &build_folders()
{
    static const std::vector<std::vector<std::string>> folders{{},
                                                               {"Debug"},
                                                               {"Release"},
                                                               {"x64", "Debug"},
                                                               {"x64", "Release"},
                                                               {"bin", "Debug"},
                                                               {"bin", "Release"}};
    return folders;
}

// A program built already, relative to the hand-in: <program><exe> at its
// top or in its build folders, or in <program>/ or its build folders, the
// newest where several are; else, the one program (by the suffix) of the
// build folders of <program>/, as an IDE names it for its project
// (Project1.exe). The first refused where that is all there is.
std::optional<fs::path> built_program(const fs::path &folder, const std::string &program,
                                      const std::string &exe, std::optional<HandedProgram> &refused)
{
    Listings listings;
    std::vector<fs::path> candidates;
    const std::string file = program + exe;
    for (const auto &under : {std::vector<std::string>{}, std::vector<std::string>{program}}) {
        for (const auto &build : build_folders()) {
            std::vector<std::string> steps = under;
            steps.insert(steps.end(), build.begin(), build.end());
            steps.push_back(file);
            if (auto path = listings.below(folder, steps, true); path && present(folder / *path)) {
                candidates.push_back(*path);
            }
        }
    }
    if (candidates.empty() && !exe.empty()) {
        // One of another name, in the program's own build folders.
        std::vector<fs::path> others;
        for (const auto &build : build_folders()) {
            std::vector<std::string> steps{program};
            steps.insert(steps.end(), build.begin(), build.end());
            const auto at = listings.below(folder, steps, false);
            if (!at) {
                continue;
            }
            for (const auto &name : listings.of(folder / *at).files) {
                if (name.size() > exe.size() &&
                    ascii_lower(name.substr(name.size() - exe.size())) == ascii_lower(exe) &&
                    present(folder / *at / path_of(name))) {
                    others.push_back(*at / path_of(name));
                }
            }
        }
        if (others.size() == 1) {
            candidates = std::move(others);
        }
    }
    std::vector<fs::path> taken;
    for (const auto &path : candidates) {
        if (auto why = refusal_of(folder, path, largest_program)) {
            if (!refused) {
                refused = HandedProgram{HandedProgram::Kind::built, folder / path, std::move(why)};
            }
        }
        else {
            taken.push_back(path);
        }
    }
    if (taken.empty()) {
        return std::nullopt;
    }
    // The one the IDE built last.
    const auto written = [&](const fs::path &path) {
        std::error_code error;
        return fs::last_write_time(folder / path, error);
    };
    return *std::max_element(taken.begin(), taken.end(), [&](const fs::path &a, const fs::path &b) {
        return written(a) < written(b);
    });
}

std::map<std::string, HandedProgram> programs_in(const fs::path &folder,
                                                 const std::vector<std::string> &programs,
                                                 const std::string &exe,
                                                 std::map<std::string, Held> *held = nullptr)
{
    using Kind = HandedProgram::Kind;
    constexpr std::size_t most_projects = 16; // project folders looked into
    std::map<std::string, HandedProgram> found;
    std::map<std::string, Held> missing;
    for (const auto &program : programs) {
        std::optional<HandedProgram> refused;
        const fs::path own = path_of(program);
        const bool has_folder = real_folder(folder / own);
        const Listing listing = has_folder ? list(folder / own) : Listing{};
        // Its folder's own sources, main.cpp among them.
        const auto with_built = [&](HandedProgram source) {
            std::optional<HandedProgram> ignored;
            if (auto built = built_program(folder, program, exe, ignored)) {
                source.built = folder / *built;
            }
            return source;
        };
        if (auto sources = sources_in(folder, own, listing, refused); !sources.empty()) {
            found[program] = with_built(program_of(std::move(sources)));
            continue;
        }
        // <program>.cpp beside it.
        const fs::path single = path_of(program + ".cpp");
        if (present(folder / single)) {
            auto why = refusal_of(folder, single, largest_source);
            if (!why) {
                found[program] = with_built({Kind::source, folder / single, std::nullopt});
                continue;
            }
            if (!refused) {
                refused = HandedProgram{Kind::source, folder / single, std::move(why)};
            }
        }
        // A solution's one project folder: its sources.
        std::vector<std::vector<fs::path>> projects;
        std::size_t looked = 0;
        for (const auto &name : listing.folders) {
            if (ide_folder(name) || looked++ == most_projects) {
                continue;
            }
            const fs::path at = own / path_of(name);
            if (auto sources = sources_in(folder, at, list(folder / at), refused);
                !sources.empty()) {
                projects.push_back(std::move(sources));
            }
        }
        if (projects.size() == 1) {
            found[program] = with_built(program_of(std::move(projects.front())));
            continue;
        }
        // Built already, by an IDE or by hand.
        if (auto built = built_program(folder, program, exe, refused)) {
            found[program] = {Kind::built, folder / *built, std::nullopt};
            continue;
        }
        if (refused) {
            found[program] = std::move(*refused);
        }
        else if (has_folder) {
            missing[program] = held_of(program, listing);
        }
    }
    if (held != nullptr) {
        if (found.empty()) {
            // Nothing at all: what the hand-in held, where no folder of a
            // program says more.
            const Held top = held_of("", list(folder));
            for (const auto &program : programs) {
                missing.emplace(program, top);
            }
        }
        *held = std::move(missing);
    }
    return found;
}

} // namespace

// A folder an IDE builds into, or keeps its state in: no sources there.
bool ide_folder(const std::string &name)
{
    const std::string lowered = ascii_lower(name);
    for (const char *folder : {"debug", "release", "x64", "x86", "win32", "arm64", "bin", "obj"}) {
        if (lowered == folder) {
            return true;
        }
    }
    return lowered.empty() || lowered[0] == '.'; // .vs, .vscode, .git
}

std::vector<Handin> find_handins(const std::vector<fs::path> &folders,
                                 const std::vector<std::string> &programs, const std::string &exe,
                                 std::vector<Skipped> &skipped)
{
    std::vector<Handin> handins;
    std::set<std::string> names;
    auto add = [&](const fs::path &folder, std::map<std::string, HandedProgram> found,
                   std::map<std::string, Held> held) {
        Handin h;
        const std::string base = text_of(folder.filename());
        h.name = base;
        for (int n = 2; names.count(h.name) != 0; ++n) {
            // Two learners of one name, from two classes: tell them apart.
            h.name = base + " (" + std::to_string(n) + ")";
        }
        names.insert(h.name);
        h.folder = folder;
        h.programs = std::move(found);
        h.held = std::move(held);
        for (const auto &program : programs) {
            h.built.push_back(path_of(program + exe));
        }
        // And those found elsewhere: none of them is a source to copy.
        for (const auto &entry : h.programs) {
            const HandedProgram &handed = entry.second;
            if (handed.kind == HandedProgram::Kind::built) {
                h.built.push_back(handed.file.lexically_relative(folder));
            }
            if (handed.built) {
                h.built.push_back(handed.built->lexically_relative(folder));
            }
        }
        handins.push_back(std::move(h));
    };

    for (const auto &given : folders) {
        const fs::path folder = fs::canonical(given);
        std::map<std::string, Held> held;
        auto found = programs_in(folder, programs, exe, &held);
        if (!found.empty()) {
            add(folder, std::move(found), std::move(held));
            continue;
        }
        std::vector<fs::path> members;
        std::vector<Skipped> left;
        for (const auto &entry : fs::directory_iterator(folder)) {
            std::error_code error;
            if (!entry.is_directory(error)) {
                continue; // a file is no hand-in
            }
            const auto name = text_of(entry.path().filename());
            if (name.empty() || name[0] == '.') {
                left.push_back({name, Skip::hidden});
            }
            else if (entry.is_symlink(error)) {
                // Another name of a folder: its hand-in, if any, is judged
                // under its own.
                left.push_back({name, Skip::link_to_folder});
            }
            else {
                members.push_back(entry.path());
            }
        }
        std::sort(members.begin(), members.end());
        std::sort(left.begin(), left.end(),
                  [](const Skipped &a, const Skipped &b) { return a.name < b.name; });
        skipped.insert(skipped.end(), left.begin(), left.end());
        if (members.empty()) {
            add(folder, {}, std::move(held)); // a hand-in with nothing in it
        }
        for (const auto &member : members) {
            auto in_member = programs_in(member, programs, exe, &held);
            add(member, std::move(in_member), std::move(held));
        }
    }
    return handins;
}

std::optional<Refused> take_built(const Handin &handin, const HandedProgram &program,
                                  const fs::path &to)
{
    return take_program(handin.folder, program.file.lexically_relative(handin.folder), to);
}

void note_refused(LearnerOutcome &learner, std::vector<Refused> refused)
{
    for (auto &file : refused) {
        const bool said =
            std::any_of(learner.programs.begin(), learner.programs.end(), [&](const auto &p) {
                return p.handed == Handed::refused && p.refused.file == file.file;
            });
        if (!said) {
            learner.refused.push_back(std::move(file));
        }
    }
    std::stable_sort(learner.refused.begin(), learner.refused.end(),
                     [](const Refused &a, const Refused &b) { return a.file < b.file; });
}

} // namespace check

namespace check {
namespace {

bool word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The source without its comments, and its string and character literals
// emptied: what is left is code.
std::string code_of(std::string_view source)
{
    std::string code;
    code.reserve(source.size());
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < source.size() ? source[k] : '\0'; };
    while (i < source.size()) {
        const char c = source[i];
        if (c == '/' && at(i + 1) == '/') {
            while (i < source.size() && source[i] != '\n') {
                ++i;
            }
        }
        else if (c == '/' && at(i + 1) == '*') {
            const auto end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? source.size() : end + 2;
            code += ' ';
        }
        else if (c == 'R' && at(i + 1) == '"' && (i == 0 || !word_character(source[i - 1]))) {
            // A raw literal: R"delimiter( ... )delimiter".
            const auto open = source.find('(', i + 2);
            if (open == std::string_view::npos) {
                break;
            }
            const std::string close = ")" + std::string(source.substr(i + 2, open - i - 2)) + "\"";
            const auto end = source.find(close, open + 1);
            i = end == std::string_view::npos ? source.size() : end + close.size();
            code += "\"\"";
        }
        else if (c == '"' ||
                 (c == '\'' &&
                  (i == 0 || std::isxdigit(static_cast<unsigned char>(source[i - 1])) == 0))) {
            // A digit before ' is a separator, 1'000.
            ++i;
            while (i < source.size() && source[i] != c && source[i] != '\n') {
                i += source[i] == '\\' ? 2U : 1U;
            }
            ++i;
            code += c;
            code += c;
        }
        else {
            code += c;
            ++i;
        }
    }
    return code;
}

std::size_t skip_space(const std::string &code, std::size_t i)
{
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])) != 0) {
        ++i;
    }
    return i;
}

std::string word_at(const std::string &code, std::size_t i)
{
    std::size_t end = i;
    while (end < code.size() && word_character(code[end])) {
        ++end;
    }
    return code.substr(i, end - i);
}

// The files a source includes in quotes, as written.
std::vector<std::string> quoted_includes(std::string_view source)
{
    std::vector<std::string> names;
    for (std::string_view line : split_lines(source)) {
        std::size_t i = 0;
        const auto blank = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
                ++i;
            }
        };
        blank();
        if (i == line.size() || line[i] != '#') {
            continue;
        }
        ++i;
        blank();
        if (line.substr(i, 7) != "include") {
            continue;
        }
        i += 7;
        blank();
        if (i < line.size() && line[i] == '"') {
            const auto end = line.find('"', i + 1);
            if (end != std::string_view::npos) {
                names.emplace_back(line.substr(i + 1, end - i - 1));
            }
        }
    }
    return names;
}

std::string read_source(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(largest_source), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

bool defines_main(std::string_view source)
{
    const std::string code = code_of(source);
    for (auto at = code.find("main"); at != std::string::npos; at = code.find("main", at + 4)) {
        if ((at > 0 && word_character(code[at - 1])) ||
            (at + 4 < code.size() && word_character(code[at + 4]))) {
            continue;
        }
        // A type's word before it: int, void, auto.
        std::size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1])) != 0) {
            --before;
        }
        if (before == 0 || !word_character(code[before - 1])) {
            continue;
        }
        std::size_t start = before;
        while (start > 0 && word_character(code[start - 1])) {
            --start;
        }
        const std::string type = code.substr(start, before - start);
        if (type == "return" || type == "else" || type == "case") {
            continue;
        }
        std::size_t i = skip_space(code, at + 4);
        if (i == code.size() || code[i] != '(') {
            continue;
        }
        int depth = 0;
        for (; i < code.size(); ++i) {
            depth += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        i = skip_space(code, i + 1);
        // Its body, or what may come before it.
        const std::string next = word_at(code, i);
        if (i < code.size() && (code[i] == '{' || code.compare(i, 2, "->") == 0 || next == "try" ||
                                next == "noexcept" || next == "throw")) {
            return true;
        }
    }
    return false;
}

ChosenSources choose_sources(const std::vector<fs::path> &sources)
{
    std::vector<std::string> texts;
    texts.reserve(sources.size());
    for (const auto &file : sources) {
        texts.push_back(read_source(file));
    }
    std::vector<bool> included(sources.size(), false);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (const auto &name : quoted_includes(texts[i])) {
            const fs::path path = (sources[i].parent_path() / path_of(name)).lexically_normal();
            for (std::size_t j = 0; j < sources.size(); ++j) {
                included[j] = included[j] || (j != i && sources[j].lexically_normal() == path);
            }
        }
    }
    ChosenSources chosen;
    std::vector<fs::path> rest;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (included[i]) {
            continue;
        }
        (defines_main(texts[i]) ? chosen.mains : rest).push_back(sources[i]);
    }
    if (chosen.mains.size() >= 2) {
        return chosen;
    }
    chosen.compiled = chosen.mains;
    chosen.compiled.insert(chosen.compiled.end(), rest.begin(), rest.end());
    chosen.mains.clear();
    if (chosen.compiled.empty()) {
        chosen.compiled = sources; // each includes another: the compiler says what it makes of it
    }
    return chosen;
}

} // namespace check
