#include "report/words.hpp"

#include "base/messages.hpp"
#include "model/verdicts.hpp"
#include "report/details.hpp"

#include <algorithm>

namespace check {

// The failed cases, the exercise's before those of robustness, each in the
// table's order: what a learner reads first is about the exercise.
std::vector<const CaseOutcome *> failed_cases(const ProgramOutcome &program)
{
    std::vector<const CaseOutcome *> failed;
    for (const bool robustness : {false, true}) {
        for (const auto &c : program.cases) {
            if (is_failure(c.verdict) && c.robustness == robustness) {
                failed.push_back(&c);
            }
        }
    }
    return failed;
}

namespace {

bool has_hint(const CaseOutcome &c)
{
    return std::any_of(c.findings.begin(), c.findings.end(),
                       [](const Finding &f) { return !f.hint.id.empty(); });
}

} // namespace

// The failed cases but the instructor's, in groups that fail alike, in
// the order the feedback shows them: the exercise's groups before those of
// robustness, and of each, those whose first case has a hint first, as a
// hint names the cause.
std::vector<std::vector<const CaseOutcome *>>
alike_groups(const std::vector<const CaseOutcome *> &failed)
{
    std::vector<std::vector<const CaseOutcome *>> alike;
    for (const auto *c : failed) {
        if (c->instructor) {
            continue;
        }
        auto same = std::find_if(alike.begin(), alike.end(), [&](const auto &group) {
            return alike_key(*group.front()) == alike_key(*c);
        });
        if (same == alike.end()) {
            alike.push_back({c});
        }
        else {
            same->push_back(c);
        }
    }
    const auto rank = [](const auto &group) {
        return (group.front()->robustness ? 2 : 0) + (has_hint(*group.front()) ? 0 : 1);
    };
    std::stable_sort(alike.begin(), alike.end(),
                     [&](const auto &x, const auto &y) { return rank(x) < rank(y); });
    return alike;
}

namespace {

// The case the cell names: the one the feedback shows first; nullptr where
// none failed.
const CaseOutcome *first_failed(const ProgramOutcome &program)
{
    const auto failed = failed_cases(program);
    if (failed.empty()) {
        return nullptr;
    }
    const auto groups = alike_groups(failed);
    return groups.empty() ? failed.front() : groups.front().front();
}

// A limit in bytes as the sentences give it: "1 MiB".
std::string size_text(std::uint64_t bytes, Language language)
{
    constexpr std::uint64_t mib = std::uint64_t{1} << 20U;
    if (bytes >= mib && bytes % mib == 0) {
        return number(language, bytes / mib) + " MiB";
    }
    return say(language, texts::bytes, bytes);
}

} // namespace

// Why a file was not taken, named as the hand-in names it.
std::string refusal_text(const Refused &refused, Language language)
{
    const std::string file = shown_name(refused.file);
    switch (refused.why) {
    case Refusal::link_outside:
        return say(language, texts::refused_link_outside, {file});
    case Refusal::broken_link:
        return say(language, texts::refused_broken_link, {file});
    case Refusal::link_to_folder:
        return say(language, texts::refused_link_to_folder, {file});
    case Refusal::hard_link:
        return say(language, texts::refused_hard_link, {file});
    case Refusal::not_a_file:
        return say(language, texts::refused_not_a_file, {file});
    case Refusal::too_large:
        return say(language, texts::refused_too_large, {file, size_text(refused.most, language)});
    case Refusal::unreadable:
        return say(language, texts::refused_unreadable, {file});
    case Refusal::too_deep:
        return say(language, texts::refused_too_deep, refused.most, {file});
    case Refusal::too_many:
        return say(language, texts::refused_too_many, refused.most, {file});
    }
    return say(language, texts::refused_unreadable, {file});
}

std::string refused_feedback(const LearnerOutcome &learner, Language language)
{
    constexpr std::size_t named = 10;
    std::string out;
    for (std::size_t i = 0; i < learner.refused.size() && i < named; ++i) {
        out += refusal_text(learner.refused[i], language) + "\n";
    }
    if (learner.refused.size() > named) {
        out += say(language, texts::refused_more, learner.refused.size() - named) + "\n";
    }
    return out;
}

std::vector<std::string> table_programs(const Report &report)
{
    if (!report.programs.empty() || report.learners.empty()) {
        return report.programs;
    }
    std::vector<std::string> names;
    for (const auto &p : report.learners.front().programs) {
        names.push_back(p.program);
    }
    return names;
}

// A program the first learner has and this one lacks is not handed in.
const ProgramOutcome &program_of(const LearnerOutcome &learner, const std::string &name)
{
    static const ProgramOutcome none;
    for (const auto &p : learner.programs) {
        if (p.program == name) {
            return p;
        }
    }
    return none;
}

const ProgramWords &words_of(const Report &report, const std::string &program)
{
    static const ProgramWords none;
    const auto found = report.words.find(program);
    return found == report.words.end() ? none : found->second;
}

std::string shown_name(std::string_view raw) { return terminal_safe(raw); }

namespace {

// The worst outranks a count: a program that hangs once shows only that.
// Of the exercise's cases where any failed: a robustness case's comes after.
Verdict worst(std::vector<const CaseOutcome *> failed)
{
    if (!failed.empty() && !failed.front()->robustness) {
        failed.erase(std::remove_if(failed.begin(), failed.end(),
                                    [](const CaseOutcome *c) { return c->robustness; }),
                     failed.end());
    }
    Verdict verdict = Verdict::failed;
    for (const CaseOutcome *c : failed) {
        const int rank = row_of(c->verdict).rank;
        if (rank > 0 && rank < row_of(verdict).rank) {
            verdict = c->verdict;
        }
    }
    return verdict;
}

} // namespace

std::string program_verdict(const ProgramOutcome &program)
{
    if (program.handed != Handed::ran) {
        return row_of(program.handed).name;
    }
    const auto failed = failed_cases(program);
    return verdict_name(failed.empty() ? Verdict::passed : worst(failed));
}

std::string cell(const ProgramOutcome &program, std::string_view target, Language language)
{
    if (program.handed != Handed::ran) {
        return say(language, *row_of(program.handed).cell, {target});
    }
    const auto failed = failed_cases(program);
    if (failed.empty()) {
        return say(language,
                   program.advice.empty() ? texts::cell_passed : texts::cell_passed_advice);
    }
    const Verdict verdict = worst(failed);
    if (verdict != Verdict::failed) {
        return say(language, cell_words(verdict));
    }
    return say(language, texts::cell_failed,
               {number(language, failed.size()),
                say(language, texts::of_cases, program.cases.size()),
                case_title(*first_failed(program), language)});
}

std::string first_failed_case(const ProgramOutcome &program)
{
    const CaseOutcome *first = first_failed(program);
    return first == nullptr ? "" : first->name;
}

bool passed(const ProgramOutcome &program)
{
    switch (program.handed) {
    case Handed::not_handed_in:
        return true;
    case Handed::did_not_build:
    case Handed::no_compiler:
    case Handed::not_a_program:
    case Handed::refused:
        return false;
    case Handed::ran:
        break;
    }
    return failed_cases(program).empty();
}

} // namespace check
