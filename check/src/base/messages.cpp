/*
 * Finds the words of a hint, a piece of advice or a build hint by its id and gives back a pointer
 * to them, or nullptr where there are none. Constant tables pair the ids with the addresses of the
 * catalogue's texts, and the tables for hints and advice are compared with the id lists while this
 * compiles, so an id without words stops the build. The words that name a line exist for a few
 * hints, and the build hints' ids are plain strings written out in their lookup. Nothing here
 * changes at run time: a lookup walks its entries in order, and the pointers lead to constants
 * that last as long as the program.
 */
#include "base/messages.hpp"
#include "base/hint_ids.hpp"

#include <utility>

namespace check {
namespace {

using Entry = std::pair<std::string_view, const Words *>;

// The braced list at the call lives only until the call's full expression ends. What is returned
// is the pointer held in an entry, not the entry's address, so it outlasts the list.
const Words *find(std::initializer_list<Entry> entries, std::string_view id)
{
    for (const auto &[name, words] : entries) {
        if (name == id) {
            return words;
        }
    }
    return nullptr;
}

// Each hint's and advice's words: every id of hint_ids.hpp has its entry,
// and no entry another id.
constexpr Entry hint_entries[] = {
    {hint_id::no_line_end, &hints::no_line_end},
    {hint_id::prompt_no_line_end, &hints::prompt_no_line_end},
    {hint_id::space_for_tab, &hints::space_for_tab},
    {hint_id::tab_too_few, &hints::tab_too_few},
    {hint_id::decimal_comma, &hints::decimal_comma},
    {hint_id::prompt_only_on_terminal, &hints::prompt_only_on_terminal},
    {hint_id::past_ascii, &hints::past_ascii},
    {hint_id::waits_for_key, &hints::waits_for_key},
    {hint_id::pause, &hints::pause},
    {hint_id::wrote_to_stderr, &hints::wrote_to_stderr},
    {hint_id::exit_status, &hints::exit_status}};
// waits_for_key stands in both tables and leads to the same words in both, so a changed sentence
// changes the hint and the advice together.
constexpr Entry advice_entries[] = {{advice_id::unset_value, &hints::unset_value},
                                    {advice_id::prompt_not_flushed, &hints::prompt_not_flushed},
                                    {advice_id::waits_for_key, &hints::waits_for_key}};

// Compares a table with an id list in both directions; the array references let the compiler take
// both sizes. Only the ids are compared, so an entry that points to another hint's words still
// passes.
template <std::size_t entries, std::size_t ids>
constexpr bool each_once(const Entry (&table)[entries], const std::string_view (&list)[ids])
{
    for (std::size_t i = 0; i < ids; ++i) {
        const std::string_view id = list[i];
        int found = 0;
        for (const auto &entry : table) {
            found += entry.first == id ? 1 : 0;
        }
        // An id left out of the table gives 0 and one entered twice gives 2; either makes the
        // result false.
        if (found != 1) {
            return false;
        }
    }
    // The loop above looks only for listed ids and would pass over an entry with an id of its own
    // invention; this one finds it.
    for (std::size_t i = 0; i < entries; ++i) {
        if (!listed_in(list, table[i].first)) {
            return false;
        }
    }
    return true;
}
// Adding an id to hint_ids without a line in hint_entries fails here, before a lookup could give
// nullptr for it.
static_assert(each_once(hint_entries, hint_ids), "each hint id its words, and no other entry");
static_assert(each_once(advice_entries, advice_ids),
              "each advice id its words, and no other entry");

// The same walk as find, but over a table that is already a constant, so nothing is built at the
// call.
template <std::size_t count> const Words *find_in(const Entry (&table)[count], std::string_view id)
{
    for (const auto &[name, words] : table) {
        if (name == id) {
            return words;
        }
    }
    return nullptr;
}

} // namespace

const Words *hint_words(std::string_view id) { return find_in(hint_entries, id); }

// The words of the hints that can name the call's line, where it is known.
constexpr Entry hint_at_entries[] = {{hint_id::no_line_end, &hints::no_line_end_at},
                                     {hint_id::prompt_no_line_end, &hints::prompt_no_line_end_at},
                                     {hint_id::space_for_tab, &hints::space_for_tab_at},
                                     {hint_id::tab_too_few, &hints::tab_too_few_at}};

// nullptr is an ordinary answer here: decimal_comma has words in hint_words but none in this
// table, so the result must be tested before use.
const Words *hint_words_at(std::string_view id) { return find_in(hint_at_entries, id); }

const Words *advice_words(std::string_view id) { return find_in(advice_entries, id); }

const Words *build_hint_words(std::string_view id)
{
    using namespace compile_hints;
    // Each string repeats the name of its constant, and this list alone ties the two together: a
    // new build hint needs a line here besides its declaration and its text. place_line and
    // explained are absent, being parts of the report and no hints.
    return find({{"vs_header", &vs_header},
                 {"windows_header", &windows_header},
                 {"windows_function", &windows_function},
                 {"windows_api", &windows_api},
                 {"void_main", &void_main},
                 {"missing_semicolon", &missing_semicolon},
                 {"missing_brace", &missing_brace},
                 {"extra_brace", &extra_brace},
                 {"missing_brace_after", &missing_brace_after},
                 {"missing_brace_in", &missing_brace_in},
                 {"brace_closes_nothing", &brace_closes_nothing},
                 {"semicolon_after_if", &semicolon_after_if},
                 {"for_semicolons", &for_semicolons},
                 {"split_operator", &split_operator},
                 {"comment_end", &comment_end},
                 {"empty_character", &empty_character},
                 {"declared_twice", &declared_twice},
                 {"declaration_cut", &declaration_cut},
                 {"declaration_differs", &declaration_differs},
                 {"not_a_function", &not_a_function},
                 {"return_value", &return_value},
                 {"void_return_value", &void_return_value},
                 {"missing_paren", &missing_paren},
                 {"extra_paren", &extra_paren},
                 {"missing_operand", &missing_operand},
                 {"missing_before", &missing_before},
                 {"lone_word", &lone_word},
                 {"after_string", &after_string},
                 {"outside_quotes", &outside_quotes},
                 {"else_without_if", &else_without_if},
                 {"else_alone", &else_alone},
                 {"else_condition", &else_condition},
                 {"condition_closed", &condition_closed},
                 {"assign_for_compare", &assign_for_compare},
                 {"condition_parens", &condition_parens},
                 {"power_operator", &power_operator},
                 {"comma_before_ampersand", &comma_before_ampersand},
                 {"not_a_variable", &not_a_variable},
                 {"too_few_arguments", &too_few_arguments},
                 {"too_many_arguments", &too_many_arguments},
                 {"stray_character", &stray_character},
                 {"missing_quote", &missing_quote},
                 {"no_header", &no_header},
                 {"c_only_gets", &c_only_gets},
                 {"c_only_declaration", &c_only_declaration},
                 {"c_only_void_pointer", &c_only_void_pointer},
                 {"no_stdio", &no_stdio},
                 {"misspelt", &misspelt},
                 {"undeclared", &undeclared},
                 {"no_main", &no_main},
                 {"percent_f_for_double", &percent_f_for_double},
                 {"missing_ampersand", &missing_ampersand},
                 {"percent_d_for_double", &percent_d_for_double},
                 {"percent_f_for_int", &percent_f_for_int}},
                id);
}

} // namespace check
