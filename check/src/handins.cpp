/*
 * Turns the given folders into a list of hand-ins. Programs are first looked for directly in a
 * folder; if there are some, that folder is one hand-in. Otherwise each real subfolder not
 * starting with a dot becomes one, even where no program is found in it. The names taken are
 * shared by all the folders, so each hand-in's name is unique in the result.
 */
#include "handins.hpp"
#include "files.hpp"

#include <algorithm>
#include <set>
#include <system_error>

namespace check {
namespace fs = std::filesystem;
namespace {

// A regular file that, links followed, still lies inside the folder.
bool file_inside(const fs::path &file, const fs::path &folder)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return false;
    }
    const auto real = fs::canonical(file, error);
    if (error) {
        return false;
    }
    const auto base = fs::canonical(folder, error);
    if (error) {
        return false;
    }
    // Compares whole path components, not characters: /a/bc is not inside /a/b, because the
    // mismatch comes before the end of base.
    const auto [end, _] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    return end == base.end();
}

std::map<std::string, HandedProgram> programs_in(const fs::path &folder,
                                                 const std::vector<std::string> &programs,
                                                 const std::string &exe)
{
    std::map<std::string, HandedProgram> found;
    for (const auto &program : programs) {
        // The order is the preference: main.cpp, then the single source, then the built file; the
        // first found is kept.
        for (const auto &source : {fs::path(program) / "main.cpp", fs::path(program + ".cpp")}) {
            if (found.count(program) == 0 && file_inside(folder / source, folder)) {
                found[program] = {HandedProgram::Kind::source, folder / source};
            }
        }
        const auto built = folder / (program + exe);
        if (found.count(program) == 0 && file_inside(built, folder)) {
            found[program] = {HandedProgram::Kind::built, built};
        }
    }
    return found;
}

} // namespace

std::vector<Handin> find_handins(const std::vector<fs::path> &folders,
                                 const std::vector<std::string> &programs, const std::string &exe)
{
    std::vector<Handin> handins;
    std::set<std::string> names;
    auto add = [&](const fs::path &folder, std::map<std::string, HandedProgram> found) {
        Handin h;
        const std::string base = text_of(folder.filename());
        h.name = base;
        // With "ana" and "ana (2)" taken, the next "ana" becomes "ana (3)".
        for (int n = 2; names.count(h.name) != 0; ++n) {
            // Two learners of one name, from two classes: tell them apart.
            h.name = base + " (" + std::to_string(n) + ")";
        }
        names.insert(h.name);
        h.folder = folder;
        h.programs = std::move(found);
        handins.push_back(std::move(h));
    };

    for (const auto &given : folders) {
        // Throws if the folder does not exist. Resolving it also gives "." a real folder name to
        // use.
        const fs::path folder = fs::canonical(given);
        auto found = programs_in(folder, programs, exe);
        if (!found.empty()) {
            add(folder, std::move(found));
            continue;
        }
        std::vector<fs::path> members;
        for (const auto &entry : fs::directory_iterator(folder)) {
            const auto name = text_of(entry.path().filename());
            // is_directory follows links, so a link to a folder has to be ruled out separately.
            if (!name.empty() && name[0] != '.' && entry.is_directory() && !entry.is_symlink()) {
                members.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order; sorting keeps the list and the numbered
        // names repeatable.
        std::sort(members.begin(), members.end());
        if (members.empty()) {
            add(folder, {}); // a hand-in with nothing in it
        }
        for (const auto &member : members) {
            add(member, programs_in(member, programs, exe));
        }
    }
    return handins;
}

} // namespace check
