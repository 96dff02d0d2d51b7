/*
 * Writes a hand-in's results as JSON in one of two shapes. The build errors are gathered first,
 * from every program: if there are any, the result is not gradable and holds only a message and
 * those errors, even where other programs ran. Otherwise it holds the score, the summary and the
 * tests from platform_tests(), whose feedback is also joined into one output.
 */
#include "report/prairielearn.hpp"

#include "base/messages.hpp"
#include "base/text.hpp"
#include "report/details.hpp"
#include "report/platforms.hpp"
#include "report/words.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace check {

// Works in two passes, as a tab's spaces must be there before runs can be found. "a\tb" has its
// tab at column 1, so 7 spaces reach column 8: the first stays plain, the other 6 become U+00A0.
std::string html_spaced(std::string_view line)
{
    constexpr std::size_t tab_width = 8;
    std::string spaced;
    std::size_t column = 0; // in characters
    for (const char c : line) {
        if (c == '\t') {
            const std::size_t stop = (column / tab_width + 1) * tab_width;
            spaced.append(stop - column, ' ');
            column = stop;
            continue;
        }
        spaced += c;
        // Bytes of the form 10xxxxxx continue a UTF-8 character: counting them would put the next
        // tab stop too early.
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            ++column;
        }
    }
    std::string out;
    out.reserve(spaced.size());
    for (std::size_t at = 0; at < spaced.size(); ++at) {
        // Looks back in spaced, not in out, where the space before may already be U+00A0.
        if (spaced[at] == ' ' && (at == 0 || spaced[at - 1] == ' ')) {
            out += "\xc2\xa0"; // U+00A0
        }
        else {
            out += spaced[at];
        }
    }
    return out;
}

std::string prairielearn_json(const LearnerOutcome &learner, const Report &report)
{
    using json = nlohmann::ordered_json;
    const Language language = report.language;
    json errors = json::array();
    for (const auto &p : learner.programs) {
        if (p.handed != Handed::did_not_build) {
            continue;
        }
        // PrairieLearn shows each entry in a <div> of its own: a line each.
        if (!p.build_hints.empty()) {
            errors.push_back(say(language, compile_hints::explained, {p.program}));
            for (const auto &hint : p.build_hints) {
                errors.push_back(html_spaced(say(language, texts::hint_label) +
                                             terminal_safe(build_hint_text(hint, language))));
            }
        }
        errors.push_back(say(language, texts::first_errors, {p.program}));
        const std::string message = terminal_safe(p.build_errors, "\t\n");
        // A last line without a line end runs to the text's end; the step past it then ends the
        // loop.
        for (std::size_t at = 0; at < message.size();) {
            const auto end = std::min(message.find('\n', at), message.size());
            const std::string_view line(message.data() + at, end - at);
            // A blank line would be an empty entry, so it is left out.
            if (line.find_first_not_of(" \t") != std::string_view::npos) {
                errors.push_back(html_spaced(line));
            }
            at = end + 1;
        }
    }
    json results;
    if (!errors.empty()) {
        results = {{"gradable", false},
                   {"message", say(language, texts::not_gradable)},
                   {"format_errors", errors}};
    }
    else {
        json tests = json::array();
        // Files not taken come first, as they may explain the results after them.
        std::string output = refused_feedback(learner, language);
        for (const auto &test : platform_tests(learner, report)) {
            tests.push_back({{"name", test.name},
                             {"points", test.points.earned},
                             {"max_points", test.points.most},
                             {"message", test.verdict},
                             {"output", test.feedback}});
            output += test.feedback;
        }
        results = {{"gradable", true},
                   {"score", earned_share(learner_points(learner, report))},
                   {"message", platform_summary(learner, report)},
                   {"output", output},
                   {"tests", tests}};
    }
    // Bytes that are not UTF-8 become U+FFFD: by default dump() would throw on them, and there
    // would be no results at all.
    return results.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace check
