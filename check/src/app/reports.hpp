// The reports the check writes besides its summary and feedback, a row
// each: the option that asks for it, its help, where it goes and its
// writer. The option parser, its checks and the report stage all walk the
// rows, so that a report is added in one place.
#pragma once

#include "app/options.hpp"
#include "base/language.hpp"
#include "model/outcome.hpp"

#include <string>
#include <vector>

namespace check {

struct ReportRow {
    const char *option; // "--junit"
    const Words *help;
    // Where it goes: a file the option names, or, asked with a flag,
    // standard output. One of the two.
    std::string Options::*file;
    bool Options::*flag;
    // Its writer: of the whole class, or of the one hand-in for the
    // platforms that grade one. One of the two.
    std::string (*of_class)(const Report &report);
    std::string (*of_handin)(const LearnerOutcome &handin, const Report &report);
};

// Every report, in the order the help lists them.
const std::vector<ReportRow> &report_rows();

// Whether the command line asks for the report.
bool asked(const ReportRow &row, const Options &options);

// Whether the report grades one hand-in, and takes a single folder.
bool takes_one_handin(const ReportRow &row);

// Whether any report asked for grades one hand-in.
bool one_handin_asked(const Options &options);

} // namespace check
