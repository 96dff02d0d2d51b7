#include "prairielearn.hpp"

#include "messages.hpp"
#include "platforms.hpp"
#include "report.hpp"
#include "text.hpp"

#include <nlohmann/json.hpp>

namespace check {

std::string prairielearn_json(const LearnerOutcome &learner, const Report &report)
{
    using json = nlohmann::ordered_json;
    const Language language = report.language;
    json errors = json::array();
    for (const auto &p : learner.programs) {
        if (p.handed == Handed::did_not_build) {
            errors.push_back(say(language, texts::first_errors, {p.program}) + "\n" +
                             terminal_safe(p.build_errors, "\t\n"));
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
    return results.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace check
