// Outcomes made by hand for the tests of the reports: a program that ran on
// its cases, and one that did not run.
#pragma once

#include "model/outcome.hpp"

#include <string>
#include <vector>

namespace fixtures {

inline check::ProgramOutcome ran(std::string program, std::vector<check::CaseOutcome> cases,
                                 std::vector<std::string> advice = {})
{
    check::ProgramOutcome p;
    p.program = std::move(program);
    p.handed = check::Handed::ran;
    for (const auto &c : cases) {
        p.instructor_cases += c.instructor ? 1U : 0U;
    }
    p.cases = std::move(cases);
    p.advice = std::move(advice);
    return p;
}

inline check::ProgramOutcome not_ran(std::string program, check::Handed handed,
                                     std::string build_errors = "")
{
    check::ProgramOutcome p;
    p.program = std::move(program);
    p.handed = handed;
    p.build_errors = std::move(build_errors);
    return p;
}

// The lines of a text, without their ends.
inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

} // namespace fixtures
