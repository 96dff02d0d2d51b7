/*
 * Turns the given folders into a list of hand-ins, looking no deeper than a class's direct
 * subfolders. Each folder is first searched for the programs themselves, and only when none is
 * there are its subfolders searched the same way. One set of names spans all the folders of a
 * call, so the order in which hand-ins are added decides who gets a number. The last two functions
 * serve later steps: one copies out a built program, the other merges refusals into a learner's
 * outcome.
 */
#include "handins.hpp"
#include "files.hpp"
#include "intake.hpp"

#include <algorithm>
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
    // Looks at the link itself, so that a link whose target is missing still counts as there and
    // goes on to refusal_of.
    const auto status = fs::symlink_status(path, error);
    if (error || !fs::exists(status) || fs::is_directory(status)) {
        return false;
    }
    return !fs::is_symlink(status) || !fs::is_directory(fs::status(path, error));
}

// A refused candidate doesn't end the search: with sum/main.cpp refused and sum.cpp acceptable,
// sum.cpp is entered. If all that are present are refused, the first keeps its reason. A program
// with no candidate gets no entry, so an empty map means that nothing was found.
std::map<std::string, HandedProgram> programs_in(const fs::path &folder,
                                                 const std::vector<std::string> &programs,
                                                 const std::string &exe)
{
    using Kind = HandedProgram::Kind;
    std::map<std::string, HandedProgram> found;
    for (const auto &program : programs) {
        const std::pair<Kind, fs::path> candidates[] = {
            {Kind::source, fs::path(program) / "main.cpp"},
            {Kind::source, fs::path(program + ".cpp")},
            {Kind::built, fs::path(program + exe)}};
        std::optional<HandedProgram> refused;
        for (const auto &[kind, file] : candidates) {
            if (!present(folder / file)) {
                continue;
            }
            auto why =
                refusal_of(folder, file, kind == Kind::built ? largest_program : largest_source);
            if (!why) {
                found[program] = {kind, folder / file, std::nullopt};
                break;
            }
            if (!refused) {
                refused = HandedProgram{kind, folder / file, std::move(why)};
            }
        }
        if (found.count(program) == 0 && refused) {
            found[program] = std::move(*refused);
        }
    }
    return found;
}

} // namespace

std::vector<Handin> find_handins(const std::vector<fs::path> &folders,
                                 const std::vector<std::string> &programs, const std::string &exe,
                                 std::vector<Skipped> &skipped)
{
    std::vector<Handin> handins;
    std::set<std::string> names;
    auto add = [&](const fs::path &folder, std::map<std::string, HandedProgram> found) {
        Handin h;
        const std::string base = text_of(folder.filename());
        h.name = base;
        // With "anna" and "anna (2)" taken, n goes from 2 to 3 and the name becomes "anna (3)".
        for (int n = 2; names.count(h.name) != 0; ++n) {
            // Two learners of one name, from two classes: tell them apart.
            h.name = base + " (" + std::to_string(n) + ")";
        }
        names.insert(h.name);
        h.folder = folder;
        h.programs = std::move(found);
        for (const auto &program : programs) {
            h.built.emplace_back(program + exe);
        }
        handins.push_back(std::move(h));
    };

    for (const auto &given : folders) {
        // Gives "." or a path ending in a slash a real last part to name the hand-in by; throws if
        // the folder doesn't exist.
        const fs::path folder = fs::canonical(given);
        auto found = programs_in(folder, programs, exe);
        if (!found.empty()) {
            add(folder, std::move(found));
            continue;
        }
        std::vector<fs::path> members;
        std::vector<Skipped> left;
        for (const auto &entry : fs::directory_iterator(folder)) {
            std::error_code error;
            // This follows links, so a link to a folder gets past here and is caught below.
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
        // Directory order is unspecified; sorting keeps the hand-ins and their numbers the same
        // from run to run.
        std::sort(members.begin(), members.end());
        std::sort(left.begin(), left.end(),
                  [](const Skipped &a, const Skipped &b) { return a.name < b.name; });
        skipped.insert(skipped.end(), left.begin(), left.end());
        if (members.empty()) {
            add(folder, {}); // a hand-in with nothing in it
        }
        for (const auto &member : members) {
            // Added even when no program is found, so that an empty subfolder still shows up as a
            // hand-in.
            add(member, programs_in(member, programs, exe));
        }
    }
    return handins;
}

std::optional<Refused> take_built(const Handin &handin, const HandedProgram &program,
                                  const fs::path &to)
{
    // The file was stored as folder / name, so this gets the name back without touching the disk.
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
    // Sorts earlier entries along with the new ones; two for the same file keep their order of
    // arrival.
    std::stable_sort(learner.refused.begin(), learner.refused.end(),
                     [](const Refused &a, const Refused &b) { return a.file < b.file; });
}

} // namespace check
