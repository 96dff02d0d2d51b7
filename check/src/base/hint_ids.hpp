// The ids of the check's own hints and advice, and the shapes of a
// difference that a table's hint may be given for: one list each. The
// judge's rules return these ids, the catalogue (messages.cpp) gives each
// its words, and the table of cases names these shapes; a name one of them
// uses that its list does not hold, or an id with no words, fails the build.
#pragma once

#include <cstddef>
#include <string_view>

namespace check {

namespace hint_id {
inline constexpr std::string_view no_line_end = "no_line_end";
inline constexpr std::string_view prompt_no_line_end = "prompt_no_line_end";
inline constexpr std::string_view space_for_tab = "space_for_tab";
inline constexpr std::string_view tab_too_few = "tab_too_few";
inline constexpr std::string_view decimal_comma = "decimal_comma";
inline constexpr std::string_view prompt_only_on_terminal = "prompt_only_on_terminal";
inline constexpr std::string_view past_ascii = "past_ascii";
inline constexpr std::string_view waits_for_key = "waits_for_key";
inline constexpr std::string_view pause = "pause";
inline constexpr std::string_view wrote_to_stderr = "wrote_to_stderr";
inline constexpr std::string_view exit_status = "exit_status";
} // namespace hint_id

// The advice a learner is given beside a case's verdict.
namespace advice_id {
inline constexpr std::string_view unset_value = "unset_value";
inline constexpr std::string_view prompt_not_flushed = "prompt_not_flushed";
inline constexpr std::string_view waits_for_key = "waits_for_key";
} // namespace advice_id

// The shapes a table's hint may name ("shape" in tests/cases.json): the
// output a known wrong one, or one of the exercise's rules.
namespace hint_shape {
inline constexpr std::string_view known_output = "known_output";
inline constexpr std::string_view swapped_numbers = "swapped_numbers";
inline constexpr std::string_view b_read_as_float = "b_read_as_float";
inline constexpr std::string_view int_sides = "int_sides";
inline constexpr std::string_view other_decimals = "other_decimals";
} // namespace hint_shape

inline constexpr std::string_view hint_ids[] = {
    hint_id::no_line_end,     hint_id::prompt_no_line_end, hint_id::space_for_tab,
    hint_id::tab_too_few,     hint_id::decimal_comma,      hint_id::prompt_only_on_terminal,
    hint_id::past_ascii,      hint_id::waits_for_key,      hint_id::pause,
    hint_id::wrote_to_stderr, hint_id::exit_status};
inline constexpr std::string_view advice_ids[] = {
    advice_id::unset_value, advice_id::prompt_not_flushed, advice_id::waits_for_key};
inline constexpr std::string_view hint_shapes[] = {
    hint_shape::known_output, hint_shape::swapped_numbers, hint_shape::b_read_as_float,
    hint_shape::int_sides, hint_shape::other_decimals};

template <std::size_t count>
constexpr bool listed_in(const std::string_view (&list)[count], std::string_view name)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i] == name) {
            return true;
        }
    }
    return false;
}

constexpr bool known_hint_id(std::string_view id) { return listed_in(hint_ids, id); }
constexpr bool known_advice_id(std::string_view id) { return listed_in(advice_ids, id); }
// Whether a table's hint may name this shape.
constexpr bool known_hint_shape(std::string_view shape) { return listed_in(hint_shapes, shape); }

} // namespace check
