// Each verdict and each fact as one row: its name, which is its JSON key,
// where it ranks, and its words in the catalogue. The model's names, the
// program's verdict and every renderer draw from these rows.
#pragma once

#include "base/language.hpp"
#include "model/outcome.hpp"

#include <array>

namespace check {

struct VerdictRow {
    Verdict verdict;
    const char *name; // and its JSON key
    // Of a program's failed cases, the lowest rank tells the program's
    // verdict: a program that hangs once shows only that. 0: never the
    // program's for a failure.
    int rank;
    const Words *cell;     // the summary's cell of a program or an instructor's case with it
    const Words *feedback; // a case's verdict in the feedback and the JUnit XML
};

// What values a fact carries, under which JSON keys, and what its line of
// feedback is told with.
enum class Carries {
    nothing,
    text,            // "text"
    library,         // "text": a DLL's name, empty where not known
    flood,           // "limit_bytes", "stream"
    seconds,         // "limit_seconds"
    signal,          // "signal"
    code,            // "code"
    status,          // "status"
    bytes,           // "limit_bytes"
    count,           // "limit"
    expected,        // "expected"
    stderr_differs,  // "expected", "received", "received_bytes"
    stderr_received, // "received", "received_bytes"
    difference,      // "line", "column", "expected", "received", ...
};

struct FactRow {
    Fact fact;
    const char *name; // and its JSON key
    Carries carries;
    const Words *line;      // its line of feedback; nullptr where counted says it
    const Counted *counted; // its line, where it tells a count
};

// What became of a program before any case: a program's verdict in the
// model where it did not run.
struct HandedRow {
    Handed handed;
    const char *name;  // and its JSON key
    const Words *cell; // the summary's cell; {1} the target; nullptr for one that ran
};

// As many as the enums hold: their rows (verdicts.cpp) fail the build where
// one is missing or out of its place.
inline constexpr auto verdict_count = static_cast<std::size_t>(Verdict::count_);
inline constexpr auto handed_count = static_cast<std::size_t>(Handed::ran) + 1;
inline constexpr auto fact_count = static_cast<std::size_t>(Fact::count_);

const std::array<VerdictRow, verdict_count> &verdict_rows();
const std::array<FactRow, fact_count> &fact_rows();
const std::array<HandedRow, handed_count> &handed_rows();

const VerdictRow &row_of(Verdict verdict);
const FactRow &row_of(Fact fact);
const HandedRow &row_of(Handed handed);

} // namespace check
