#include "intake/handins.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
#include "intake/intake.hpp"

#include <algorithm>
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
