#include "base/language.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#ifdef _WIN32
#include "base/windows_api.hpp"
#endif

namespace check {
namespace {

bool is_preposition(char key)
{
    return std::string_view("vszkVSZK").find(key) != std::string_view::npos;
}

std::string filled(std::string_view text, std::string_view count,
                   std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(text.size() + 16);
    // Where the text's prepositions go, found in the text itself, never in
    // an argument: each takes its form from what follows once all is in.
    std::vector<std::pair<std::size_t, char>> prepositions;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}') {
            const char key = text[at + 1];
            if (is_preposition(key)) {
                prepositions.emplace_back(out.size(), key);
                at += 2;
                continue;
            }
            if (key == 'n') {
                out += count;
                at += 2;
                continue;
            }
            const auto index = static_cast<std::size_t>(key - '1');
            if (key >= '1' && key <= '9' && index < arguments.size()) {
                out += *(arguments.begin() + index);
                at += 2;
                continue;
            }
        }
        out += text[at];
    }
    for (auto p = prepositions.rbegin(); p != prepositions.rend(); ++p) {
        std::string_view next = std::string_view(out).substr(p->first);
        if (!next.empty() && next.front() == ' ') {
            next.remove_prefix(1);
        }
        out.insert(p->first, vocalized(p->second, next));
    }
    return out;
}

// Czech reads a number aloud, in any case, from a word whose first sounds
// are those of its nominative: 2 dva/dvou/dvěma, 3 tři/třech, 100
// sto/stu/stem, 1000 tisíc/tisíci, 36 třicet (šest)/třiceti (šesti). The
// word a number of digits starts with: its first group of three, read as a
// number, or "tisíc", "milion"... where that group is 1.
std::string_view first_word(std::string_view digits)
{
    static constexpr const char *units[] = {"nula", "jeden", "dva",  "tři", "čtyři",
                                            "pět",  "šest",  "sedm", "osm", "devět"};
    static constexpr const char *teens[] = {"deset",   "jedenáct",  "dvanáct",  "třináct",
                                            "čtrnáct", "patnáct",   "šestnáct", "sedmnáct",
                                            "osmnáct", "devatenáct"};
    static constexpr const char *tens[] = {"",         "",         "dvacet",  "třicet",
                                           "čtyřicet", "padesát",  "šedesát", "sedmdesát",
                                           "osmdesát", "devadesát"};
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    const std::size_t lead = (digits.size() - 1) % 3 + 1;
    const std::size_t groups = (digits.size() - 1) / 3;
    int value = 0;
    for (const char c : digits.substr(0, lead)) {
        value = value * 10 + (c - '0');
    }
    if (groups > 0 && value == 1) {
        return groups == 1 ? "tisíc" : "milion";
    }
    if (value >= 100) {
        return value / 100 == 1 ? "sto" : units[value / 100];
    }
    if (value >= 20) {
        return tens[value / 10];
    }
    return value >= 10 ? teens[value - 10] : units[value];
}

bool starts_with_any(std::string_view word, std::initializer_list<std::string_view> starts)
{
    return std::any_of(starts.begin(), starts.end(), [&](std::string_view start) {
        return word.substr(0, start.size()) == start;
    });
}

// The word's first letters in lower case, as far as the rules below look:
// ASCII and the Czech capitals a word may start with.
std::string lower_start(std::string_view word)
{
    static constexpr std::pair<std::string_view, std::string_view> capitals[] = {
        {"Č", "č"}, {"Ř", "ř"}, {"Š", "š"}, {"Ž", "ž"}, {"Ď", "ď"}, {"Ť", "ť"}, {"Ň", "ň"}};
    std::string out;
    for (std::size_t at = 0; at < word.size() && out.size() < 8;) {
        bool capital = false;
        for (const auto &[upper, lower] : capitals) {
            if (word.substr(at, upper.size()) == upper) {
                out += lower;
                at += upper.size();
                capital = true;
                break;
            }
        }
        if (!capital) {
            const char c = word[at++];
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return out;
}

bool is_consonant_start(std::string_view word)
{
    if (word.empty()) {
        return false;
    }
    if (static_cast<unsigned char>(word.front()) < 0x80) {
        const char c = word.front();
        return c >= 'a' && c <= 'z' && std::string_view("aeiouy").find(c) == std::string_view::npos;
    }
    return starts_with_any(word, {"č", "ď", "ň", "ř", "š", "ť", "ž"});
}

} // namespace

// The vowel comes where the preposition would merge with the sound after
// it, or where a cluster of consonants follows:
// - before the same or a like sound: ve before v, f (and w, said [v]: "ve
//   Windows"), se and ze before s, z, š, ž, ke before k, g;
// - before a cluster that starts with s, z, š or ž ("ve složce", "ke
//   stolu", "ve stu"), and before dv, tř, čt and mn ("ve dvou", "ze tří",
//   "ke čtyřem", "se mnou");
// - before a number, as the number is read aloud (first_word): "ve 2", "ve
//   12", "ze 36", "se 3", "ke 100", but "v 5", "z 1", "s 1 000".
// Before anything else (a path, a mark, a vowel) the short form.
std::string vocalized(char preposition, std::string_view next)
{
    const bool capital = preposition >= 'A' && preposition <= 'Z';
    const char lower = capital ? static_cast<char>(preposition - 'A' + 'a') : preposition;
    std::string word;
    if (!next.empty() && next.front() >= '0' && next.front() <= '9') {
        // The whole part's digits, past the spaces or commas between threes.
        const auto is_digit = [&](std::size_t at) {
            return at < next.size() && next[at] >= '0' && next[at] <= '9';
        };
        std::string digits;
        for (std::size_t at = 0; at < next.size(); ++at) {
            if (is_digit(at)) {
                digits += next[at];
            }
            else if (!((next[at] == ' ' || next[at] == ',') && is_digit(at + 1) &&
                       is_digit(at + 2) && is_digit(at + 3) && !is_digit(at + 4))) {
                break;
            }
        }
        word = first_word(digits);
    }
    else {
        word = lower_start(next);
    }
    bool vowel = false;
    switch (lower) {
    case 'v':
        vowel = starts_with_any(word, {"v", "f", "w"});
        break;
    case 's':
    case 'z':
        vowel = starts_with_any(word, {"s", "z", "š", "ž"});
        break;
    case 'k':
        vowel = starts_with_any(word, {"k", "g"});
        break;
    default:
        break;
    }
    if (!vowel) {
        const bool sibilant = starts_with_any(word, {"s", "z", "š", "ž"});
        const std::size_t first =
            sibilant && static_cast<unsigned char>(word.front()) >= 0x80 ? 2 : 1;
        vowel = (sibilant && is_consonant_start(std::string_view(word).substr(first))) ||
                starts_with_any(word, {"dv", "tř", "čt", "mn"});
    }
    std::string out(1, preposition);
    if (vowel) {
        out += 'e';
    }
    return out;
}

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
        text = count == 1 ? words.cs_one : count >= 2 && count <= 4 ? words.cs_few : words.cs_many;
    }
    else {
        text = count == 1 ? words.en_one : words.en_other;
    }
    return filled(text, number(language, count), arguments);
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

std::string number(Language language, std::string_view digits)
{
    const std::size_t point = digits.find('.');
    std::string whole(digits.substr(0, point));
    const std::size_t sign = !whole.empty() && (whole[0] == '-' || whole[0] == '+') ? 1 : 0;
    if (whole.size() - sign > 3) {
        for (std::size_t at = whole.size(); at > sign + 3; at -= 3) {
            whole.insert(at - 3, language == Language::cs ? " " : ",");
        }
    }
    if (point != std::string_view::npos) {
        whole += language == Language::cs ? ',' : '.';
        whole += digits.substr(point + 1);
    }
    return whole;
}

std::string number(Language language, std::uint64_t count)
{
    return number(language, std::to_string(count));
}

std::string decimal(Language language, std::string_view number)
{
    return check::number(language, number);
}

} // namespace check
