// The text feedback: for each learner, why a program did not build or run,
// its failed cases, each difference once, and the advice.
#pragma once

#include "base/language.hpp"
#include "model/outcome.hpp"

#include <string>

namespace check {

// The feedback on every learner with a failure, advice or a file not taken,
// each under "== name ==".
std::string feedback(const Report &report);

// What the feedback says of one program: why it did not build or run, or
// its failed cases, each difference once; nothing where it passed.
std::string program_feedback(const ProgramOutcome &program, const Report &report);

// The advice that holds for one program, for the reports that show a
// program alone.
std::string program_advice(const ProgramOutcome &program, Language language);

// The learner's advice, each once, with the programs it holds for.
std::string advice_feedback(const LearnerOutcome &learner, Language language);

} // namespace check
