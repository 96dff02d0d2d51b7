// Each limit of a run as one row: its option, default and unit, the field
// of Limits it sets and the runner's JSON names it by, where it cannot be
// held, and how a run is found to have reached it, with the fact and the
// verdict that says so. The options, the runner's JSON and the judge all
// draw from these rows.
#pragma once

#include "base/language.hpp"
#include "model/outcome.hpp"
#include "model/run.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace check {

// How an option gives its number, and what it is times in Limits.
enum class Unit { seconds, count, kib, mib };

struct LimitRow {
    const char *name;   // as the listing names it: "memory"
    const char *option; // "--memory"; nullptr where it follows another limit
    double fallback;    // the option's default; 0 where the target or another limit decides it
    Unit unit;
    bool whole; // the option takes a whole number
    // The field of Limits it sets; the runner's JSON names it `json`.
    std::variant<double Limits::*, std::uint64_t Limits::*, int Limits::*> field;
    const char *json;
    // Not held for programs under wine (it would stop wine itself).
    bool under_wine;
    // --help's sentence on it; a default of 0 it says itself, any other
    // follows it.
    const Words *help;
    // How a run is found to have reached it; nullptr where its end says
    // it (`end`) or it ends nothing.
    bool (*reached)(const RunResult &run, const Limits &limits, bool ended_badly);
    std::optional<End> end; // the run's end that says it was reached
    Fact fact;              // what the feedback says of it
    Verdict verdict;
};

// The rows of limits.cpp's table, which fails the build where they differ.
inline constexpr std::size_t limit_count = 10;
const std::array<LimitRow, limit_count> &limit_rows();

// Each row's default, in its order.
std::array<double, limit_count> limit_defaults();

// The row of the option "--memory", or the limit "memory"; nullptr for none.
const LimitRow *limit_named(std::string_view name);

// What `value` (in the row's unit) is in Limits, and back.
double in_limits(const LimitRow &row, double value);
void set_limit(Limits &limits, const LimitRow &row, double value);
double limit_value(const Limits &limits, const LimitRow &row);

} // namespace check
