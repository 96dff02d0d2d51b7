// The command line of learner_check: what it is asked to do, read with
// CLI11, every error in the language asked for.
#pragma once

#include "base/config.hpp"
#include "base/language.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace check {

struct Options {
    Language language = Language::en;
    std::string lang;
    std::string target = "host";
    std::string junit;
    std::string json; // the model as JSON
    std::string gradescope;
    std::string prairielearn;
    bool vpl = false;
    std::string markdown;
    std::string html;
    std::string cases;                    // the instructor's own cases
    std::map<std::string, double> points; // by program, and "instructor"
    // When Gradescope shows the instructor's cases, as its results.json names it.
    std::string cases_visibility = "after_published";
    bool partial = false;
    double timeout = 0; // 0: the target's default
    double compile_timeout = 60;
    double cpu_time = 0;   // 0: as much as the time limit
    unsigned memory = 256; // MiB
    unsigned processes = 16;
    unsigned output = 1024; // KiB, for each stream
    unsigned open_files = 64;
    unsigned scratch = 64;         // MiB a run may leave in its folder
    unsigned scratch_files = 1000; // files and folders it may leave there
    unsigned shm = 16;             // MiB it may leave in /dev/shm
    bool unconfined = false;
    unsigned jobs = 0; // after reading: the number of processors where not given
    std::string work;
    std::string wine_cache; // empty: the default; "none": none
    std::string table = CHECK_TABLE;
    std::vector<std::string> folders;
    std::vector<std::filesystem::path> folder_paths; // each one there
};

// The options; none where the help was asked for and printed. A bad
// command line, a folder that is not there, or a report to be written into
// a folder that is not there, ends the program with status 2, the reason
// and a usage line.
std::optional<Options> read_options(int argc, char **argv);

} // namespace check
