// Finding the hand-ins in the folders the check is given, and each
// hand-in's programs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace check {

struct HandedProgram {
    enum class Kind { source, built } kind = Kind::source;
    std::filesystem::path file;
};

struct Handin {
    std::string name; // the folder's name, any bytes; " (2)" for a second of that name
    std::filesystem::path folder;
    std::map<std::string, HandedProgram> programs; // those found
};

// The hand-ins of each folder: a folder that holds one of the programs is
// one hand-in, any other a class whose subfolders are hand-ins. Each folder
// is judged on its own. A program is <program>/main.cpp, <program>.cpp, or
// one already built, <program><exe>. A file that leads out of the hand-in
// (a symbolic link) is not taken.
std::vector<Handin> find_handins(const std::vector<std::filesystem::path> &folders,
                                 const std::vector<std::string> &programs, const std::string &exe);

} // namespace check
