/*
 * Builds one of two JSON documents from the program's own tables and returns it as indented text
 * with a line break at its end. Both builders walk their rows in table order, and the ordered JSON
 * type keeps the keys as they were added, so the output is stable from run to run. Sentences for
 * people follow the language asked for, while row names and units stay the same in either one.
 */
#include "app/listing.hpp"

#include "base/messages.hpp"
#include "model/limits.hpp"
#include "model/verdicts.hpp"
#include "report/details.hpp"

#include <nlohmann/json.hpp>

namespace check {
namespace {

using json = nlohmann::ordered_json;

json verdicts(Language language)
{
    json out;
    out["language"] = language == Language::cs ? "cs" : "en";
    for (const auto &row : verdict_rows()) {
        out["verdicts"].push_back({{"name", row.name},
                                   {"rank", row.rank},
                                   {"failure", is_failure(row.verdict)},
                                   {"cell", say(language, *row.cell)},
                                   {"feedback", say(language, *row.feedback)}});
    }
    // {1} stands for the target, as in "not a program for {1}".
    for (const auto &row : handed_rows()) {
        // A row may have no cell text; it is left out here, as there is nothing to dereference.
        if (row.cell != nullptr) {
            out["handed"].push_back({{"name", row.name}, {"cell", say(language, *row.cell)}});
        }
    }
    // A program's cells beside its verdict's: with advice, and its failures
    // counted ({1} of {2}, the first {3}).
    out["cells"] = {{"passed_advice", say(language, texts::cell_passed_advice)},
                    {"failed", say(language, texts::cell_failed)}};
    // {2} of the failed cell: all the cases, "{n} cases", in each plural
    // form of the language.
    const auto &cases = texts::of_cases;
    // The keys depend on the language: one, few and many for Czech, one and other for English. A
    // reader has to look at "language" before picking a form.
    out["cells"]["of_cases"] =
        language == Language::cs
            ? json{{"one", cases.cs_one}, {"few", cases.cs_few}, {"many", cases.cs_many}}
            : json{{"one", cases.en_one}, {"other", cases.en_other}};
    for (const auto &row : fact_rows()) {
        out["facts"].push_back(row.name);
    }
    return out;
}

const char *unit_name(Unit unit)
{
    switch (unit) {
    case Unit::seconds:
        return "seconds";
    case Unit::count:
        return "count";
    case Unit::kib:
        return "KiB";
    case Unit::mib:
        return "MiB";
    }
    // Reached only by a value that none of the cases names.
    return "";
}

// The default as the feedback says a limit: "1 MiB", "64"; null where the
// target or another limit decides it.
json default_words(const LimitRow &row, Language language)
{
    if (row.fallback <= 0) {
        return nullptr;
    }
    if (row.unit == Unit::kib || row.unit == Unit::mib) {
        return size_in_words(static_cast<std::uint64_t>(in_limits(row, row.fallback)), language);
    }
    if (row.unit == Unit::seconds) {
        return seconds_in_words(row.fallback, language);
    }
    // The cast makes 64.0 read "64"; std::to_string of a double would give "64.000000".
    return std::to_string(static_cast<std::uint64_t>(row.fallback));
}

json limits(Language language)
{
    json out;
    out["language"] = language == Language::cs ? "cs" : "en";
    for (const auto &row : limit_rows()) {
        // "default" is null under the same test as in default_words, so the number and its words
        // are null together.
        json limit{{"name", row.name},
                   {"option", row.option == nullptr ? json(nullptr) : json(row.option)},
                   {"default", row.fallback > 0 ? json(row.fallback) : json(nullptr)},
                   {"default_words", default_words(row, language)},
                   {"unit", unit_name(row.unit)},
                   {"runner_json", row.json},
                   {"under_wine", row.under_wine}};
        // Other rows get neither key, so a reader must allow for "fact" and "verdict" being
        // absent.
        if (row.reached != nullptr || row.end) {
            limit["fact"] = fact_name(row.fact);
            limit["verdict"] = verdict_name(row.verdict);
        }
        out["limits"].push_back(limit);
    }
    return out;
}

} // namespace

std::string listing(const std::string &what, Language language)
{
    // Any word but "limits" gives the verdicts; the check on --list lets only the two names
    // through.
    return (what == "limits" ? limits(language) : verdicts(language)).dump(2) + "\n";
}

} // namespace check
