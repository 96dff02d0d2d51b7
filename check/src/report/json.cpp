#include "json.hpp"

#include "report.hpp"
#include "text.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace check {
namespace {

// Its keys in the order written: the version first, then what it is about.
using json = nlohmann::ordered_json;

// A learner's bytes as JSON text: valid UTF-8 as it is, and each byte that
// is not as the four characters \xNN, as the check shows them elsewhere.
std::string text(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        const std::size_t length = utf8_length(raw, at);
        if (length == 0) {
            append_byte_escape(out, static_cast<unsigned char>(raw[at]));
            ++at;
        }
        else {
            out.append(raw.substr(at, length));
            at += length;
        }
    }
    return out;
}

json lines(const std::vector<std::string> &each)
{
    json list = json::array();
    for (const auto &line : each) {
        list.push_back(text(line));
    }
    return list;
}

json hint_json(const Hint &hint)
{
    json h = {{"id", hint.id}};
    if (hint.line > 0) {
        h["line"] = hint.line;
    }
    if (!hint.text.empty()) {
        h["text"] = text(hint.text);
    }
    return h;
}

// A finding with the values its kind has, each under the name of what it is.
json finding_json(const Finding &f)
{
    json j = {{"fact", fact_name(f.fact)}};
    switch (f.fact) {
    case Fact::flooded:
        j["limit_bytes"] = f.number;
        j["stream"] = f.text;
        break;
    case Fact::waited_with_input_open:
    case Fact::did_not_end:
    case Fact::used_cpu:
        j["limit_seconds"] = f.seconds;
        break;
    case Fact::signal:
        j["signal"] = f.number;
        break;
    case Fact::exception:
        j["code"] = f.number;
        break;
    case Fact::status_not_zero:
        j["status"] = f.number;
        break;
    case Fact::memory:
    case Fact::scratch_bytes:
    case Fact::shm_bytes:
        j["limit_bytes"] = f.number;
        break;
    case Fact::processes:
    case Fact::open_files:
    case Fact::scratch_files:
        j["limit"] = f.number;
        break;
    case Fact::not_started:
    case Fact::wine_crash:
    case Fact::memcheck_report:
        j["text"] = text(f.text);
        break;
    case Fact::prompt_not_written:
        j["expected"] = f.expected;
        break;
    case Fact::stderr_differs:
        j["expected"] = f.expected;
        j["received"] = text(f.received);
        break;
    case Fact::stderr_not_empty:
        j["received"] = text(f.received);
        break;
    case Fact::stdout_differs:
        j["line"] = f.difference.line;
        j["column"] = f.difference.column;
        j["expected"] = f.difference.expected;
        j["received"] = lines(f.difference.received);
        break;
    case Fact::ended_sandbox:
    case Fact::memcheck_error:
    case Fact::status_nonzero_expected:
        break;
    }
    if (!f.hint.id.empty()) {
        j["hint"] = hint_json(f.hint);
    }
    return j;
}

json case_json(const CaseOutcome &c)
{
    json j = {{"name", c.name}, {"verdict", verdict_name(c.verdict)}, {"seconds", c.seconds}};
    if (c.instructor) {
        // Its facts without their texts, as the check keeps them.
        j["instructor"] = true;
        json findings = json::array();
        for (const auto &f : c.findings) {
            json fact = {{"fact", fact_name(f.fact)}};
            if (f.fact == Fact::stdout_differs) {
                fact["line"] = f.difference.line;
            }
            if (!f.hint.id.empty()) {
                fact["hint"] = {{"id", f.hint.id}};
            }
            findings.push_back(fact);
        }
        j["findings"] = findings;
        return j;
    }
    if (c.verdict != Verdict::passed && c.verdict != Verdict::not_run) {
        j["input"] = text(c.input);
        j["input_bytes"] = c.input_bytes;
        json findings = json::array();
        for (const auto &f : c.findings) {
            findings.push_back(finding_json(f));
        }
        j["findings"] = findings;
        if (!c.command.empty()) {
            j["command"] = text(c.command);
        }
    }
    return j;
}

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
    return "unreadable";
}

json refused_json(const Refused &refused)
{
    json j = {{"file", text(refused.file)}, {"why", refusal_name(refused.why)}};
    if (refused.most > 0) {
        j["most"] = refused.most;
    }
    return j;
}

json program_json(const ProgramOutcome &p)
{
    json j = {{"name", p.program},
              {"verdict", program_verdict(p)},
              {"passed", p.handed == Handed::ran && passed(p)},
              {"advice", p.advice}};
    if (p.handed == Handed::did_not_build || p.handed == Handed::not_a_program) {
        j["build_errors"] = text(p.build_errors);
    }
    if (p.handed == Handed::refused) {
        j["refused"] = refused_json(p.refused);
    }
    if (p.handed == Handed::ran) {
        std::size_t failed = 0;
        json cases = json::array();
        for (const auto &c : p.cases) {
            failed += c.verdict != Verdict::passed && c.verdict != Verdict::not_run ? 1U : 0U;
            cases.push_back(case_json(c));
        }
        j["cases_failed"] = failed;
        j["cases"] = cases;
    }
    return j;
}

// JSON escapes only C0; what else a terminal acts on (DEL, C1, the marks
// that reorder text) is escaped too, so that the file shown as it is shows
// only text. Outside strings there is none of it.
std::string without_raw_controls(const std::string &dumped)
{
    std::string out;
    out.reserve(dumped.size());
    for (std::size_t at = 0; at < dumped.size();) {
        const Char c = decode(dumped, at);
        if (c.length > 0 && c.code >= 0x7FU && is_control(c.code)) {
            char escape[8];
            (void)std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c.code));
            out += escape;
            at += c.length;
        }
        else {
            const std::size_t length = c.length == 0 ? 1 : c.length;
            out.append(dumped, at, length);
            at += length;
        }
    }
    return out;
}

} // namespace

std::string report_json(const Report &report)
{
    json learners = json::array();
    for (const auto &learner : report.learners) {
        json programs = json::array();
        for (const auto &p : learner.programs) {
            programs.push_back(program_json(p));
        }
        json refused = json::array();
        for (const auto &r : learner.refused) {
            refused.push_back(refused_json(r));
        }
        learners.push_back(
            {{"name", text(learner.name)}, {"programs", programs}, {"refused", refused}});
    }
    json skipped = json::array();
    for (const auto &folder : report.skipped) {
        skipped.push_back({{"name", text(folder.name)},
                           {"why", folder.why == Skip::hidden ? "hidden" : "link_to_folder"}});
    }
    const json model = {{"version", 1},
                        {"language", report.language == Language::cs ? "cs" : "en"},
                        {"target", report.target},
                        {"learners", learners},
                        {"skipped", skipped}};
    return without_raw_controls(model.dump(2)) + "\n";
}

} // namespace check
