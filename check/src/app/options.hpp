// The command line of learner_check: what it is asked to do, read with
// CLI11, every error in the language asked for.
#pragma once

#include "base/config.hpp"
#include "base/files.hpp"
#include "base/language.hpp"
#include "model/limits.hpp"

#include <array>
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
    std::string csv;                      // the points for a gradebook
    std::string cases;                    // the instructor's own cases
    std::map<std::string, double> points; // by program, and "instructor"
    // When Gradescope shows the instructor's cases, as its results.json names it.
    std::string cases_visibility = "after_published";
    // The instructor's cases run all the same where nothing keeps their
    // runs apart from the others.
    bool cases_not_apart = false;
    bool partial = false;
    // Each limit as asked for, by its row in limit_rows(), in the option's
    // unit; the row's default where not given. 0 for the time: the target's;
    // for the processor time: as the time.
    std::array<double, limit_count> limits = limit_defaults();
    double compile_timeout = 60;
    bool unconfined = false;
    unsigned jobs = 0; // after reading: the number of processors where not given
    std::string work;
    std::string wine_cache; // empty: the default; "none": none
    std::string table = text_of(installed_file(CHECK_TABLE));
    std::vector<std::string> folders;
    std::vector<std::filesystem::path> folder_paths; // each one there
    std::string list;                                // "verdicts" or "limits": print them and end
    std::string timings;                             // where the check's time went, as JSON
    bool verbose = false; // how the programs were confined, where nothing failed in it
};

// The limit named so (limit_rows()'s "timeout"), as asked for.
double &asked_limit(Options &o, std::string_view name);
double asked_limit(const Options &o, std::string_view name);

// The options; none where the help was asked for and printed. A bad
// command line, a folder that is not there, or a report to be written into
// a folder that is not there, ends the program with status 2, the reason
// and a usage line.
std::optional<Options> read_options(int argc, char **argv);

// Where the first of the folders given that is none is a learner's slip,
// the sentence that says what to do instead: a path with spaces that the
// shell split into words, one whose last backslash Windows made a quote of,
// a file given for the folder that holds it.
std::optional<std::string> folder_slip(const std::vector<std::string> &folders, Language language);

} // namespace check
