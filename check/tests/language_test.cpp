#include "base/language.hpp"
#include "base/messages.hpp"

#include <doctest/doctest.h>

#include <string>
#include <vector>

using check::Language;

TEST_CASE("the language comes from LC_ALL, LC_MESSAGES or LANG, the first that is set")
{
    // A null pointer stands for a variable that is not set, an empty string for one set to
    // nothing.
    struct Row {
        const char *lc_all;
        const char *lc_messages;
        const char *lang;
        std::optional<Language> language;
    };
    // Null and empty are both passed over, so "", cs_CZ, en_US gives Czech from the second value.
    // The first value that is left decides alone: C in LC_ALL means English even where LANG is
    // Czech. There is no language only where all three are null or empty.
    const std::vector<Row> rows = {
        {nullptr, nullptr, nullptr, std::nullopt},
        {"", "", "", std::nullopt},
        {nullptr, nullptr, "cs_CZ.UTF-8", Language::cs},
        {nullptr, nullptr, "cs", Language::cs},
        {nullptr, nullptr, "en_US.UTF-8", Language::en},
        {nullptr, nullptr, "C", Language::en},
        {"C", nullptr, "cs_CZ.UTF-8", Language::en},
        {"cs_CZ.UTF-8", "en_GB", "en_US", Language::cs},
        {"", "cs_CZ", "en_US", Language::cs},
        {"", "en_GB", "cs_CZ", Language::en},
        {"", "", "cs_CZ", Language::cs},
        {nullptr, nullptr, "csb_PL", Language::cs}, // a language code, two letters long
    };
    for (const auto &row : rows) {
        CAPTURE(row.lang);
        CHECK(check::language_of_locale(row.lc_all, row.lc_messages, row.lang) == row.language);
    }
}

TEST_CASE("a count takes its language's plural form")
{
    // Two English forms, for one and for the rest, then three Czech ones: for one, for two to
    // four, and for the rest.
    const check::Counted cases{"{n} case", "{n} cases", "{n} případ", "{n} případy", "{n} případů"};
    struct Row {
        std::uint64_t count;
        std::string en;
        std::string cs;
    };
    // The Czech form goes by the whole number and not by its last digit, so 22 takes the third
    // form and not that of 2. Zero takes the third one too.
    const std::vector<Row> rows = {
        {0, "0 cases", "0 případů"},    {1, "1 case", "1 případ"},   {2, "2 cases", "2 případy"},
        {4, "4 cases", "4 případy"},    {5, "5 cases", "5 případů"}, {12, "12 cases", "12 případů"},
        {22, "22 cases", "22 případů"},
    };
    for (const auto &row : rows) {
        CHECK(check::say(Language::en, cases, row.count) == row.en);
        CHECK(check::say(Language::cs, cases, row.count) == row.cs);
    }
}

TEST_CASE("a text takes its arguments where its language puts them")
{
    // Czech puts the stream before the size.
    CHECK(check::say(Language::en, check::texts::flooded, {"1 MiB", "standard error"}) ==
          "It wrote more than 1 MiB to standard error and was stopped there.");
    // The arguments come in the same order as for English, size first; the numbers in the
    // placeholders move them, not the caller.
    CHECK(check::say(Language::cs, check::texts::flooded, {"1 MiB", "standardní chybový výstup"}) ==
          "Zapsal na standardní chybový výstup víc než 1 MiB a byl zastaven.");
    // A brace that is no argument, or an argument not given, stays as it is.
    const check::Words braces{"{x} {1} {2}", "{x} {1} {2}"};
    CHECK(check::say(Language::en, braces, {"a"}) == "{x} a {2}");
    CHECK(check::decimal(Language::cs, "0.5") == "0,5");
    CHECK(check::decimal(Language::en, "0.5") == "0.5");
    CHECK(check::language_named("cs") == Language::cs);
    CHECK(check::language_named("en") == Language::en);
    CHECK_FALSE(check::language_named("de").has_value());
}

TEST_CASE("both languages of a text use the same placeholders, or it is refused")
{
    struct Row {
        std::string_view text;
        unsigned used; // {n} as bit 0, {1} to {9} as bits 1 to 9
    };
    // Each placeholder sets its bit once, however often it is used: {n} and {3} give bits 0 and 3,
    // 0b1001. {0} and {10} are outside the range and set none, and a brace left over does no harm.
    const std::vector<Row> rows = {
        {"no placeholder", 0},
        {"{1} and {2}", 0b110},
        {"{2} before {1}, {1} again", 0b110},
        {"{n} cases of {3}", 0b1001},
        {"{x} {0} {10} {", 0},
        {"{1}}", 0b10},
        {"{9}", 1U << 9U},
    };
    for (const auto &row : rows) {
        CAPTURE(row.text);
        CHECK(check::placeholders(row.text) == row.used);
    }
    // In a constant, as the catalogue's are, this is a compile error; at run
    // time it throws.
    CHECK_NOTHROW(check::Words("{1}: {2}", "{2}: {1}"));
    CHECK_THROWS(check::Words("Line {1}", "Řádek"));
    // One placeholder on each side is not enough; it must be the same one.
    CHECK_THROWS(check::Words("{1}", "{2}"));
    // A form for one may spell the number out and leave {n} away. The next line shows that a {1}
    // in just one of the forms is still refused.
    CHECK_NOTHROW(check::Counted("one case", "{n} cases", "jeden", "{n} případy", "{n} případů"));
    CHECK_THROWS(check::Counted("{n} case", "{n} cases", "{n} případ", "{n} případy {1}", "{n}"));
    // The hints and advice of the catalogue by their ids.
    for (const char *id : {"no_line_end", "prompt_no_line_end", "space_for_tab", "tab_too_few",
                           "decimal_comma", "prompt_only_on_terminal", "past_ascii",
                           "waits_for_key", "pause", "wrote_to_stderr", "exit_status"}) {
        CAPTURE(id);
        CHECK(check::hint_words(id) != nullptr);
    }
    // An id the catalogue does not have gives null, so a caller must test the pointer before using
    // it.
    CHECK(check::hint_words("sides_swapped") == nullptr); // the exercise's own
    CHECK(check::advice_words("unset_value") != nullptr);
    CHECK(check::advice_words("prompt_not_flushed") != nullptr);
}

TEST_CASE("v, s, z and k take their vowel before a word or a number as Czech says it")
{
    struct Row {
        char preposition;
        std::string_view next;
        std::string_view form;
    };
    const std::vector<Row> rows = {
        // Before the same or a like sound.
        {'v', "vodě", "ve"},
        {'v', "filmu", "ve"},
        {'v', "Windows", "ve"},
        {'s', "signálem", "se"},
        {'s', "ženou", "se"},
        {'z', "Žďáru", "ze"},
        {'z', "zahrady", "ze"},
        {'k', "kontrole", "ke"},
        {'k', "garáži", "ke"},
        // Before a cluster of s, z, š, ž, and dv, tř, čt, mn.
        {'v', "složce", "ve"},
        {'v', "škole", "ve"},
        {'v', "Škole", "ve"},
        {'k', "stolu", "ke"},
        {'v', "dvoře", "ve"},
        {'v', "třídě", "ve"},
        {'v', "čtvrtek", "ve"},
        {'s', "mnou", "se"},
        // Short before a vowel, a consonant and a vowel, other clusters, a
        // path or a mark.
        {'v', "sandboxu", "v"},
        {'v', "Praze", "v"},
        {'v', "Brně", "v"},
        {'z', "Prahy", "z"},
        {'s', "oknem", "s"},
        {'k', "hradu", "k"},
        {'v', "šesti", "v"},
        {'v', "/tmp/work", "v"},
        {'v', "„případu“", "v"},
        {'z', "", "z"},
        // A number, by the word it is read aloud with first.
        {'v', "0", "v"}, // nule
        {'v', "1 případě", "v"},
        {'v', "2 případech", "ve"}, // dvou
        {'v', "3", "ve"},           // třech
        {'v', "4", "ve"},           // čtyřech
        {'v', "5", "v"},            // pěti
        {'v', "6", "v"},            // šesti
        {'s', "6", "se"},           // se šesti
        {'k', "6", "k"},            // k šesti
        {'z', "7", "ze"},           // ze sedmi
        {'v', "7", "v"},            // v sedmi
        {'v', "8", "v"},            // osmi
        {'v', "10", "v"},           // deseti
        {'v', "11", "v"},           // jedenácti
        {'v', "12", "ve"},          // dvanácti
        {'v', "13", "ve"},          // třinácti
        {'v', "14", "ve"},          // čtrnácti
        {'v', "15", "v"},           // patnácti
        {'z', "16", "ze"},          // šestnácti
        {'z', "17", "ze"},          // sedmnácti
        {'z', "19", "z"},           // devatenácti
        {'v', "20", "ve"},          // dvaceti
        {'z', "36", "ze"},          // třiceti šesti
        {'z', "37", "ze"},          // třiceti sedmi
        {'v', "35 případech", "ve"},
        {'v', "45", "ve"},        // čtyřiceti pěti
        {'z', "56", "z"},         // padesáti šesti
        {'z', "66", "ze"},        // šedesáti šesti
        {'v', "99", "v"},         // devadesáti devíti
        {'v', "100", "ve"},       // stu
        {'z', "100", "ze"},       // sta
        {'k', "100", "ke"},       // stu
        {'v', "150", "ve"},       // stu padesáti
        {'v', "250", "ve"},       // dvou stech padesáti
        {'z', "500", "z"},        // pěti set
        {'v', "1000", "v"},       // tisíci
        {'s', "1 000", "s"},      // tisícem
        {'v', "2 000", "ve"},     // dvou tisících
        {'z', "12 000", "ze"},    // dvanácti tisíc
        {'v', "65 536", "v"},     // šedesáti pěti tisících
        {'z', "65,536", "ze"},    // ze šedesáti pěti tisíc
        {'v', "1 048 576", "v"},  // milionu
        {'v', "2 000 000", "ve"}, // dvou milionech
        {'v', "0,3 s", "v"},      // nule celé tři
        {'v', "3 4", "ve"},       // two numbers: the first alone
        // Upper case at the start of a sentence.
        {'V', "12", "Ve"},
        {'V', "1", "V"},
        {'Z', "Windows", "Z"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.preposition);
        CAPTURE(row.next);
        CHECK(check::vocalized(row.preposition, row.next) == row.form);
    }
    // In a text, by what its arguments put after the preposition.
    const check::Words of{"{1} of {2}", "{1} {z} {2}"};
    CHECK(check::say(Language::cs, of, {"1", "2"}) == "1 ze 2");
    CHECK(check::say(Language::cs, of, {"1", "5"}) == "1 z 5");
    CHECK(check::say(Language::en, of, {"1", "2"}) == "1 of 2");
    const check::Counted in{"in {n} case", "in {n} cases", "{v} {n} případě", "{v} {n} případech",
                            "{v} {n} případech"};
    CHECK(check::say(Language::cs, in, 1) == "v 1 případě");
    CHECK(check::say(Language::cs, in, 3) == "ve 3 případech");
    CHECK(check::say(Language::cs, in, 12) == "ve 12 případech");
    CHECK(check::say(Language::cs, in, 35) == "ve 35 případech");
    CHECK(check::say(Language::cs, in, 1000) == "v 1 000 případech");
    // An argument that spells a preposition's mark is only text.
    CHECK(check::say(Language::cs, of, {"{z}", "3"}) == "{z} ze 3");
}

TEST_CASE("a number is written with its language's marks")
{
    struct Row {
        std::string_view number;
        std::string_view en;
        std::string_view cs;
    };
    const std::vector<Row> rows = {
        {"0", "0", "0"},
        {"999", "999", "999"},
        {"1024", "1,024", "1 024"},
        {"65536", "65,536", "65 536"},
        {"100000", "100,000", "100 000"},
        {"1048576", "1,048,576", "1 048 576"},
        {"0.3", "0.3", "0,3"},
        {"12345.25", "12,345.25", "12 345,25"},
        {"-1500", "-1,500", "-1 500"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.number);
        CHECK(check::number(Language::en, row.number) == row.en);
        CHECK(check::number(Language::cs, row.number) == row.cs);
    }
    CHECK(check::number(Language::cs, std::uint64_t{65536}) == "65 536");
    const check::Counted bytes{"{n} byte", "{n} bytes", "{n} bajt", "{n} bajty", "{n} bajtů"};
    CHECK(check::say(Language::cs, bytes, 1048426) == "1 048 426 bajtů");
    CHECK(check::say(Language::en, bytes, 1048426) == "1,048,426 bytes");
}
