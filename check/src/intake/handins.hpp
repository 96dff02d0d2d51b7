// Finding the hand-ins in the folders the check is given, and each
// hand-in's programs.
#pragma once

#include "model/outcome.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct HandedProgram {
    enum class Kind { source, built } kind = Kind::source;
    std::filesystem::path file;
    std::optional<Refused> refused; // the file is there, but is not taken
    // The other sources of the program's folder, beside `file`: the build
    // chooses which are compiled with it.
    std::vector<std::filesystem::path> with{};
    // For sources, the program an IDE built of them, where one is found:
    // what is run where there is no compiler to build them.
    std::optional<std::filesystem::path> built{};
};

// How many names a Held keeps.
constexpr std::size_t held_names = 5;

struct Handin {
    std::string name; // the folder's name, any bytes; " (2)" for a second of that name
    std::filesystem::path folder;
    std::map<std::string, HandedProgram> programs; // those found
    // The built programs' paths in the hand-in, found or not: never sources.
    std::vector<std::filesystem::path> built;
    // For each program not found, what was there instead, where that says
    // something: its folder, or the hand-in where no program is found.
    std::map<std::string, Held> held;
};

// The hand-ins of each folder: a folder that holds one of the programs is
// one hand-in, any other a class whose subfolders are hand-ins, but hidden
// ones and links to folders, which go to `skipped`. Each folder is judged on
// its own. A program is, in this order, the C++ sources (.cpp, .cc, .cxx)
// of its folder <program>/ (main.cpp, Source.cpp, beside an IDE's project
// file or not); <program>.cpp; the sources of the one project folder in
// <program>/ that holds any, as Visual Studio lays out a solution
// (<program>/Project1/Source.cpp), the IDEs' build folders (Debug/, x64/,
// bin/, .vs/ ...) left out; or one already built, <program><exe>. The
// first of these that may be taken (intake.hpp), else the first there,
// refused. Project files are never read. Every folder is listed without
// following a link, and only so far.
std::vector<Handin> find_handins(const std::vector<std::filesystem::path> &folders,
                                 const std::vector<std::string> &programs, const std::string &exe,
                                 std::vector<Skipped> &skipped);

// A folder an IDE builds into or keeps its state in (Debug, x64, bin, obj,
// .vs and any hidden one, whatever the case): it holds no sources.
bool ide_folder(const std::string &name);

// A built program of the hand-in copied to `to`, or why not.
std::optional<Refused> take_built(const Handin &handin, const HandedProgram &program,
                                  const std::filesystem::path &to);

// The learner's files not taken, in order, but those its programs already
// say they were refused for.
void note_refused(LearnerOutcome &learner, std::vector<Refused> refused);

} // namespace check
