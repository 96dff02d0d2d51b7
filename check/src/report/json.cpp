/*
 * Writes the whole report as one JSON text, appended piece by piece to a single Writer.
 * report_json walks the learners, their programs, the cases and the findings, and hands that
 * Writer down to a helper for each level. The Writer knows only whether a comma is due, not what
 * is open, so the helpers must pair their brackets and follow each key with one value. Some
 * helpers write a whole object; hint_json and difference_json add members to the one their caller
 * has open. Many members are written only where they apply, so a reader must allow for their
 * absence.
 */
#include "report/json.hpp"

#include "base/text.hpp"
#include "model/verdicts.hpp"
#include "report/score.hpp"
#include "report/words.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace check {
namespace {

// JSON written as it goes, without a tree of values first: a class's
// report is large, and its checks are what take the time.
class Writer {
  public:
    Writer &open(char bracket)
    {
        // The comma belongs before the bracket, as this value may follow another; after it the
        // first member needs none.
        separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    Writer &close(char bracket)
    {
        out_ += bracket;
        // The value just closed counts as written, even an empty one, so what follows it gets a
        // comma.
        first_ = false;
        return *this;
    }
    // A key of the object open; its value follows.
    Writer &key(std::string_view name)
    {
        separate();
        quoted(name);
        out_ += ':';
        // The value after the colon must not get a comma, and writing it clears the flag again.
        // For {"a":1,"b":2}: the brace sets it, "a" goes without a comma and sets it, 1 goes
        // without and clears it, and "b" then gets its comma.
        first_ = true;
        return *this;
    }
    Writer &text(std::string_view value)
    {
        separate();
        quoted(value);
        return *this;
    }
    // The two overloads take exactly std::int64_t or double. A plain int or an unsigned 64-bit
    // count would convert equally well to both and not compile, hence the conversions at the
    // calls.
    Writer &number(std::int64_t value)
    {
        separate();
        out_ += std::to_string(value);
        return *this;
    }
    Writer &number(double value)
    {
        separate();
        // JSON has no NaN or infinity, and the key already written needs some value.
        if (!std::isfinite(value)) {
            out_ += "null";
            return *this;
        }
        char digits[32];
        // std::to_chars writes the shortest digits that read back as the same double, whatever the
        // locale: 0.1 as 0.1 and 3.0 as 3. The longest such text has 24 characters, so 32 are
        // enough and the error code needs no look.
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, written.ptr);
        return *this;
    }
    Writer &flag(bool value)
    {
        separate();
        out_ += value ? "true" : "false";
        return *this;
    }
    Writer &texts(const std::vector<std::string> &values)
    {
        open('[');
        for (const auto &value : values) {
            text(value);
        }
        return close(']');
    }
    // Returns a copy and does not check that every bracket was closed; that is the caller's part.
    [[nodiscard]] std::string done() const { return out_ + "\n"; }

  private:
    void separate()
    {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
    }
    // A string: the learner's bytes as they are where they are valid UTF-8
    // and nothing a terminal acts on; each byte that is not valid UTF-8 as
    // the four characters \xNN, as the check shows them elsewhere; and the
    // controls, DEL, C1 and the marks that reorder text as \u escapes, so
    // that the file shown as it is shows only text.
    void quoted(std::string_view raw)
    {
        out_ += '"';
        for (std::size_t at = 0; at < raw.size();) {
            const auto byte = static_cast<unsigned char>(raw[at]);
            // The common case, printable ASCII, is copied without decoding. The quote and the
            // backslash are left to the branches below, which escape them.
            if (byte >= 0x20U && byte < 0x7FU && byte != '"' && byte != '\\') {
                out_ += raw[at];
                ++at;
                continue;
            }
            const Char c = decode(raw, at);
            if (c.length == 0) {
                // This puts two backslashes and an x into the file, because JSON needs the
                // backslash itself escaped. The byte 0xFF is written as \\xff and a reader gets
                // the four characters \xff.
                out_ += "\\\\x";
                constexpr char hex[] = "0123456789abcdef";
                out_ += hex[byte >> 4U];
                out_ += hex[byte & 0xFU];
                // The decoded length is 0 here, so the step has to be one byte by hand; adding the
                // length would loop for ever.
                ++at;
            }
            else if (c.code == '"' || c.code == '\\') {
                out_ += '\\';
                out_ += static_cast<char>(c.code);
                ++at;
            }
            else if (c.code == '\n') {
                out_ += "\\n";
                ++at;
            }
            else if (c.code == '\t') {
                out_ += "\\t";
                ++at;
            }
            else if (c.code == '\r') {
                out_ += "\\r";
                ++at;
            }
            else if (is_control(c.code)) {
                char escape[8];
                (void)std::snprintf(escape, sizeof escape, "\\u%04x",
                                    static_cast<unsigned>(c.code));
                out_ += escape;
                at += c.length;
            }
            else {
                // A valid character beyond ASCII is copied as its whole sequence, not escaped.
                out_.append(raw.substr(at, c.length));
                at += c.length;
            }
        }
        out_ += '"';
    }

    std::string out_;
    // True where the next thing written needs no comma before it: at the start, after an opening
    // bracket and after a key.
    bool first_ = true;
};

// Adds a "hint" member to the finding's open object. The id is always there; a line of 0 and an
// empty text mean there is none, and are left out.
void hint_json(Writer &w, const Hint &hint)
{
    w.key("hint").open('{').key("id").text(hint.id);
    if (hint.line > 0) {
        w.key("line").number(std::int64_t{hint.line});
    }
    if (!hint.text.empty()) {
        w.key("text").text(hint.text);
    }
    w.close('}');
}

// Brings a count to the type that Writer::number takes for whole numbers.
std::int64_t bytes(std::uint64_t count) { return static_cast<std::int64_t>(count); }

// Opens no object of its own: the members land beside "fact" in the finding that finding_json has
// open.
void difference_json(Writer &w, const TextDifference &d)
{
    w.key("line").number(std::int64_t{d.line});
    w.key("column").number(std::int64_t{d.column});
    w.key("expected").texts(d.expected);
    w.key("received").texts(d.received);
    w.key("received_bytes").number(bytes(d.received_bytes));
    if (!d.received_cut.empty()) {
        w.key("received_cut").open('[');
        for (const auto cut : d.received_cut) {
            w.number(bytes(cut));
        }
        w.close(']');
    }
}

// A finding with the values its kind has, each under the name of what it is.
void finding_json(Writer &w, const Finding &f)
{
    w.open('{').key("fact").text(fact_name(f.fact));
    // The table of facts tells which fields of the finding hold something. `number` serves several
    // kinds, as a signal, an exit code or a limit, so its key has to come from the kind. A new
    // kind needs a case here, or its values are missing from the file.
    switch (row_of(f.fact).carries) {
    case Carries::flood:
        w.key("limit_bytes").number(f.number).key("stream").text(f.text);
        break;
    case Carries::seconds:
        w.key("limit_seconds").number(f.seconds);
        break;
    case Carries::signal:
        w.key("signal").number(f.number);
        break;
    case Carries::code:
        w.key("code").number(f.number);
        break;
    case Carries::status:
        w.key("status").number(f.number);
        break;
    case Carries::bytes:
        w.key("limit_bytes").number(f.number);
        break;
    case Carries::count:
        w.key("limit").number(f.number);
        break;
    case Carries::text:
    case Carries::library:
        w.key("text").text(f.text);
        break;
    case Carries::expected:
        w.key("expected").text(f.expected);
        break;
    case Carries::stderr_differs:
        w.key("expected").text(f.expected).key("received").text(f.received);
        w.key("received_bytes").number(bytes(f.received_bytes));
        break;
    case Carries::stderr_received:
        w.key("received").text(f.received);
        w.key("received_bytes").number(bytes(f.received_bytes));
        break;
    case Carries::difference:
        difference_json(w, f.difference);
        // Lines count from 1, so 0 means that the call behind the output is not known.
        if (f.source.line > 0) {
            w.key("source").open('{').key("file").text(f.source.file);
            w.key("line").number(std::int64_t{f.source.line}).key("call").text(f.source.call);
            w.close('}');
        }
        break;
    case Carries::nothing:
        break;
    }
    if (!f.hint.id.empty()) {
        hint_json(w, f.hint);
    }
    w.close('}');
}

void case_json(Writer &w, const CaseOutcome &c)
{
    w.open('{').key("name").text(c.name).key("verdict").text(verdict_name(c.verdict));
    // This branch closes the object and returns, so that the input, the time, the command and the
    // title of an instructor's case never reach the file.
    if (c.instructor) {
        // As the model keeps it, whatever it was given: no time, and of
        // its findings only the one its words name.
        const CaseOutcome kept = instructor_kept(c);
        w.key("instructor").flag(true).key("findings").open('[');
        for (const auto &f : kept.findings) {
            w.open('{').key("fact").text(fact_name(f.fact));
            // Only the line of the difference is told. The column and the expected and received
            // texts would give away the case.
            if (f.fact == Fact::stdout_differs) {
                w.key("line").number(std::int64_t{f.difference.line});
            }
            w.close('}');
        }
        w.close(']').close('}');
        return;
    }
    w.key("seconds").number(c.seconds);
    // A case that is no failure has only its name, verdict and seconds, and a title if it was
    // given one.
    if (is_failure(c.verdict)) {
        w.key("input").text(c.input);
        w.key("input_bytes").number(static_cast<std::int64_t>(c.input_bytes));
        w.key("findings").open('[');
        for (const auto &f : c.findings) {
            finding_json(w, f);
        }
        w.close(']');
        if (!c.command.empty()) {
            w.key("command").text(c.command);
        }
    }
    // Last, so that the facts before it read as they did without it.
    if (!c.title.en.empty()) {
        w.key("title").open('{').key("en").text(c.title.en).key("cs").text(c.title.cs).close('}');
    }
    w.close('}');
}

// These words are part of the format that other programs read, so they must stay as they are even
// if an enumerator is renamed.
const char *refusal_name(Refusal why)
{
    switch (why) {
    case Refusal::link_outside:
        return "link_outside";
    case Refusal::broken_link:
        return "broken_link";
    case Refusal::link_to_folder:
        return "link_to_folder";
    case Refusal::hard_link:
        return "hard_link";
    case Refusal::not_a_file:
        return "not_a_file";
    case Refusal::too_large:
        return "too_large";
    case Refusal::unreadable:
        return "unreadable";
    case Refusal::too_deep:
        return "too_deep";
    case Refusal::too_many:
        return "too_many";
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new one lacks its case.
    return "unreadable";
}

void refused_json(Writer &w, const Refused &refused)
{
    w.open('{').key("file").text(refused.file).key("why").text(refusal_name(refused.why));
    // A limit of 0 means that no limit goes with this reason, so the key is left out.
    if (refused.most > 0) {
        w.key("most").number(static_cast<std::int64_t>(refused.most));
    }
    w.close('}');
}

// Points as a pair, what was earned of the most there was, to two
// decimals as the other reports show them.
void points_json(Writer &w, const Points &points)
{
    // 0.6666 times 100 rounds to 67 and gives 0.67, which Writer::number then writes as just those
    // digits. A value that is not finite stays so and becomes null.
    const auto hundredths = [](double value) { return std::round(value * 100) / 100; };
    w.open('{').key("earned").number(hundredths(points.earned));
    w.key("most").number(hundredths(points.most)).close('}');
}

// What follows the verdict depends on `handed`: errors for what did not build, the names found for
// what was not handed in, the reason for what was refused, and cases only for what ran.
void program_json(Writer &w, const ProgramOutcome &p, const Report &report)
{
    w.open('{').key("name").text(p.program).key("verdict").text(program_verdict(p));
    if (points_asked(report)) {
        w.key("points");
        points_json(w, program_points(p, report));
    }
    // Asked only of a program that ran, so one with no cases to fail because it never started is
    // not told as passed.
    w.key("passed").flag(p.handed == Handed::ran && passed(p));
    w.key("advice").texts(p.advice);
    if (p.handed == Handed::did_not_build || p.handed == Handed::no_compiler ||
        p.handed == Handed::not_a_program) {
        w.key("build_errors").text(p.build_errors);
    }
    if (p.handed == Handed::not_handed_in && p.held) {
        // What was there instead: the program's folder, or "" for the hand-in.
        w.key("held").open('{').key("folder").text(p.held->folder);
        w.key("names").texts(p.held->names);
        w.key("more").number(static_cast<std::int64_t>(p.held->more)).close('}');
    }
    // What the compiler's messages say, by id and where; their words are
    // the feedback's.
    w.key("build_hints").open('[');
    for (const auto &hint : p.build_hints) {
        w.open('{').key("id").text(hint.id).key("file").text(hint.file);
        w.key("line").number(static_cast<std::int64_t>(hint.line));
        // What the hint's words name: a name, a line, what to write instead.
        if (!hint.name.empty()) {
            w.key("name").text(hint.name);
        }
        if (!hint.other.empty()) {
            w.key("other").text(hint.other);
        }
        w.close('}');
    }
    w.close(']');
    if (p.handed == Handed::refused) {
        w.key("refused");
        refused_json(w, p.refused);
    }
    if (!p.runtime.first.empty()) {
        w.key("runtime").open('{').key("library").text(p.runtime.first);
        w.key("machine").text(p.runtime.second).close('}');
    }
    // Present only when true; a reader takes its absence as false.
    if (p.own_scanf) {
        w.key("own_scanf").flag(true);
    }
    if (p.handed == Handed::ran) {
        // Counted in a pass of its own, because the count and the first failure stand before the
        // cases and the text is written in order, with no going back.
        std::int64_t failed = 0;
        for (const auto &c : p.cases) {
            failed += is_failure(c.verdict) ? 1 : 0;
        }
        w.key("cases_failed").number(failed);
        // Without a failure there is no first one to name, so the key is left out.
        if (failed > 0) {
            w.key("first_failed").text(first_failed_case(p));
        }
        w.key("cases").open('[');
        for (const auto &c : p.cases) {
            case_json(w, c);
        }
        w.close(']');
    }
    w.close('}');
}

} // namespace

std::string report_json(const Report &report)
{
    // The version first, then what it is about.
    Writer w;
    w.open('{').key("version").number(std::int64_t{1});
    w.key("language").text(report.language == Language::cs ? "cs" : "en");
    w.key("target").text(report.target);
    w.key("learners").open('[');
    for (const auto &learner : report.learners) {
        w.open('{').key("name").text(learner.name);
        // Where no points are asked for, neither of the two keys appears, rather than zeros that
        // would look like a result.
        if (points_asked(report)) {
            w.key("points");
            points_json(w, learner_points(learner, report));
            // The instructor's share is a value of its own that may be absent, and then has no
            // key.
            if (const auto instructor = instructor_points(learner, report)) {
                w.key("instructor_points");
                points_json(w, *instructor);
            }
        }
        w.key("programs").open('[');
        for (const auto &p : learner.programs) {
            program_json(w, p, report);
        }
        // A learner's "refused" is an array, also when empty; a program's "refused" is a single
        // object that is there only if the program was refused.
        w.close(']').key("refused").open('[');
        for (const auto &r : learner.refused) {
            refused_json(w, r);
        }
        w.close(']').close('}');
    }
    // Closes the learners and adds the folders that were passed over, at the top level because
    // they belong to no learner.
    w.close(']').key("skipped").open('[');
    for (const auto &folder : report.skipped) {
        w.open('{').key("name").text(folder.name);
        w.key("why").text(folder.why == Skip::hidden ? "hidden" : "link_to_folder");
        w.close('}');
    }
    w.close(']').close('}');
    return w.done();
}

} // namespace check
