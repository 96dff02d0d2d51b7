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
