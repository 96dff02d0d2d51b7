// Finding the hand-ins in the folders the check is given, and each
// hand-in's programs.
#pragma once

#include "outcome.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace check {

struct HandedProgram {
    enum class Kind { source, built } kind = Kind::source;
    std::filesystem::path file;
    std::optional<Refused> refused; // the file is there, but is not taken
};

struct Handin {
    std::string name; // the folder's name, any bytes; " (2)" for a second of that name
    std::filesystem::path folder;
    std::map<std::string, HandedProgram> programs; // those found
    // The built programs' paths in the hand-in, found or not: never sources.
    std::vector<std::filesystem::path> built;
};

// The hand-ins of each folder: a folder that holds one of the programs is
// one hand-in, any other a class whose subfolders are hand-ins, but hidden
// ones and links to folders, which go to `skipped`. Each folder is judged on
// its own. A program is <program>/main.cpp, <program>.cpp, or one already
// built, <program><exe>: the first that may be taken (intake.hpp), else the
// first there, refused.
std::vector<Handin> find_handins(const std::vector<std::filesystem::path> &folders,
                                 const std::vector<std::string> &programs, const std::string &exe,
                                 std::vector<Skipped> &skipped);

// A built program of the hand-in copied to `to`, or why not.
std::optional<Refused> take_built(const Handin &handin, const HandedProgram &program,
                                  const std::filesystem::path &to);

// The learner's files not taken, in order, but those its programs already
// say they were refused for.
void note_refused(LearnerOutcome &learner, std::vector<Refused> refused);

} // namespace check
