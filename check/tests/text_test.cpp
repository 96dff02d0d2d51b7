/*
 * Tests the text side of the checker: how raw output bytes are shown, cut, split and wrapped, how
 * output is matched against an expected text with holes, and how a mismatch is put into words.
 * Many cases hold a table of rows and run it in a loop through one function. The difference tests
 * go through the helper describe_difference, which builds an Expected, hands it to compare_output,
 * and passes what that finds to the renderers for the report and the hint. Small builders put
 * together the sample outputs, so a row changes just the part it is about. The loaded case table
 * is the one thing calls of the helper share, and each call works on its own copy of the words.
 */
#include "base/config.hpp"
#include "base/console.hpp"
#include "base/text.hpp"
#include "judge/difference.hpp"
#include "report/details.hpp"
#include "table/case_table.hpp"

#include <doctest/doctest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using check::split_lines;
using check::text_matches;
using check::visible;

namespace {

using namespace std::string_literals;

// A known wrong output, and the words of its hint.
struct Alternative {
    std::string text;
    std::string hint;
};

// Keeps the rendered report, the hint and the line number apart, so that a test can check one of
// them without taking the whole report to pieces.
struct Described {
    std::string report; // the difference as the feedback shows it
    std::string hint;   // its hint in words
    // Counted from 1. It stays 0 when no line differs, as when "a b\n" is received for an expected
    // "a ", a hole and a line end.
    int line = 0;
};

// The difference as the check finds it and the feedback says it: the
// matcher's facts, with the exercise's own hints as the table has them for
// rect_area_input, put into words by the renderer.
Described describe_difference(const std::string &expected, const std::string &received,
                              const std::vector<std::string> &names, int prompt_line,
                              const std::vector<Alternative> &alternatives,
                              check::Language language, const std::string &pattern = "")
{
    // A function-local static, so the table is loaded on the first call and reused by later ones.
    // It is const, and whatever a call changes has to be changed in a copy.
    static const auto table = check::load_case_table(CHECK_TABLE, check::Mode::learner, {},
                                                     check::Language::en, "rect_area_input");
    // A copy on purpose: the lines and hints below are replaced for this call, and a reference
    // would carry one test's names into the next. The method at throws if the table has no words
    // for this program.
    check::ProgramWords words = table.words.at("rect_area_input");
    words.lines.clear();
    for (const auto &name : names) {
        // The same name is given twice, once for each language, so an English name such as "the
        // prompt" also turns up in the middle of a Czech sentence. The expected Czech hints below
        // count on that.
        words.lines.push_back({name, name});
    }
    check::Expected e;
    // A single candidate text. A test with several allowed texts first picks one with
    // closest_expected and passes that one in.
    e.texts = {expected};
    // The text is what the output is compared with, the pattern is what the report shows for it.
    // Without a pattern of its own, one is made from the text, and its hole bytes then read as
    // <anything>. An empty pattern therefore means "derive it" and cannot be tested as a pattern
    // here.
    e.pattern = pattern.empty() ? check::pattern_of(expected) : pattern;
    e.prompt_line = prompt_line;
    // Ties two general findings of the matcher to hints of rect_area_input. That is why the
    // expected hints speak of the sides and of %.2f and %.3f rather than of numbers in general.
    e.exercise_hints = {{"swapped_numbers", "sides_swapped"}, {"other_decimals", "wrong_decimals"}};
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        // The id is what joins the two halves: the wrong text goes to the matcher under it, and
        // the words are looked up under it afterwards. The index keeps the ids of one call apart:
        // known_0, known_1 and so on.
        const std::string id = "known_" + std::to_string(i);
        e.wrong.push_back({alternatives[i].text, id});
        words.hints[id] = {alternatives[i].hint, alternatives[i].hint};
    }
    const auto found = check::compare_output(e, received);
    return {check::difference_text(found.where, found.hint, words, language),
            check::hint_text(found.hint, words, language), found.where.line};
}

const std::vector<std::string> area_names = {"the prompt", "the count line", "the area line"};
const std::vector<std::string> row_names = {"the double row", "the float row", "the int row",
                                            "the char row", "the FILE row"};
const std::vector<std::string> rect_names = {"the first area line", "the second area line"};

// What rect_area_input prints for two sides it read.
std::string area_output(const std::string &count, const std::string &a, const std::string &b,
                        const std::string &area, const std::string &eol = "\n")
{
    // The values are strings rather than numbers, so a caller can pass a fixed format such as
    // "3.00", a hole byte, or a choice such as {-1|0|1|2}. With eol set to "\r\n", all three lines
    // end as Windows text does.
    return "Zadej strany obdelnika:" + eol + "Pocet uspesne nactenych polozek je " + count + eol +
           "Obsah obdelnika o stranach " + a + " a " + b + " je " + area + eol;
}

// Just the first row varies, and the caller has to give it with its line end. The rows for int,
// char and FILE have two tabs where the float row has one, which is what the test for a missing
// tab relies on.
std::string sizes_output(const std::string &double_row)
{
    return double_row + "float desetinna c. \t 4 Byte\n"
                        "int cela c. \t\t 4 Byte\n"
                        "char znaky \t\t 1 Byte\n"
                        "FILE soubor \t\t 216 Byte\n";
}

const std::string sizes_expected = sizes_output("double desetinna c. \t 8 Byte\n");
const std::string rect_expected = "Obsah obdelnika o stranach 2 a 9 je 18\n"
                                  "Obsah obdelnika o stranach 2 a 9 je 18\n";

} // namespace

// A backslash in the text is doubled, or two different texts would look the same: "a" followed by
// a line end is shown as a\n, while "a", a backslash and the letter n are shown as a\\n.
TEST_CASE("visible shows a line so that each byte can be told apart")
{
    struct Row {
        // A std::string, so that a row can hold a zero byte. The row with "a\0b" needs the s
        // suffix for this, since a plain literal would be taken to end at the zero.
        std::string text;
        std::string shown;
    };
    // The invalid rows cover different ways to fail: a byte that starts nothing, a sequence cut
    // short, an overlong form (c0 af), a surrogate (ed a0 80) and a code point past 10ffff (f4 90
    // 80 80). In "\xc3(" only the first byte is escaped and the bracket survives. The literal with
    // 9b is split before "1m" because a hex escape takes in every hex digit that follows, so
    // "\x9b1" would be one escape.
    const std::vector<Row> rows = {
        // A backslash in the text is not an escape.
        {"a\\n", "a\\\\n"},
        {"a\n", "a\\n"},
        {"C:\\x41", "C:\\\\x41"},
        {"\t\r\n", "\\t\\r\\n"},
        {"je 12.000", "je 12.000"},
        // Valid UTF-8 kept.
        {"\xc5\xa0\xc3\xad\xc5\x99ka", "\xc5\xa0\xc3\xad\xc5\x99ka"},
        {"\xe2\x82\xac \xf0\x9f\x98\x80", "\xe2\x82\xac \xf0\x9f\x98\x80"},
        // Bytes that are not valid UTF-8.
        {"\xff", "\\xff"},
        {"\xc3(", "\\xc3("},
        {"a\xc3", "a\\xc3"},
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xa9", "\\xa9"},
        // Control bytes, and the hole.
        {"a\0b"s, "a\\x00b"},
        {"\x1b[31m", "\\x1b[31m"},
        {"\x7f\x01", "\\x7f\\x01"},
        {"\xc2\x9b"
         "1m",
         "\\xc2\\x9b"
         "1m"},
        // What a terminal would act on: every control and every reordering
        // mark, byte by byte.
        {"\x07", "\\x07"},
        {"\x1b]52;c;cGFzc2Vk\x07", "\\x1b]52;c;cGFzc2Vk\\x07"},
        {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},
        {"\xe2\x80\xaa\xe2\x80\xae", "\\xe2\\x80\\xaa\\xe2\\x80\\xae"},
        {"\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
        {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c"},
        // Their neighbours are letters and spaces, kept.
        {"\xc2\xa0\xe2\x80\x90\xe2\x80\xaf\xe2\x80\xa6",
         "\xc2\xa0\xe2\x80\x90\xe2\x80\xaf\xe2\x80\xa6"},
        // What a program wrote or read holds no holes.
        {"je \x1f\n", "je \\x1f\\n"},
    };
    // All rows are checked by the same line of code, so without CAPTURE a failure would not tell
    // which row it was. The later loops do the same.
    for (const auto &row : rows) {
        CAPTURE(row.text);
        CHECK(visible(row.text) == row.shown);
    }
    // In an expected text, a hole is any text, in words.
    CHECK(check::shown_pattern(check::pattern_of("je \x1f\n"), check::Language::en) ==
          "je <anything>\\n");
    CHECK(check::shown_pattern(check::pattern_of("je \x1f\n"), check::Language::cs) ==
          "je <cokoli>\\n");
    // Choices, the last after the language's "or".
    CHECK(check::shown_pattern("je {-1|0|1|2}\n", check::Language::en) == "je <-1, 0, 1 or 2>\\n");
    CHECK(check::shown_pattern("je {-1|0|1|2}\n", check::Language::cs) ==
          "je <-1, 0, 1 nebo 2>\\n");
}

TEST_CASE("is_control: where each range a terminal acts on starts and ends")
{
    struct Row {
        // A decoded code point, not a byte: 0x61c is one value here, though it takes the two bytes
        // d8 9c in UTF-8.
        std::uint32_t code;
        bool control;
    };
    // A range is pinned down by its ends and by the neighbours just outside. For example 0x200d is
    // false, 0x200e and 0x200f are true and 0x2010 is false again, so a bound that is off by one
    // fails here. 0x7f and 0x80 are both true: the delete character and the block up to 0x9f form
    // one run.
    const std::vector<Row> rows = {
        {0x00, true},    {0x07, true},    {0x1b, true},    {0x1f, true},      {0x20, false},
        {0x7e, false},   {0x7f, true},    {0x80, true},    {0x9b, true},      {0x9f, true},
        {0xa0, false},   {0xe1, false},   {0x61b, false},  {0x61c, true},     {0x61d, false},
        {0x200d, false}, {0x200e, true},  {0x200f, true},  {0x2010, false},   {0x2029, false},
        {0x202a, true},  {0x202e, true},  {0x202f, false}, {0x2065, false},   {0x2066, true},
        {0x2069, true},  {0x206a, false}, {0x2026, false}, {0x10ffff, false},
    };
    for (const auto &row : rows) {
        CAPTURE(row.code);
        CHECK(check::is_control(row.code) == row.control);
    }
}

// Unlike visible, this does not double a backslash or use short names: a carriage return becomes
// \x0d and not \r. The result is fit for printing, but the original bytes cannot always be told
// from it.
TEST_CASE("terminal_safe keeps only the layout it is told to")
{
    struct Row {
        std::string text;
        // The characters let through as they are. With "\t\n" a text keeps its lines and tabs
        // while its carriage return is still escaped; with an empty string the line end is escaped
        // too, so the result stays on one line.
        std::string keep;
        std::string safe;
    };
    // A carriage return would move the cursor back and let " passed" overwrite what stood on the
    // line, and \x1b[1A would move it up a line. Both have to come out as visible text even where
    // tabs and line ends are kept.
    const std::vector<Row> rows = {
        {"a\tb\nc\r\n", "\t\n", "a\tb\nc\\x0d\n"},
        {"a\tb\nc\r\n", "", "a\\x09b\\x0ac\\x0d\\x0a"},
        {"x\r passed\n", "\t\n", "x\\x0d passed\n"},
        {"\x1b[1A\x07\n", "\t\n", "\\x1b[1A\\x07\n"},
        // A backslash is no layout and no control: kept.
        {"C:\\x41", "", "C:\\x41"},
        // Only ASCII is kept so: a byte of a sequence never is.
        {"\xc2\x9b", "\xc2\x9b", "\\xc2\\x9b"},
        {"\xe2\x80\xae", "\xe2\x80\xae", "\\xe2\\x80\\xae"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.text);
        CHECK(check::terminal_safe(row.text, row.keep) == row.safe);
    }
}

TEST_CASE("cut_to cuts at a character, never inside a UTF-8 sequence")
{
    // One character of three bytes. It comes on top of the 200 characters that are kept, so a cut
    // text has 201 characters.
    const std::string ellipsis = "\xe2\x80\xa6";
    std::string r_caron_400;
    // 400 letters of two bytes make 800 bytes. The limit counts characters, so the cut below keeps
    // 200 letters, which is substr(0, 400) in bytes.
    for (int i = 0; i < 400; ++i) {
        r_caron_400 += "\xc5\x99"; // ř
    }
    struct Row {
        std::string what;
        std::string text;
        std::string cut;
    };
    // Exactly 200 characters come back unchanged, and the ellipsis shows up only when something
    // was dropped. With 199 letters before it, a four-byte emoji is the 200th character and is
    // kept whole. A byte that belongs to no valid sequence counts as one character, so after 199
    // letters "\xff" is kept and "\xfe\xfd" is dropped.
    const std::vector<Row> rows = {
        {"empty", "", ""},
        {"short", "error: x", "error: x"},
        {"exactly 200", std::string(200, 'x'), std::string(200, 'x')},
        {"201", std::string(201, 'x'), std::string(200, 'x') + ellipsis},
        {"900 KB on one line", std::string(900 * 1024, 'x'), std::string(200, 'x') + ellipsis},
        {"two-byte letters", r_caron_400, r_caron_400.substr(0, 400) + ellipsis},
        {"a four-byte letter last", std::string(199, 'a') + "\xf0\x9f\x98\x80" + "b",
         std::string(199, 'a') + "\xf0\x9f\x98\x80" + ellipsis},
        {"a four-byte letter past the cut", std::string(200, 'a') + "\xf0\x9f\x98\x80",
         std::string(200, 'a') + ellipsis},
        {"invalid bytes one character each", std::string(199, 'a') + "\xff\xfe\xfd",
         std::string(199, 'a') + "\xff" + ellipsis},
        {"a cut sequence one byte each", std::string(199, 'a') + "\xe2\x82" + "z",
         std::string(199, 'a') + "\xe2" + ellipsis},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        CHECK(check::cut_to(row.text, 200) == row.cut);
    }
}

TEST_CASE("split_lines keeps each line's end")
{
    struct Row {
        std::string text;
        // Views of string literals, which live as long as the program, so the table can hold them
        // without owning the text.
        std::vector<std::string_view> lines;
    };
    // Put together again, the lines give back the text byte for byte. An empty text has no lines,
    // a last line without an end still counts, and a final line end opens no empty line after it:
    // "a\n\n" is two lines, not three. A carriage return stays with the line feed after it.
    const std::vector<Row> rows = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb", {"a\n", "b"}},
        {"a\n\n", {"a\n", "\n"}},
        {"a\r\nb\r\n", {"a\r\n", "b\r\n"}},
    };
    for (const auto &row : rows) {
        CAPTURE(row.text);
        CHECK(split_lines(row.text) == row.lines);
    }
}

// The hole is the byte \x1f in the expected text. Where the next letter is a hex digit, such as a
// or b, the literal is split after the hole so that the letter does not become part of the escape.
TEST_CASE("text_matches fills each hole with text of its own line")
{
    struct Row {
        std::string expected;
        std::string received;
        bool matches;
    };
    // Several holes test where a fixed piece is placed. For hole, "ab", hole, "b" against "xabab",
    // the first hole must take "x" and the second "a"; placing "ab" at its last occurrence would
    // leave nothing for the final "b". Fixed pieces may not overlap either: hole, "a", hole, "a"
    // fits "aa" with both holes empty, but not "a". A carriage return counts as part of the line
    // end, so a hole before "\n" does not take the one in "ax\r\n".
    const std::vector<Row> rows = {
        // No hole: the same bytes, nothing read as a pattern.
        {"a.*b\n", "a.*b\n", true},
        {"a.*b\n", "axxb\n", false},
        {"a\n", "a\r\n", false},
        {"", "", true},
        // One hole, anywhere in the text, filled or left empty.
        {"\x1f", "", true},
        {"(\x1f)", "(x)", true},
        {"a \x1f b", "a  b", true},
        {"je \x1f\n", "je 12.000\n", true},
        {"\x1f\nb", "anything at all\nb", true},
        {"je \x1f\n", "je 12.000", false},
        {"je \x1f\n", "ja 12.000\n", false},
        // Several holes.
        {"\x1f a \x1f b \x1f", "x a y b z", true},
        {"\x1f"
         "ab\x1f"
         "b",
         "xabab", true},
        {"\x1f"
         "a\x1f"
         "a",
         "aa", true},
        {"\x1f"
         "a\x1f"
         "a",
         "a", false},
        {"\x1f\x1f", "abc", true},
        {"1 \x1f\n2 \x1f\n", "1 one\n2 two\n", true},
        {"1 \x1f\n2 \x1f\n", "1 one\n3 two\n", false},
        {"a \x1f b\nc \x1f d\n", "a x b\nc y d\n", true},
        // A hole never takes a line end.
        {"a\x1f"
         "b",
         "a\nb", false},
        {"a\x1f\nc", "ax\ny\nc", false},
        {"\x1f\x1f", "a\nb", false},
        {"a\x1f\n", "ax\r\n", false},
        {"a\x1f\r\n", "ax\r\n", true},
        {"a \x1f b\nc \x1f d\n", "a x\nb\nc y d\n", false},
        // Only the expected text has holes.
        {"a", "\x1f", false},
        {"\x1f", "\x1f", true},
    };
    for (const auto &row : rows) {
        CAPTURE(row.expected);
        CAPTURE(row.received);
        CHECK(text_matches(row.expected, row.received) == row.matches);
    }
}

TEST_CASE("text_matches on a mebibyte of output")
{
    std::string expected;
    std::string received;
    // One hole on each of 70000 lines, and a received text of well over a million bytes. Work that
    // grew with the number of holes times the length would make this case very slow.
    for (int i = 0; i < 70000; ++i) {
        expected += "row " + std::to_string(i) + ": \x1f\n";
        received += "row " + std::to_string(i) + ": value " + std::to_string(i * 7) + "\n";
    }
    // Guards the test itself: if the rows were made shorter or fewer, the case would no longer
    // cover the size in its name.
    REQUIRE(received.size() > (1u << 20));
    CHECK(text_matches(expected, received));
    std::string last_wrong = received;
    // rfind finds the last row, so the one wrong byte comes after 69999 lines that fit. The
    // matcher has to get that far and still say no.
    last_wrong[last_wrong.rfind("row")] = 'R';
    CHECK_FALSE(text_matches(expected, last_wrong));

    // The other extreme: a single line of a mebibyte. One hole has to take it whole when "end"
    // follows on the same line, and must fail when a line end stands in between. The last two
    // checks have no hole, so one extra letter before the line end is enough to fail.
    const std::string long_line(1u << 20, 'x');
    CHECK(text_matches("\x1f"
                       "end",
                       long_line + "end"));
    CHECK_FALSE(text_matches("\x1f"
                             "end",
                             long_line + "\nend"));
    CHECK(text_matches(long_line + "\n", long_line + "\n"));
    CHECK_FALSE(text_matches(long_line + "\n", long_line + "y\n"));
}

TEST_CASE("describe_difference: the sides swapped, in full")
{
    const auto difference = describe_difference(area_output("2", "3.00", "4.00", "12.000"),
                                                area_output("2", "4.00", "3.00", "12.000"),
                                                area_names, 1, {}, check::Language::en);
    // In a raw string \n is a backslash and a letter, which is how the report shows a line end,
    // while the real line breaks part the report's own lines. "Obsah obdelnika o stranach " has 27
    // characters, so the first differing digit is in column 28. The caret has 39 spaces before it:
    // 12 for the indented label and its gap, then those 27.
    CHECK(difference.report == R"(expected:
  1 | Zadej strany obdelnika:\n
  2 | Pocet uspesne nactenych polozek je 2\n
  3 | Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\n
received:
  1 | Zadej strany obdelnika:\n
  2 | Pocet uspesne nactenych polozek je 2\n
  3 | Obsah obdelnika o stranach 4.00 a 3.00 je 12.000\n
line 3, the area line, column 28:
  expected  Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\n
  received  Obsah obdelnika o stranach 4.00 a 3.00 je 12.000\n
                                       ^
hint: Line 3, the area line: the sides are swapped: pass a first, then b.
)");
    CHECK(difference.hint == "Line 3, the area line: the sides are swapped: pass a first, then b.");
    CHECK(difference.line == 3);
}

TEST_CASE("a text with choices is compared with the choice that fits, and shown as its pattern")
{
    // What a hostile case allows: any count, any sides.
    const std::string any(1, check::hole);
    std::vector<std::string> expected;
    // One full text for each allowed count. Choices are not something the matcher's texts can
    // express, so they are spelled out here and written once more as a single pattern for display.
    for (const char *count : {"-1", "0", "1", "2"}) {
        expected.push_back(area_output(count, any, any, any));
    }
    const std::string pattern = area_output("{-1|0|1|2}", "{any}", "{any}", "{any}");
    struct Row {
        std::string what;
        std::string received;
        int line;
        std::string pointed; // the line pointed at, as its two texts are shown
    };
    const std::string prompt_and_count =
        "Zadej strany obdelnika:\nPocet uspesne nactenych polozek je 2\n";
    const std::string area_line =
        "Obsah obdelnika o stranach 340282346638528859811704183484516925440.00 a 1.80e308 je inf\n";
    const std::vector<Row> rows = {
        {"the area line of largest_finite_sides cut at 64 bytes: the count is right",
         (prompt_and_count + area_line).substr(0, prompt_and_count.size() + 64), 3,
         "  expected  Obsah obdelnika o stranach <anything> a <anything> je <anything>\\n\n"
         "  received  " +
             area_line.substr(0, 64) + "\n"},
        {"a count none of the choices allows", area_output("7", "3.00", "4.00", "12.000"), 2,
         "  expected  Pocet uspesne nactenych polozek je <-1, 0, 1 or 2>\\n\n"
         "  received  Pocet uspesne nactenych polozek je 7\\n\n" +
             std::string(12 + 35, ' ') + "^\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        // The comparison uses the closest candidate while the report gets the pattern of all of
        // them, so a learner sees every allowed count and not just the one that was picked.
        const auto difference =
            describe_difference(check::closest_expected(expected, row.received), row.received,
                                area_names, 1, {}, check::Language::en, pattern);
        CAPTURE(difference.report);
        CHECK(difference.line == row.line);
        CHECK(difference.report.find(row.pointed) != std::string::npos);
        CHECK(difference.report.find(
                  "  2 | Pocet uspesne nactenych polozek je <-1, 0, 1 or 2>\\n\n") !=
              std::string::npos);
        // "je -1" would appear if the report printed the first candidate instead of the pattern,
        // where a "<" comes before the -1.
        CHECK(difference.report.find("je -1") == std::string::npos);
    }
}

TEST_CASE("describe_difference in Czech: the labels and the caret line up")
{
    const auto difference = describe_difference(
        area_output("2", "3.00", "4.00", "12.000"), area_output("2", "4.00", "3.00", "12.000"),
        {"výzva", "počet položek", "obsah"}, 1, {}, check::Language::cs);
    // The shorter label is padded to the nine characters of the longer one, counted in characters
    // since both hold letters of two bytes. The caret is therefore one column further right than
    // in the English report: 2 + 9 + 2 + 27 = 40 spaces.
    CHECK(difference.report == R"(očekáváno:
  1 | Zadej strany obdelnika:\n
  2 | Pocet uspesne nactenych polozek je 2\n
  3 | Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\n
přišlo:
  1 | Zadej strany obdelnika:\n
  2 | Pocet uspesne nactenych polozek je 2\n
  3 | Obsah obdelnika o stranach 4.00 a 3.00 je 12.000\n
řádek 3, obsah, sloupec 28:
  očekáváno  Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\n
  přišlo     Obsah obdelnika o stranach 4.00 a 3.00 je 12.000\n
                                        ^
nápověda: Řádek 3, obsah: strany jsou prohozené: předejte printf nejdřív a, potom b.
)");
}

TEST_CASE("describe_difference in Czech: nothing received, no line there")
{
    // Two different wordings for what is absent: the whole received text is "(nic)", and the one
    // line compared is "(žádný řádek)". The caret still gets a place, at column 1.
    CHECK(describe_difference("a\n", "", {}, 0, {}, check::Language::cs).report == R"(očekáváno:
  1 | a\n
přišlo:
  (nic)
řádek 1, sloupec 1:
  očekáváno  a\n
  přišlo     (žádný řádek)
             ^
)");
}

TEST_CASE("describe_difference: lines that are not there, names, holes")
{
    struct Row {
        std::string expected;
        std::string received;
        std::vector<std::string> names;
        int line;
        std::string report;
    };
    // In the row with the hole byte the received line ends with CR LF. The hole can take the
    // received \x1f but not the carriage return, so the line differs although its visible text
    // fits.
    const std::vector<Row> rows = {
        {"a\n", "", {}, 1, R"(expected:
  1 | a\n
received:
  (nothing)
line 1, column 1:
  expected  a\n
  received  (no line)
            ^
)"},
        // Line 2 has no name: there is only one.
        {"1\n", "1\n2\n", {"the only line"}, 2, R"(expected:
  1 | 1\n
received:
  1 | 1\n
  2 | 2\n
line 2, column 1:
  expected  (no line)
  received  2\n
            ^
)"},
        // The hole byte in a program's output is no hole; the column stops
        // at the expected text's hole.
        {"x\x1f\n", "x\x1f\r\n", {"the line"}, 1, R"(expected:
  1 | x<anything>\n
received:
  1 | x\x1f\r\n
line 1, the line, column 2:
  expected  x<anything>\n
  received  x\x1f\r\n
             ^
)"},
        // The same text but for a hole: no line differs.
        {"a \x1f\n", "a b\n", {}, 0, R"(expected:
  1 | a <anything>\n
received:
  1 | a b\n
)"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.expected);
        CAPTURE(row.received);
        const auto difference =
            describe_difference(row.expected, row.received, row.names, 0, {}, check::Language::en);
        CHECK(difference.report == row.report);
        CHECK(difference.line == row.line);
        // An absent line or an extra one is no known mistake in itself. The hint is then empty,
        // and the report ends without a hint line.
        CHECK(difference.hint.empty());
    }
}

TEST_CASE("describe_difference: the column and the caret count characters")
{
    struct Row {
        std::string expected;
        std::string received;
        // Counted from 1 in characters of the line itself, before escaping. It can differ from the
        // caret's place, which follows the line as it is shown.
        int column;
        // Columns the shown text takes up before the difference. In "a\tb" the b is column 3, and
        // the tab is shown as the two characters \t, so the caret moves 3 places. In "\xffx" the x
        // is column 2, but the escape before it is four wide, so the caret moves 4.
        std::size_t indent;
    };
    const std::vector<Row> rows = {
        {"plain 3\n", "plain 4\n", 7, 6},
        // Two bytes a character; the caret under the 3.
        {"\xc5\xa0\xc3\xad\xc5\x99ka je 3\n", "\xc5\xa0\xc3\xad\xc5\x99ka je 4\n", 10, 9},
        // e acute and e grave share their first byte: the difference is
        // the whole character.
        {"D\xc3\xa9lka\n", "D\xc3\xa8lka\n", 2, 1},
        {"a\tb\n", "a\tc\n", 3, 3},
        {"a\\b\n", "a\\c\n", 3, 3},
        {"\xffx\n", "\xffy\n", 2, 4},
        {"ab\x1f"
         "c\n",
         "abzzd\n", 3, 2},
    };
    for (const auto &row : rows) {
        CAPTURE(row.expected);
        const auto difference =
            describe_difference(row.expected, row.received, {}, 0, {}, check::Language::en);
        // Twelve spaces cover the indented English label and the gap after it; the row's indent
        // comes on top.
        const std::string marker = "            " + std::string(row.indent, ' ') + "^\n";
        CHECK(difference.report.find("line 1, column " + std::to_string(row.column) + ":\n") !=
              std::string::npos);
        CHECK(difference.report.size() >= marker.size());
        // With no hint to follow, the caret line has to be the very end of the report.
        CHECK(difference.report.substr(difference.report.size() - marker.size()) == marker);
        CHECK(difference.hint.empty());
    }
}

TEST_CASE("describe_difference: a hint for each known mistake")
{
    struct Row {
        // Serves three ends: it names the SUBCASE, it is the key into the Czech table below, and
        // it is what a failure prints. A new row needs a name of its own and a Czech entry, or at
        // throws.
        std::string name;
        std::string expected;
        std::string received;
        std::vector<std::string> names;
        int prompt_line;
        std::vector<Alternative> alternatives;
        int line;
        std::string hint;
    };
    const std::string float_hint =
        "Line 3, the area line: the second side was read as a float. b is a double, read with %lf.";
    // What a program prints for 0.005 when it reads the second side as a float: the nearest float
    // lies just below 0.005 and prints as 0.00, while the nearest double lies just above it and
    // prints as 0.01.
    const std::string float_wrong = area_output("2", "0.00", "0.00", "0.000");
    // The second alternative uses 16777217, which is 2^24 + 1 and the first whole number a float
    // cannot hold. It becomes 16777216, and the area drops from 281474993487872 to
    // 281474976710656. Some rows fit two explanations and settle which one wins: a listed
    // alternative beats the hint on decimals, and swapped sides of 0.00 and 0.01 are called
    // swapped rather than wrongly rounded.
    const std::vector<Row> rows = {
        // The alternative comes first: its numbers differ only in decimals
        // too.
        {"alternative",
         area_output("2", "0.00", "0.01", "0.000"),
         float_wrong,
         area_names,
         1,
         {{float_wrong, float_hint}},
         3,
         float_hint},
        {"second alternative",
         area_output("2", "16777216.00", "16777217.00", "281474993487872.000"),
         area_output("2", "16777216.00", "16777216.00", "281474976710656.000"),
         area_names,
         1,
         {{"nothing like it\n", "not this one"},
          {area_output("2", "16777216.00", "16777216.00", "281474976710656.000"), float_hint}},
         3,
         float_hint},
        {"missing end of line",
         rect_expected,
         "Obsah obdelnika o stranach 2 a 9 je 18\nObsah obdelnika o stranach 2 a 9 je 18",
         rect_names,
         0,
         {},
         2,
         "Line 2, the second area line has no end of line: end its format with \\n."},
        {"missing CR LF",
         "Obsah obdelnika o stranach 2 a 9 je 18\r\n",
         "Obsah obdelnika o stranach 2 a 9 je 18",
         rect_names,
         0,
         {},
         1,
         "Line 1, the first area line has no end of line: end its format with \\n."},
        {"prompt with printf",
         area_output("2", "3.00", "4.00", "12.000"),
         "Zadej strany obdelnika:Pocet uspesne nactenych polozek je 2\n"
         "Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\n",
         area_names,
         1,
         {},
         1,
         "Line 1, the prompt has no end of line: puts adds one, printf does not, so write the "
         "prompt with puts or end it with \\n."},
        {"first line not the prompt",
         area_output("2", "3.00", "4.00", "12.000"),
         "Zadej strany obdelnika:Pocet uspesne nactenych polozek je 2\n"
         "Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\n",
         area_names,
         0,
         {},
         1,
         "Line 1, the prompt has no end of line: end its format with \\n."},
        {"space for a tab",
         sizes_expected,
         sizes_output("double desetinna c.   8 Byte\n"),
         row_names,
         0,
         {},
         1,
         "Line 1, the double row: a space where a tab belongs, write \\t there."},
        {"one tab too few",
         sizes_expected,
         "double desetinna c. \t 8 Byte\n"
         "float desetinna c. \t 4 Byte\n"
         "int cela c. \t 4 Byte\n"
         "char znaky \t\t 1 Byte\n"
         "FILE soubor \t\t 216 Byte\n",
         row_names,
         0,
         {},
         3,
         "Line 3, the int row: one tab too few, the format has \\t there."},
        {"wrong decimals",
         area_output("2", "3.00", "4.00", "12.000"),
         area_output("2", "3.000000", "4.000000", "12.000000"),
         area_names,
         1,
         {},
         3,
         "Line 3, the area line: the wrong number of decimals: the sides take two (%.2f), the "
         "area three (%.3f)."},
        {"decimal comma",
         area_output("2", "3.00", "4.00", "12.000"),
         area_output("2", "3,00", "4,00", "12,000"),
         area_names,
         1,
         {},
         3,
         "Line 3, the area line: a decimal comma. printf writes numbers with a full stop: print "
         "them as they are."},
        {"sides swapped",
         area_output("2", "100.00", "-0.25", "-25.000"),
         area_output("2", "-0.25", "100.00", "-25.000"),
         area_names,
         1,
         {},
         3,
         "Line 3, the area line: the sides are swapped: pass a first, then b."},
        {"sides swapped whose decimals look wrong alone: the float and the double of 0.005",
         area_output("2", "0.00", "0.01", "0.000"),
         area_output("2", "0.01", "0.00", "0.000"),
         area_names,
         1,
         {},
         3,
         "Line 3, the area line: the sides are swapped: pass a first, then b."},
        {"sides swapped, CR LF",
         area_output("2", "3.00", "4.00", "12.000", "\r\n"),
         area_output("2", "4.00", "3.00", "12.000", "\r\n"),
         area_names,
         1,
         {},
         3,
         "Line 3, the area line: the sides are swapped: pass a first, then b."},
        {"sides swapped, no name",
         rect_expected,
         "Obsah obdelnika o stranach 2 a 9 je 18\nObsah obdelnika o stranach 9 a 2 je 18\n",
         {"the first area line"},
         0,
         {},
         2,
         "Line 2: the sides are swapped: pass a first, then b."},
        {"prompt written only for a terminal",
         area_output("2", "3.00", "4.00", "12.000"),
         "Pocet uspesne nactenych polozek je 2\nObsah obdelnika o stranach 3.00 a 4.00 je "
         "12.000\n",
         area_names,
         1,
         {},
         1,
         "The prompt is missing. Here the input is a file, not a keyboard: a program that writes "
         "the prompt only to a console (isatty) writes nothing. Write it always, with puts."},
        {"diacritics",
         area_output("2", "3.00", "4.00", "12.000"),
         "Zadej strany obd\xc3\xa9ln\xc3\xadka:\nPocet uspesne nactenych polozek je 2\nObsah "
         "obdelnika o stranach 3.00 a 4.00 je 12.000\n",
         area_names,
         1,
         {},
         1,
         "Line 1 has letters outside plain ASCII: diacritics, or text in a code page such as "
         "Windows-1250. The exercise's texts are without diacritics, such as \"Zadej strany "
         "obdelnika:\"."},
        {"system(\"pause\") on Windows",
         rect_expected,
         rect_expected + "Press any key to continue . . . ",
         rect_names,
         0,
         {},
         3,
         "system(\"pause\") waits for a key, and only Windows has it: the check cannot press "
         "one, and a program run in a console window needs no such wait. Leave it out."},
        // A Czech Windows says it in its console's code page, 852.
        {"system(\"pause\") on a Czech Windows",
         rect_expected,
         rect_expected + "Pokra\x9fujte stisknut\xa1m libovoln\x82 kl\xa0vesy...",
         rect_names,
         0,
         {},
         3,
         "system(\"pause\") waits for a key, and only Windows has it: the check cannot press "
         "one, and a program run in a console window needs no such wait. Leave it out."},
        // A full stop alone between the numbers parts them too.
        {"sides parted by a full stop",
         "Strany 3.4\n",
         "Strany 4.3\n",
         {},
         0,
         {},
         1,
         "Line 1: the sides are swapped: pass a first, then b."},
    };
    // Each hint in Czech too: what it says there, as the row's own words
    // would be put (the alternatives bring their own).
    const std::map<std::string, std::string> czech = {
        {"alternative", float_hint},
        {"second alternative", float_hint},
        {"missing end of line", "Řádek 2, the second area line nemá konec řádku: ukončete jeho "
                                "formát znakem \\n."},
        {"missing CR LF", "Řádek 1, the first area line nemá konec řádku"},
        {"prompt with printf", "Řádek 1, the prompt nemá konec řádku: puts ho přidá, printf ne, "
                               "proto výzvu vypište pomocí puts, nebo ji ukončete znakem \\n."},
        {"first line not the prompt", "Řádek 1, the prompt nemá konec řádku: ukončete jeho formát"},
        {"space for a tab",
         "Řádek 1, the double row: mezera tam, kam patří tabulátor: napište tam \\t."},
        {"one tab too few", "Řádek 3, the int row: chybí jeden tabulátor: ve formátovacím řetězci "
                            "tam patří ještě jedno \\t."},
        {"wrong decimals", "Řádek 3, the area line: špatný počet desetinných míst: strany mají dvě "
                           "(%.2f), obsah tři (%.3f)."},
        {"decimal comma", "Řádek 3, the area line: desetinná čárka."},
        {"sides swapped", "Řádek 3, the area line: strany jsou prohozené"},
        {"sides swapped whose decimals look wrong alone: the float and the double of 0.005",
         "Řádek 3, the area line: strany jsou prohozené"},
        {"sides swapped, CR LF", "Řádek 3, the area line: strany jsou prohozené"},
        {"sides swapped, no name", "Řádek 2: strany jsou prohozené"},
        {"prompt written only for a terminal", "Chybí výzva. Tady je vstupem soubor"},
        {"diacritics", "Řádek 1 má znaky mimo čisté ASCII"},
        {"sides parted by a full stop", "Řádek 1: strany jsou prohozené"},
        {"system(\"pause\") on Windows", "system(\"pause\") čeká na klávesu"},
        {"system(\"pause\") on a Czech Windows", "system(\"pause\") čeká na klávesu"},
    };
    for (const auto &row : rows) {
        // doctest runs the test case again for each SUBCASE and tells them apart by name and
        // place. In a loop the place is the same for all of them, so the names have to differ.
        SUBCASE(row.name.c_str())
        {
            const auto difference =
                describe_difference(row.expected, row.received, row.names, row.prompt_line,
                                    row.alternatives, check::Language::en);
            CHECK(difference.line == row.line);
            CHECK(difference.hint == row.hint);
            const std::string last = "hint: " + row.hint + "\n";
            // Stops here if the report is too short. The subtraction in the next line is unsigned
            // and would wrap around to a huge position, on which substr throws.
            REQUIRE(difference.report.size() > last.size());
            CHECK(difference.report.substr(difference.report.size() - last.size()) == last);

            const auto in_czech =
                describe_difference(row.expected, row.received, row.names, row.prompt_line,
                                    row.alternatives, check::Language::cs);
            CHECK(in_czech.line == row.line);
            // rfind with position 0 looks only at the start, so this asks whether the hint begins
            // with the listed words. That lets the Czech table give just the opening of a long
            // hint.
            CHECK(in_czech.hint.rfind(czech.at(row.name), 0) == 0);
            // The table may hold only a part of the hint, so the end of the report is compared
            // with the full hint just returned.
            const std::string czech_last = "nápověda: " + in_czech.hint + "\n";
            REQUIRE(in_czech.report.size() > czech_last.size());
            CHECK(in_czech.report.substr(in_czech.report.size() - czech_last.size()) == czech_last);
        }
    }
}

// A hint promises that following it puts the output right. These outputs resemble a known mistake
// but would still be wrong after its one correction, so saying nothing is the right answer.
TEST_CASE("describe_difference: no hint where one change is not enough")
{
    struct Row {
        std::string name;
        std::string expected;
        std::string received;
        std::vector<std::string> names;
        int line;
    };
    // In the second row swapping the sides back still leaves 13.000 for 12.000. In the third,
    // turning the commas into full stops still leaves six decimals. In the fourth, the tab put
    // back still leaves 4 bytes for a double instead of 8.
    const std::vector<Row> rows = {
        {"another count", area_output("2", "3.00", "4.00", "12.000"),
         area_output("1", "3.00", "4.00", "12.000"), area_names, 2},
        {"sides swapped and another area", area_output("2", "3.00", "4.00", "12.000"),
         area_output("2", "4.00", "3.00", "13.000"), area_names, 3},
        {"decimal comma and other decimals", area_output("2", "3.00", "4.00", "12.000"),
         area_output("2", "3,000000", "4,000000", "12,000000"), area_names, 3},
        {"space for a tab and another size", sizes_expected,
         sizes_output("double desetinna c.   4 Byte\n"), row_names, 1},
        {"no end of line and another line after", rect_expected,
         "Obsah obdelnika o stranach 2 a 9 je 18Obsah obdelnika o stranach 2 a 9 je 19\n",
         rect_names, 1},
        {"an alternative that is not it", area_output("2", "0.00", "0.01", "0.000"),
         area_output("2", "0.00", "0.01", "1.000"), area_names, 3},
    };
    // Given to every row, so it also shows that an alternative has to fit the output as a whole:
    // the last row has its first side right and still does not get this hint.
    const std::vector<Alternative> alternatives = {
        {area_output("2", "0.00", "0.00", "0.000"), "Line 3, the area line: read as a float."}};
    for (const auto &row : rows) {
        SUBCASE(row.name.c_str())
        {
            const auto difference = describe_difference(row.expected, row.received, row.names, 1,
                                                        alternatives, check::Language::en);
            CHECK(difference.line == row.line);
            CHECK(difference.hint.empty());
            CHECK(difference.report.find("hint:") == std::string::npos);
        }
    }
}

TEST_CASE("whole_utf8_prefix keeps back only a letter cut in two")
{
    struct Row {
        std::string text;
        // A number of bytes, not letters: "Novák" has five letters and gives 6, as á takes two
        // bytes.
        std::size_t whole;
    };
    // Bytes are held back only when more input could still complete them. A lone first byte waits
    // for the rest of its letter, so "Nov\xc3" gives 3. Bytes that can never become a letter, such
    // as \xff or a run of \x80, count as whole; held back, they would wait for an ending that
    // cannot come.
    const std::vector<Row> rows = {
        {"", 0},
        {"Novák", 6},
        {"Nov\xc3", 3},              // á's first byte
        {"\xe2\x80", 0},             // two of …'s three bytes
        {"a\xe2\x80\xa6", 4},        // … whole
        {"\xf0\x9f\x98", 0},         // three of an emoji's four
        {"\xf0\x9f\x98\x80", 4},     // the emoji whole
        {"\x80\x80\x80\x80\x80", 5}, // no sequence's start: left to the conversion
        {"a\xff", 2},                // no UTF-8 byte at all
    };
    for (const auto &row : rows) {
        // Shown through visible, because the raw text holds broken sequences that would garble the
        // failure message.
        CAPTURE(visible(row.text));
        CHECK(check::whole_utf8_prefix(row.text) == row.whole);
    }
}

TEST_CASE("cmd's pause in each code page a Czech Windows writes it in gets the pause hint")
{
    // "Pokračujte stisknutím libovolné klávesy..." as cmd writes it into a
    // pipe: in the console's code page, 852 on a Czech Windows, 437 where
    // a learner set the US one (which has no č: a ? or a c for it), 1250
    // where cmd has no console of its own, 65001 after chcp 65001.
    const struct {
        std::string code_page;
        // The Czech rows agree only in plain pieces such as "ujte stisknut". The letter before it
        // is one byte in 852 and 1250, two in UTF-8, and ? or c in 437, and the ending is three
        // full stops, an ellipsis of one or three bytes, or a question mark. The phrase can
        // therefore not be recognised by comparing it with one fixed string.
        std::string pause;
    } pauses[] = {
        {"English", "Press any key to continue . . . "},
        {"852", "Pokra\x9fujte stisknut\xa1m libovoln\x82 kl\xa0vesy..."},
        {"1250", "Pokra\xe8ujte stisknut\xedm libovoln\xe9 kl\xe1vesy..."},
        {"UTF-8", "Pokra\xc4\x8dujte stisknut\xc3\xadm libovoln\xc3\xa9 kl\xc3\xa1vesy..."},
        {"437, ? for what it lacks", "Pokra?ujte stisknut\xa1m libovoln\x82 kl\xa0vesy..."},
        {"437, the nearest letters", "Pokracujte stisknutim libovolne klavesy..."},
        // Windows' own words end with an ellipsis, where the code page has one.
        {"1250, its ellipsis", "Pokra\xe8ujte stisknut\xedm libovoln\xe9 kl\xe1vesy\x85"},
        {"UTF-8, its ellipsis",
         "Pokra\xc4\x8dujte stisknut\xc3\xadm libovoln\xc3\xa9 kl\xc3\xa1vesy\xe2\x80\xa6"},
        {"852, ? for the ellipsis it lacks",
         "Pokra\x9fujte stisknut\xa1m libovoln\x82 kl\xa0vesy?"},
    };
    // Ends its lines with CR LF, so the pause phrase has to be found next to Windows line ends
    // too.
    const std::string expected = area_output("2", "3.00", "4.00", "12.000", "\r\n");
    for (const auto &pause : pauses) {
        // After the output, with or without the line end cmd gives it; or
        // before it, where the program's output was still in its buffer.
        for (const std::string &received :
             {expected + pause.pause, expected + pause.pause + "\r\n", pause.pause + expected,
              pause.pause + "\r\n" + expected}) {
            CAPTURE(pause.code_page);
            CAPTURE(check::visible(received));
            for (const auto language : {check::Language::en, check::Language::cs}) {
                const auto difference =
                    describe_difference(expected, received, area_names, 1, {}, language);
                // The expected hint is rendered from the id "pause" with empty words, so this
                // checks which hint was chosen and not how it is worded. It also shows that the
                // hint leans on neither the line names nor the exercise's own hints, although the
                // comparison was given both.
                CHECK(difference.hint == check::hint_text({"pause", 0, ""}, {}, language));
            }
        }
    }
}

TEST_CASE("a long line breaks where a phrase ends, not inside quotes, a number or after a "
          "one-letter word")
{
    struct Row {
        std::string_view name;
        std::string text;
        // Counted in characters and without the line end. The indent of a continued line counts
        // towards it: "  65 536 bytes" fills a width of 14 exactly.
        std::size_t widest;
        std::string wrapped;
    };
    // A continued line is indented two places more than the line it belongs to. The last space
    // that fits is the usual break, but a late colon beats it: with a width of 50, "at all: end
    // main" would fit in 47 characters, yet the break comes after the colon at 38. In the row with
    // "v 12" the space after v would fit at 21 of 22, but it is passed over for the one before. If
    // only a bad space is left it is used after all, and a text with no space stays too long
    // rather than being cut.
    const std::vector<Row> rows = {
        {"short enough", "one two three\n", 20, "one two three\n"},
        {"at the last space", "aaaa bbbb cccc dddd\n", 12, "aaaa bbbb\n  cccc dddd\n"},
        {"indented under its line", "  aaaa bbbb cccc\n", 12, "  aaaa bbbb\n    cccc\n"},
        {"after a colon late in the line",
         "the program needs no such wait at all: end main with return 0.\n", 50,
         "the program needs no such wait at all:\n  end main with return 0.\n"},
        {"a colon too early is no better", "a: bbbb cccc dddd eeee ffff gggg\n", 20,
         "a: bbbb cccc dddd\n  eeee ffff gggg\n"},
        {"not inside quotes", "write \"Zadej strany obdelnika:\"\n", 28,
         "write\n  \"Zadej strany obdelnika:\"\n"},
        {"not inside Czech quotes", "případ „obě strany na jednom řádku“\n", 31,
         "případ\n  „obě strany na jednom řádku“\n"},
        {"not inside a shell's quotes", "try printf '3 4\\n' | ./rect\n", 15,
         "try printf\n  '3 4\\n' |\n  ./rect\n"},
        {"an apostrophe opens no quote", "the compiler's first errors here\n", 16,
         "the compiler's\n  first errors\n  here\n"},
        {"not inside a number", "it wrote 65 536 bytes\n", 14, "it wrote\n  65 536 bytes\n"},
        {"not after a one-letter word", "stejný rozdíl ještě v 12 případech\n", 22,
         "stejný rozdíl ještě\n  v 12 případech\n"},
        {"no better space: the last", "\"aaaa bbbb cccc dddd\"\n", 12,
         "\"aaaa bbbb\n  cccc dddd\"\n"},
        {"no space at all", "aaaaaaaaaaaaaaaa\n", 8, "aaaaaaaaaaaaaaaa\n"},
        {"counted in characters, not bytes", "čččč řřřř šššš\n", 10, "čččč řřřř\n  šššš\n"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.name);
        CHECK(check::wrapped(row.text, row.widest) == row.wrapped);
    }
}
