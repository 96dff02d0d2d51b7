/*
 * Picks a text in English or Czech, fills its placeholders, and decides which language to use by
 * default. The say() overloads choose the wording, or the plural form for a count, and hand it to
 * filled(), which does the substitution for them.
 */
#include "base/language.hpp"

#include <cstdlib>

#ifdef _WIN32
#include "base/windows_api.hpp"
#endif

namespace check {
namespace {

// One pass from left to right: what is put in is not scanned again, so an argument that itself
// contains "{1}" appears as written. A placeholder without an argument stays in the text: with one
// argument, "{1} {2}" keeps its "{2}".
std::string filled(std::string_view text, std::string_view count,
                   std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}') {
            const char key = text[at + 1];
            if (key == 'n') {
                out += count;
                at += 2;
                continue;
            }
            // For a key below '1' this wraps to a huge number; the range test on the key rejects
            // it before any argument is read.
            const auto index = static_cast<std::size_t>(key - '1');
            if (key >= '1' && key <= '9' && index < arguments.size()) {
                out += *(arguments.begin() + index);
                at += 2;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

} // namespace

std::string say(Language language, const Words &words,
                std::initializer_list<std::string_view> arguments)
{
    return filled(language == Language::cs ? words.cs : words.en, "", arguments);
}

std::string say(Language language, const Wording &words,
                std::initializer_list<std::string_view> arguments)
{
    return filled(language == Language::cs ? words.cs : words.en, "", arguments);
}

std::string say(Language language, const Counted &words, std::uint64_t count,
                std::initializer_list<std::string_view> arguments)
{
    const char *text = nullptr;
    if (language == Language::cs) {
        // So 1 takes the first form, 3 the second, and 0, 5 and 22 the third.
        text = count == 1 ? words.cs_one : count >= 2 && count <= 4 ? words.cs_few : words.cs_many;
    }
    else {
        text = count == 1 ? words.en_one : words.en_other;
    }
    return filled(text, std::to_string(count), arguments);
}

std::optional<Language> language_named(std::string_view name)
{
    if (name == "cs") {
        return Language::cs;
    }
    if (name == "en") {
        return Language::en;
    }
    return std::nullopt;
}

std::optional<Language> language_of_locale(const char *lc_all, const char *lc_messages,
                                           const char *lang)
{
    for (const char *value : {lc_all, lc_messages, lang}) {
        if (value != nullptr && *value != '\0') {
            // The first value set decides even if it is neither language: "de_DE" gives English,
            // and later variables are not asked.
            return std::string_view(value).substr(0, 2) == "cs" ? Language::cs : Language::en;
        }
    }
    return std::nullopt;
}

Language default_language()
{
    const auto from_locale =
        language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (from_locale) {
        return *from_locale;
    }
#ifdef _WIN32
    // Reached only when no locale variable has a value, so a set LANG outranks the Windows
    // setting.
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH) {
        return Language::cs;
    }
#endif
    return Language::en;
}

std::string decimal(Language language, std::string number)
{
    if (language == Language::cs) {
        for (auto &c : number) {
            if (c == '.') {
                c = ',';
            }
        }
    }
    return number;
}

} // namespace check
