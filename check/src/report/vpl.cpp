#include "report/vpl.hpp"

#include "base/messages.hpp"
#include "base/text.hpp"
#include "report/platforms.hpp"
#include "report/words.hpp"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace check {
namespace {

double number_or(const char *text, double otherwise)
{
    if (text == nullptr || *text == '\0') {
        return otherwise;
    }
    std::istringstream read(text);
    read.imbue(std::locale::classic());
    double value = 0;
    read >> value;
    if (read.fail() || !(read >> std::ws).eof() || !std::isfinite(value)) {
        return otherwise;
    }
    return value;
}

bool is_ascii_alnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A line of a block: text as it is where it starts with a letter or a
// digit and gives VPL nothing to read (":=>>"); anything else, the indented
// lines of a difference or a compiler's message and any line a learner's
// bytes may start, preformatted behind ">".
std::string block_line(std::string_view line)
{
    if (!line.empty() && is_ascii_alnum(line.front()) &&
        line.find(":=>>") == std::string_view::npos) {
        return std::string(line) + "\n";
    }
    return ">" + std::string(line) + "\n";
}

std::string block(const std::string &title, const std::string &lines, bool all_preformatted)
{
    std::string out = "<|--\n-" + title + "\n";
    for (const auto line : split_lines(lines)) {
        std::string_view text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.remove_suffix(1);
        }
        out += all_preformatted ? ">" + std::string(text) + "\n" : block_line(text);
    }
    return out + "--|>\n";
}

} // namespace

GradeScale grade_scale(const char *min, const char *max)
{
    return {number_or(min, 0), number_or(max, 10)};
}

std::string vpl_output(const LearnerOutcome &learner, const Report &report, GradeScale scale)
{
    const Language language = report.language;
    const Points total = learner_points(learner, report);
    // What a point is worth on the activity's scale, for the titles.
    const double span = scale.max - scale.min;
    const double per_point = total.most > 0 ? span / total.most : 0;
    std::string out = "Comment :=>>" + platform_summary(learner, report) + "\n";
    const std::string refused = refused_feedback(learner, language);
    if (!refused.empty()) {
        // Each of these lines may start with a file's name.
        out += block(say(language, texts::files_not_taken), refused, true);
    }
    for (const auto &test : platform_tests(learner, report)) {
        std::string title = test.name;
        const double lost = (test.points.most - test.points.earned) * per_point;
        if (std::abs(lost) >= 0.005) {
            title += " (-" + two_decimals(std::abs(lost)) + ")";
        }
        out += block(title, test.feedback, false);
    }
    const double low = std::min(scale.min, scale.max);
    const double high = std::max(scale.min, scale.max);
    const double grade = std::clamp(scale.min + span * earned_share(total), low, high);
    return out + "Grade :=>>" + two_decimals(grade) + "\n";
}

} // namespace check
