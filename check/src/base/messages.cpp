#include "base/messages.hpp"

#include <utility>

namespace check {
namespace {

using Entry = std::pair<std::string_view, const Words *>;

const Words *find(std::initializer_list<Entry> entries, std::string_view id)
{
    for (const auto &[name, words] : entries) {
        if (name == id) {
            return words;
        }
    }
    return nullptr;
}

} // namespace

const Words *hint_words(std::string_view id)
{
    using namespace hints;
    return find({{"no_line_end", &no_line_end},
                 {"prompt_no_line_end", &prompt_no_line_end},
                 {"space_for_tab", &space_for_tab},
                 {"tab_too_few", &tab_too_few},
                 {"decimal_comma", &decimal_comma},
                 {"prompt_only_on_terminal", &prompt_only_on_terminal},
                 {"past_ascii", &past_ascii},
                 {"waits_for_key", &waits_for_key},
                 {"pause", &pause},
                 {"wrote_to_stderr", &wrote_to_stderr},
                 {"exit_status", &exit_status}},
                id);
}

const Words *advice_words(std::string_view id)
{
    using namespace hints;
    return find({{"unset_value", &unset_value},
                 {"prompt_not_flushed", &prompt_not_flushed},
                 {"waits_for_key", &waits_for_key}},
                id);
}

const Words *build_hint_words(std::string_view id)
{
    using namespace compile_hints;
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
