#include "report/gradescope.hpp"

#include "report/platforms.hpp"
#include "report/words.hpp"

#include <nlohmann/json.hpp>

namespace check {

const std::vector<std::string> &gradescope_visibilities()
{
    static const std::vector<std::string> names = {"visible", "after_due_date", "after_published",
                                                   "hidden"};
    return names;
}

std::string gradescope_json(const LearnerOutcome &learner, const Report &report)
{
    using json = nlohmann::ordered_json;
    json tests = json::array();
    for (const auto &test : platform_tests(learner, report)) {
        tests.push_back({{"name", test.name},
                         {"score", test.points.earned},
                         {"max_score", test.points.most},
                         {"status", test.passed ? "passed" : "failed"},
                         {"output", test.feedback},
                         {"output_format", "text"},
                         {"visibility", test.instructor ? report.cases_visibility : "visible"}});
    }
    // The files not taken are the hand-in's, not a program's.
    const std::string refused = refused_feedback(learner, report.language);
    const json results = {
        {"score", learner_points(learner, report).earned},
        {"output", platform_summary(learner, report) + (refused.empty() ? "" : "\n" + refused)},
        {"tests", tests}};
    // The texts are terminal-safe already; a byte that is still no UTF-8
    // would rather be U+FFFD than no results at all.
    return results.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace check
