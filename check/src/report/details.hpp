// The words for the facts of one case: what the feedback and the JUnit XML
// say of it, in the language.
#pragma once

#include "base/language.hpp"
#include "model/outcome.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace check {

// What went wrong, several lines, each ending in \n: a line a finding, the
// difference in the output line by line, the hint.
std::string case_details(const CaseOutcome &outcome, const ProgramWords &words, Language language);

// What a learner is told of an instructor's case: its name and that it
// failed, never how, its input or its expected output.
std::string instructor_case_text(const CaseOutcome &outcome, const ProgramWords &words,
                                 Language language);

// How a case is named to a learner: its title in the language, or, where
// it has none (an instructor's case may not), its name.
std::string case_title(const CaseOutcome &outcome, Language language);

// A case's verdict in words: "timed out", "crashed", "flooded".
const Words &verdict_words(Verdict verdict);

// The same as the summary's cells say it: "printed too much", not
// "flooded".
const Words &cell_words(Verdict verdict);

// A difference in the output: both texts line by line, where they part,
// the call of the learner's source that wrote that line, where known, and
// its hint.
std::string difference_text(const TextDifference &where, const Hint &hint,
                            const ProgramWords &words, Language language,
                            const Source &source = {});

// A hint in words; empty for none, or for an id neither the catalogue nor
// the exercise has. Where the printf that wrote its line is known, a hint
// about the format says so, where it has words for that.
std::string hint_text(const Hint &hint, const ProgramWords &words, Language language,
                      const Source &source = {});

// "output line 3 is written by the printf on line 12 of rect_area_input/main.cpp";
// empty where the source is not known.
std::string written_by_text(const Source &source, int line, Language language);

// A piece of advice in words, by its id.
std::string advice_text(std::string_view id, Language language);

// A pattern as a learner reads it: visible, "{any}" as <anything>, a choice
// as "<-1, 0, 1 or 2>".
std::string shown_pattern(std::string_view pattern, Language language);

// An input as the feedback shows it: visible, "(none)" if empty, and where
// only its start was kept, how long it is in all.
std::string shown_input(std::string_view input, std::uint64_t bytes, Language language);

// A size in bytes in words: "1 MiB", "64 KiB", "100 bytes".
std::string size_in_words(std::uint64_t bytes, Language language);

// Seconds in words: "4 s", "0.5 s" ("0,5 s" in Czech).
std::string seconds_in_words(double seconds, Language language);

// A compiler's message in plain words, with where it is: "rect_area.cpp,
// line 5: ...". Its names are the compiler's, any bytes: shown as given.
std::string build_hint_text(const BuildHint &hint, Language language);

} // namespace check
