// The report: the summary, what could not be cleaned up, the feedback and
// the JUnit XML; and the exit status.
#include "stages.hpp"

#include "files.hpp"
#include "messages.hpp"
#include "report.hpp"

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace check {

// Returns 1 when any learner's program did not pass and 0 otherwise, which includes a report with
// no learners. A JUnit file that cannot be written throws, so then neither status is returned.
int report_and_status(Check &check)
{
    const Options &o = check.options;
    const Language language = check.language;
    const auto says = [language](const Words &words) { return say(language, words); };
    const Report &report = check.report;
    std::cout << "\n" << summary_table(report) << "\n" << report.confinement << "\n";
    for (const auto &line : report.notes) {
        std::cout << line << "\n";
    }
    // Flushed before the XML is tried, so the feedback is already out if writing the file throws.
    std::cout << feedback(report) << std::flush;
    if (!o.junit.empty()) {
        std::ofstream xml(path_of(o.junit), std::ios::binary);
        xml << junit_xml(report);
        // This also catches a file that could not be opened, since the stream stays failed through
        // the write.
        if (!xml) {
            throw std::runtime_error(say(language, texts::cannot_write, {o.junit}));
        }
    }
    bool all_passed = true;
    for (const auto &learner : report.learners) {
        for (const auto &program : learner.programs) {
            all_passed = all_passed && passed(program);
        }
    }
    if (!all_passed) {
        std::cout << "\n" << says(texts::not_all_passed) << std::endl;
        return 1;
    }
    return 0;
}

} // namespace check
