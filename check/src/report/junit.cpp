#include "report/junit.hpp"

#include "base/messages.hpp"
#include "report/details.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace check {
namespace {

enum class Place { content, attribute };

// How XML writes the character where it is markup or layout; nullptr where
// not. In attributes tab, CR and LF are references so that attribute
// normalisation keeps them; CR is a reference in content too, or a parser
// would read it as LF.
const char *xml_written(std::uint32_t code, Place place)
{
    const bool in_attribute = place == Place::attribute;
    switch (code) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\r':
        return "&#13;";
    case '\t':
        return in_attribute ? "&#9;" : "\t";
    case '\n':
        return in_attribute ? "&#10;" : "\n";
    default:
        return nullptr;
    }
}

// Text fit for XML 1.0: markup and layout as xml_written() has them, what
// XML may not hold (U+FFFE, U+FFFF) as \xNN, and the rest as
// terminal_safe() has it.
std::string xml_text(std::string_view text, Place place)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Char c = decode(text, at);
        const char *written = c.length == 0 ? nullptr : xml_written(c.code, place);
        if (written != nullptr) {
            out += written;
            at += c.length;
        }
        else if (c.code == 0xFFFEU || c.code == 0xFFFFU) {
            for (const char byte : text.substr(at, c.length)) {
                append_byte_escape(out, static_cast<unsigned char>(byte));
            }
            at += c.length;
        }
        else {
            at += append_safe(out, text, at);
        }
    }
    return out;
}

std::string attribute(std::string_view text) { return xml_text(text, Place::attribute); }

std::string content(std::string_view text) { return xml_text(text, Place::content); }

// A time in whole milliseconds, as the XML writes it.
std::uint64_t millis_of(double seconds)
{
    if (!(seconds > 0)) {
        seconds = 0; // NaN too
    }
    seconds = std::min(seconds, 1e12);
    return static_cast<std::uint64_t>(std::llround(seconds * 1000));
}

// Locale-free: integer arithmetic never writes a decimal comma.
std::string seconds_text(std::uint64_t millis)
{
    const std::string fraction = std::to_string(millis % 1000);
    return std::to_string(millis / 1000) + "." + std::string(3 - fraction.size(), '0') + fraction;
}

// One learner's testsuite as it is written: its cases and their counts.
struct Suite {
    std::string learner_name;
    std::string cases;
    int tests = 0;
    int failures = 0;
    int skipped = 0;
    std::uint64_t millis = 0;

    // An instructor's case has no time: how long a program takes on
    // it is a value that program chose, and could tell its input in.
    void open(const std::string &name, double seconds, bool timed = true)
    {
        ++tests;
        cases += "    <testcase classname=\"" + learner_name + "\" name=\"" + attribute(name);
        if (timed) {
            const std::uint64_t case_millis = millis_of(seconds);
            millis += case_millis;
            cases += "\" time=\"" + seconds_text(case_millis);
        }
        cases += "\">";
    }
};

// A program that did not run: one testcase, and why.
void add_not_run(Suite &suite, const ProgramOutcome &p, const Report &report)
{
    const Language language = report.language;
    std::string &cases = suite.cases;
    switch (p.handed) {
    case Handed::not_handed_in:
        suite.open(p.program, 0);
        ++suite.skipped;
        cases += "<skipped message=\"" + attribute(say(language, texts::cell_not_handed_in)) +
                 "\"/></testcase>\n";
        return;
    case Handed::did_not_build:
        suite.open(p.program + ".build", 0);
        ++suite.failures;
        cases += "<failure message=\"" + attribute(say(language, texts::cell_did_not_build)) +
                 "\">" + content(p.build_errors) + "</failure></testcase>\n";
        return;
    case Handed::no_compiler:
        suite.open(p.program + ".build", 0);
        ++suite.failures;
        cases += "<failure message=\"" + attribute(say(language, texts::cell_no_compiler)) + "\">" +
                 content(p.build_errors) + "</failure></testcase>\n";
        return;
    case Handed::not_a_program:
        suite.open(p.program, 0);
        ++suite.failures;
        cases += "<failure message=\"" + attribute(cell(p, report.shown_target(), language)) +
                 "\">" + content(p.build_errors) + "</failure></testcase>\n";
        return;
    case Handed::refused:
        suite.open(p.program, 0);
        ++suite.failures;
        cases += "<failure message=\"" + attribute(cell(p, report.shown_target(), language)) +
                 "\">" + content(refusal_text(p.refused, language)) + "</failure></testcase>\n";
        return;
    case Handed::ran:
        return;
    }
}

// A program that ran: a testcase a case, the advice with its first.
void add_cases(Suite &suite, const ProgramOutcome &p, const Report &report)
{
    const Language language = report.language;
    std::string &cases = suite.cases;
    // The advice goes with the program's first case.
    std::string advice;
    for (const auto &a : p.advice) {
        advice += (advice.empty() ? "" : "\n") + say(language, texts::advice_label) +
                  advice_text(a, language);
    }
    std::string system_out =
        advice.empty() ? "" : "<system-out>" + content(advice) + "</system-out>";
    for (const auto &c : p.cases) {
        suite.open(p.program + "." + c.name, c.seconds, !c.instructor);
        if (is_failure(c.verdict) && c.instructor) {
            ++suite.failures;
            cases += "<failure message=\"" + attribute(say(language, verdict_words(c.verdict))) +
                     "\">" +
                     content(instructor_case_text(c, words_of(report, p.program), language)) +
                     "</failure>";
        }
        else if (is_failure(c.verdict)) {
            ++suite.failures;
            cases += "<failure message=\"" + attribute(say(language, verdict_words(c.verdict))) +
                     "\">" +
                     content(say(language, texts::input_label) +
                             shown_input(c.input, c.input_bytes, language) + "\n" +
                             case_details(c, words_of(report, p.program), language)) +
                     "</failure>";
        }
        else if (c.verdict == Verdict::not_judged) {
            ++suite.skipped;
            cases += "<skipped message=\"" + attribute(say(language, texts::verdict_not_judged)) +
                     "\"/>";
        }
        else if (c.verdict == Verdict::not_run) {
            ++suite.skipped;
            cases += "<skipped message=\"" + attribute(say(language, texts::not_run_why)) + "\"/>";
        }
        cases += system_out + "</testcase>\n";
        system_out.clear();
    }
}

// One learner's testsuite; its time added to the file's.
std::string suite_xml(const LearnerOutcome &learner, const Report &report,
                      std::uint64_t &all_millis)
{
    Suite suite;
    suite.learner_name = attribute(learner.name);
    for (const auto &p : learner.programs) {
        if (p.handed == Handed::ran) {
            add_cases(suite, p, report);
        }
        else {
            add_not_run(suite, p, report);
        }
    }
    std::string xml = "  <testsuite name=\"";
    xml += suite.learner_name;
    xml += "\" tests=\"" + std::to_string(suite.tests);
    xml += "\" failures=\"" + std::to_string(suite.failures);
    xml += R"(" errors="0" skipped=")" + std::to_string(suite.skipped);
    xml += "\" time=\"" + seconds_text(suite.millis) + "\">\n";
    all_millis += suite.millis;
    xml += suite.cases;
    if (!learner.refused.empty()) {
        // The files not taken are the learner's, not a program's.
        xml += "    <system-out>" + content(refused_feedback(learner, report.language)) +
               "</system-out>\n";
    }
    xml += "  </testsuite>\n";
    return xml;
}

} // namespace

std::string junit_xml(const Report &report)
{
    const Language language = report.language;
    // A suite's time is the sum of its cases' times as they are written,
    // each rounded to the millisecond, and the file's the sum of its
    // suites': a reader who adds up the cases gets the very figure. The
    // instructor's cases, written without one, add nothing.
    std::uint64_t all_millis = 0;
    std::string xml;
    for (const auto &learner : report.learners) {
        xml += suite_xml(learner, report, all_millis);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" +
           attribute(say(language, texts::suites_name)) + "\" time=\"" + seconds_text(all_millis) +
           "\">\n" + xml + "</testsuites>\n";
}

} // namespace check
