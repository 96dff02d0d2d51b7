// The two languages the check speaks, and how a text is put in one of them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace check {

enum class Language { en, cs };

// The placeholders a text uses, {1} to {9} and {n}, as bits: 1 to 9, and 0
// for {n}.
constexpr unsigned placeholders(std::string_view text)
{
    unsigned used = 0;
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        const char key = text[at + 1];
        if (text[at] == '{' && text[at + 2] == '}' && ((key >= '1' && key <= '9') || key == 'n')) {
            used |= 1U << (key == 'n' ? 0U : static_cast<unsigned>(key - '0'));
        }
    }
    return used;
}

// A text in both languages, side by side, so that none exists in one only.
// {1} to {9} stand for the arguments, in whatever order a language needs;
// both languages use the same ones.
struct Words {
    const char *en;
    const char *cs;
    constexpr Words(const char *english, const char *czech) : en(english), cs(czech)
    {
        if (*english == '\0' || *czech == '\0') {
            throw "a text needs both languages"; // in a constant: a compile error
        }
        if (placeholders(english) != placeholders(czech)) {
            throw "both languages of a text use the same placeholders";
        }
    }
};

// A text of the table, read at run time: both languages too, with the same
// placeholders, or the table is refused.
struct Wording {
    std::string en;
    std::string cs;
};

// A text with a count in it, {n}, in each plural form of each language:
// English 1 and the rest; Czech 1, 2 to 4, and the rest (0 too).
struct Counted {
    const char *en_one;
    const char *en_other;
    const char *cs_one;
    const char *cs_few;
    const char *cs_many;
    constexpr Counted(const char *english_one, const char *english_other, const char *czech_one,
                      const char *czech_few, const char *czech_many)
        : en_one(english_one), en_other(english_other), cs_one(czech_one), cs_few(czech_few),
          cs_many(czech_many)
    {
        for (const char *text : {english_one, english_other, czech_one, czech_few, czech_many}) {
            if (*text == '\0') {
                throw "a count needs each form in both languages";
            }
            // The form for one may leave the count out; the others may not
            // differ in what they use beside it.
            if ((placeholders(text) | 1U) != (placeholders(english_other) | 1U)) {
                throw "each form of a count uses the same placeholders";
            }
        }
    }
};

std::string say(Language language, const Words &words,
                std::initializer_list<std::string_view> arguments = {});

std::string say(Language language, const Counted &words, std::uint64_t count,
                std::initializer_list<std::string_view> arguments = {});

std::string say(Language language, const Wording &words,
                std::initializer_list<std::string_view> arguments = {});

// "cs" or "en"; nothing for any other name.
std::optional<Language> language_named(std::string_view name);

// The language of a locale's messages as POSIX decides it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, Czech where it
// starts with "cs". Nothing where none is set.
std::optional<Language> language_of_locale(const char *lc_all, const char *lc_messages,
                                           const char *lang);

// The environment's language; on Windows, where no locale variable is set,
// the user's.
Language default_language();

// A number as the language writes it, from its C form ("65536", "0.5"):
// English "65,536" and "0.5", Czech "65 536" and "0,5", the digits of its
// whole part in threes from four digits on.
std::string number(Language language, std::string_view digits);
std::string number(Language language, std::uint64_t count);

// A number with a decimal point as the language writes it: "0.5", "0,5".
std::string decimal(Language language, std::string_view number);

// The Czech preposition v, s, z or k (or V, S, Z, K to start a sentence)
// as it stands before a word or a number: "ve", "se", "ze", "ke" where
// Czech says it with its vowel. A text of the catalogue writes {v}, {s},
// {z} or {k} (or {V}...) before a space and the word it governs, and say()
// puts the right form there once the arguments are in.
std::string vocalized(char preposition, std::string_view next);

} // namespace check
