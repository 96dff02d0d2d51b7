/*
 * Runs a batch of programs one after another, either directly or through a runner started inside a
 * sandbox. For the second way, run_batch_inside sends the batch as JSON on the runner's input and
 * parses the results from its output; read_batch, run_batch and write_results are the matching
 * steps for the other end. Each writer and its reader share one format, with no version in it, so
 * a field must change in both together. Results keep the order of the runs, but there may be fewer
 * of them than runs.
 */
#include "runs.hpp"

#include "files.hpp"

#include <nlohmann/json.hpp>

#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace check {
namespace fs = std::filesystem;
namespace {

using json = nlohmann::json;

// Picks the ends after which a batch with a lead gives up. A program that exits, even with a
// status other than 0, is not among them, so the runs after it still take place.
bool stops_the_rest(const RunResult &r)
{
    return r.end == End::not_started || r.end == End::timed_out || r.end == End::flooded ||
           r.end == End::cpu_time;
}

// Binary data in JSON: two hex digits a byte.
std::string to_hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Plain char may be signed: without the cast, a byte from 0x80 up could turn negative and
        // index before the start of digits.
        const auto b = static_cast<unsigned char>(c);
        hex.push_back(digits[b >> 4U]);
        hex.push_back(digits[b & 15U]);
    }
    return hex;
}

// Undoes to_hex and expects just what it writes: lowercase digits, two a byte. Nothing is checked,
// and a last digit without a partner is dropped.
std::string from_hex(const std::string &hex)
{
    // Digits sort before letters in ASCII, so one comparison tells them apart. For "4f" the values
    // are 4 and 15, and 4 << 4 | 15 gives 79, the byte 0x4f.
    auto value = [](char c) { return static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10); };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>((value(hex[i]) << 4U) | value(hex[i + 1])));
    }
    return bytes;
}

} // namespace

std::vector<RunResult> run_batch(const Batch &batch)
{
    std::vector<RunResult> results;
    // An empty argv means there is nothing to run first. The result is not looked at: the runs go
    // ahead whatever became of this command.
    if (!batch.before.argv.empty()) {
        run_process(batch.before);
    }
    for (const auto &run : batch.runs) {
        // Emptied rather than made anew: in the sandbox it is a mount point.
        std::error_code error;
        fs::create_directories(run.launch.work_dir, error);
        // The folder is opened even where the run is not fresh, so one that cannot be read is
        // noticed below in both cases. A failed open gives the end iterator, which ends the loop
        // at once and leaves the reason in error.
        for (auto entry = fs::directory_iterator(run.launch.work_dir, error);
             run.fresh && entry != fs::directory_iterator(); entry.increment(error)) {
            fs::remove_all(entry->path(), error);
        }
        // A run that is not fresh finds the folder as the run before left it, its owner included.
        if (run.launch.box_user != 0 && run.fresh) {
            give_to(run.launch.work_dir, run.launch.box_user);
        }
        // A run without its folder still gets a result, so that the results stay in step with the
        // runs.
        if (error) {
            RunResult r;
            r.end = End::not_started;
            r.why_not_started = "no scratch folder: " + error.message();
            results.push_back(r);
        }
        else if (!run.input_file.empty()) {
            // The batch is const, so the input goes into a copy. The file is read only when its
            // run is due: the request carries its path, not its content, and the path must be
            // readable where this code runs.
            Launch launch = run.launch;
            launch.input = read_file(run.input_file);
            results.push_back(run_process(launch));
        }
        else {
            results.push_back(run_process(run.launch));
        }
        // Only the first result can end the batch early, a folder that failed included. The caller
        // then gets a single result, however many runs there were.
        if (batch.lead && results.size() == 1 && stops_the_rest(results.front())) {
            break;
        }
    }
    return results;
}

std::vector<RunResult> run_batch_inside(const std::vector<std::string> &sandbox,
                                        const std::string &runner, const Batch &batch,
                                        const std::vector<std::string> &environment)
{
    Launch inner;
    inner.argv = sandbox;
    // The sandbox's words come first and the command they run follows; with no words, the runner
    // itself is what starts.
    inner.argv.push_back(runner);
    inner.argv.emplace_back("--run-batch");
    std::ostringstream request;
    write_batch(request, batch);
    inner.input = request.str();
    inner.environment = environment;
    // The outer limits must exceed the sum of the inner ones, or the whole batch would be cut off
    // before a single run reaches its own limit. With 180 seconds for before and two runs of 5
    // seconds that wait for nothing, the total is 10 + 180 + 2 * 6 = 202.
    double total = 10 + batch.before.limits.wall_seconds;
    std::uint64_t output = 1U << 20U;
    for (const auto &run : batch.runs) {
        total += run.launch.limits.wall_seconds + run.launch.wait_seconds + 1;
        // Twice the run's limit leaves room for both its output and its errors, and 4096 for the
        // line of JSON ahead of them.
        output += 2 * run.launch.limits.output_bytes + 4096;
    }
    inner.limits.wall_seconds = total;
    inner.limits.output_bytes = output;
    const auto ran = run_process(inner);
    std::vector<RunResult> results;
    try {
        results = read_results(ran.out);
    }
    catch (const std::exception &) {
        // One broken result discards them all, those read whole before it too.
        results.clear();
    }
    // Results that were read whole count even where the runner then ended badly. Its failure is
    // reported only when there are none, as one not_started result with the first line of its
    // errors.
    if (results.empty() && (ran.end != End::exited || ran.status != 0)) {
        RunResult r;
        r.end = End::not_started;
        r.why_not_started =
            "the sandbox failed: " + ran.why_not_started + ran.err.substr(0, ran.err.find('\n'));
        results.push_back(r);
    }
    return results;
}

void write_batch(std::ostream &out, const Batch &batch)
{
    json runs = json::array();
    for (const auto &run : batch.runs) {
        const auto &s = run.launch;
        runs.push_back({{"argv", s.argv},
                        {"input_file", run.input_file},
                        {"fresh", run.fresh},
                        {"input", to_hex(s.input)},
                        {"stdin", static_cast<int>(s.stdin_mode)},
                        {"stdout", static_cast<int>(s.stdout_mode)},
                        {"wait_for", to_hex(s.wait_for)},
                        {"wait_seconds", s.wait_seconds},
                        {"work_dir", s.work_dir},
                        {"environment", s.environment},
                        {"wall_seconds", s.limits.wall_seconds},
                        {"cpu_seconds", s.limits.cpu_seconds},
                        {"output_bytes", s.limits.output_bytes},
                        {"memory_bytes", s.limits.memory_bytes},
                        {"file_bytes", s.limits.file_bytes},
                        {"open_files", s.limits.open_files},
                        {"processes", s.limits.processes},
                        {"box_user", s.box_user},
                        {"box_user_shared", s.box_user_shared}});
    }
    const auto &b = batch.before;
    // Only these four fields of before travel. Others set by the caller are lost on the way, apart
    // from the two that read_batch sets itself.
    const json before{{"argv", b.argv},
                      {"environment", b.environment},
                      {"box_user", b.box_user},
                      {"wall_seconds", b.limits.wall_seconds}};
    out << json{{"lead", batch.lead}, {"before", before}, {"runs", runs}}.dump();
}

Batch read_batch(std::istream &in)
{
    // Malformed JSON, a missing key or a value of the wrong type throws here or below; no part of
    // a batch is returned.
    const json j = json::parse(in);
    Batch batch;
    batch.lead = j.at("lead").get<bool>();
    const auto &before = j.at("before");
    batch.before.argv = before.at("argv").get<std::vector<std::string>>();
    batch.before.environment = before.at("environment").get<std::vector<std::string>>();
    batch.before.box_user = before.at("box_user").get<unsigned>();
    batch.before.box_user_shared = true;
    batch.before.leave_running = true;
    batch.before.limits.wall_seconds = before.at("wall_seconds").get<double>();
    for (const auto &r : j.at("runs")) {
        CaseRun run;
        auto &s = run.launch;
        s.argv = r.at("argv").get<std::vector<std::string>>();
        run.input_file = r.at("input_file").get<std::string>();
        run.fresh = r.at("fresh").get<bool>();
        s.input = from_hex(r.at("input").get<std::string>());
        // Enums travel as their numbers, so both ends must be built with the same order of
        // enumerators.
        s.stdin_mode = static_cast<Stdin>(r.at("stdin").get<int>());
        s.stdout_mode = static_cast<Stdout>(r.at("stdout").get<int>());
        s.wait_for = from_hex(r.at("wait_for").get<std::string>());
        s.wait_seconds = r.at("wait_seconds").get<double>();
        s.work_dir = r.at("work_dir").get<std::string>();
        s.environment = r.at("environment").get<std::vector<std::string>>();
        s.limits.wall_seconds = r.at("wall_seconds").get<double>();
        s.limits.cpu_seconds = r.at("cpu_seconds").get<double>();
        s.limits.output_bytes = r.at("output_bytes").get<std::uint64_t>();
        s.limits.memory_bytes = r.at("memory_bytes").get<std::uint64_t>();
        s.limits.file_bytes = r.at("file_bytes").get<std::uint64_t>();
        s.limits.open_files = r.at("open_files").get<int>();
        s.limits.processes = r.at("processes").get<int>();
        s.box_user = r.at("box_user").get<unsigned>();
        s.box_user_shared = r.at("box_user_shared").get<bool>();
        batch.runs.push_back(std::move(run));
    }
    return batch;
}

// Each result: a line of JSON, then its output and its errors as raw bytes.
void write_results(std::ostream &out, const std::vector<RunResult> &results)
{
    for (const auto &r : results) {
        const json head{{"end", static_cast<int>(r.end)},
                        {"status", r.status},
                        {"flooded_stream", r.flooded_stream},
                        {"why_not_started", r.why_not_started},
                        {"waited_in_vain", r.waited_in_vain},
                        {"seconds", r.seconds},
                        {"cpu_seconds", r.cpu_seconds},
                        {"max_rss_kib", r.max_rss_kib},
                        {"outlived", r.outlived},
                        {"out", r.out.size()},
                        {"err", r.err.size()}};
        // The -1 keeps the JSON on one line, and a line break within a string is escaped, so the
        // first '\n' surely ends the head. Invalid UTF-8 in why_not_started is replaced rather
        // than thrown on.
        out << head.dump(-1, ' ', true, json::error_handler_t::replace) << '\n' << r.out << r.err;
    }
    out.flush();
}

// Walks the bytes by the sizes each head gives, never by searching the outputs, which may hold
// line breaks or JSON of their own. Empty input gives no results; a cut or malformed one throws.
std::vector<RunResult> read_results(const std::string &bytes)
{
    std::vector<RunResult> results;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto end = bytes.find('\n', at);
        if (end == std::string::npos) {
            throw std::runtime_error("the results end in the middle of a line");
        }
        const json head = json::parse(bytes.substr(at, end - at));
        RunResult r;
        r.end = static_cast<End>(head.at("end").get<int>());
        r.status = head.at("status").get<int>();
        r.flooded_stream = head.at("flooded_stream").get<std::string>();
        r.why_not_started = head.at("why_not_started").get<std::string>();
        r.waited_in_vain = head.at("waited_in_vain").get<bool>();
        r.seconds = head.at("seconds").get<double>();
        r.cpu_seconds = head.at("cpu_seconds").get<double>();
        r.max_rss_kib = head.at("max_rss_kib").get<long>();
        r.outlived = head.at("outlived").get<int>();
        const auto out = head.at("out").get<std::size_t>();
        const auto err = head.at("err").get<std::size_t>();
        at = end + 1;
        // Here at is at most bytes.size(), since end was found within it, so the subtraction
        // cannot wrap.
        if (bytes.size() - at < out + err) {
            throw std::runtime_error("the results end in the middle of an output");
        }
        r.out = bytes.substr(at, out);
        r.err = bytes.substr(at + out, err);
        // With at at 50, 3 bytes of output and 2 of errors, out takes 50 to 52, err 53 and 54, and
        // the next head starts at 55.
        at += out + err;
        results.push_back(std::move(r));
    }
    return results;
}

} // namespace check
