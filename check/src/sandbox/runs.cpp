/*
 * Runs a batch of launches one after another, in this process or in a sandbox that holds a runner.
 * For a sandbox, run_batch_inside sends the batch as JSON on the runner's input; serve_batch reads
 * it, runs it through run_batch and writes each result as a line of JSON with raw bytes after it,
 * which a ResultReader takes apart as they arrive. The field tables serve both directions, so
 * sender and runner must agree on them. A program's first run can cancel its others, so results
 * may be fewer than runs; split_results applies the same rule as next_run to hand them back by
 * program.
 */
#include "sandbox/runs.hpp"

#include "base/files.hpp"
#include "model/limits.hpp"
#include "sandbox/box.hpp"
#include "sandbox/keeper.hpp"
#include "sandbox/run_fields.hpp"
#include "sandbox/sweep.hpp"
#include "sandbox/syscall_filter.hpp"
#include "sandbox/tree.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace check {
namespace fs = std::filesystem;
namespace {

using json = nlohmann::json;

// Ends after which a program's first run makes its other runs pointless. A program that exited is
// not among them, whatever its status.
bool stops_the_rest(const RunResult &r)
{
    return r.end == End::not_started || r.end == End::lost || r.end == End::timed_out ||
           r.end == End::flooded || r.end == End::cpu_time;
}

// Where each program's runs begin: 0 alone where the batch has one.
std::vector<std::size_t> starts_of(const Batch &batch)
{
    return batch.starts.empty() ? std::vector<std::size_t>{0} : batch.starts;
}

// Binary data in JSON: two hex digits a byte.
std::string to_hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // As an unsigned char, since a negative char would index outside the digits. Byte 0xAB
        // gives 10 and 11, written as "ab".
        const auto b = static_cast<unsigned char>(c);
        hex.push_back(digits[b >> 4U]);
        hex.push_back(digits[b & 15U]);
    }
    return hex;
}

// Takes the lower-case digits that to_hex writes and checks none of them: "ab" becomes 10 << 4 |
// 11, byte 0xAB. A last digit without a partner is dropped.
std::string from_hex(const std::string &hex)
{
    auto value = [](char c) { return static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10); };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>((value(hex[i]) << 4U) | value(hex[i + 1])));
    }
    return bytes;
}

// Each row's field of the owner into j, under the row's name.
template <typename Owner, std::size_t count>
void put_fields(json &j, const Owner &owner, const FieldRow<Owner> (&rows)[count])
{
    for (const auto &row : rows) {
        // The row's variant holds a pointer to a member; its type picks the branch below at
        // compile time, so a new kind of field needs a place in FieldOf and a form JSON can take.
        std::visit(
            [&](auto field) {
                const auto &value = owner.*field;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_enum_v<Value>) {
                    // An enum goes as its number, so sender and reader must number its values
                    // alike.
                    j[row.json] = static_cast<int>(value);
                }
                else if constexpr (std::is_same_v<Value, std::string>) {
                    j[row.json] = row.coding == Coding::hex ? to_hex(value) : value;
                }
                else {
                    j[row.json] = value;
                }
            },
            row.field);
    }
}

// And back: each row's field from j, which must hold it.
template <typename Owner, std::size_t count>
void take_fields(const json &j, Owner &owner, const FieldRow<Owner> (&rows)[count])
{
    for (const auto &row : rows) {
        std::visit(
            [&](auto field) {
                auto &value = owner.*field;
                using Value = std::decay_t<decltype(value)>;
                // A missing name throws: in the runner this ends serve_batch with 1, in
                // ResultReader::take it marks the stream broken.
                const json &in = j.at(row.json);
                if constexpr (std::is_enum_v<Value>) {
                    value = static_cast<Value>(in.get<int>());
                }
                else if constexpr (std::is_same_v<Value, std::string>) {
                    value = row.coding == Coding::hex ? from_hex(in.get<std::string>())
                                                      : in.get<std::string>();
                }
                else {
                    value = in.get<Value>();
                }
            },
            row.field);
    }
}

} // namespace

namespace {

// Empties a scratch folder, which stays: in the sandbox it is a mount
// point. Made the run's user's alone.
std::string empty_scratch(const Launch &launch)
{
    std::error_code error;
    const fs::path scratch = path_of(launch.work_dir);
    fs::create_directories(scratch, error);
    // An empty text means the folder could be emptied; run_batch turns any other into a run that
    // did not start.
    std::string left = remove_tree(scratch, true);
    give_to(scratch, launch.box_user);
    // Replacing the mode, not adding to it, leaves exactly 0700, whatever bits an earlier run set
    // on the folder.
    fs::permissions(scratch, fs::perms::owner_all, fs::perm_options::replace, error);
    return left;
}

// Measures what the run left, then removes it. The walk counts all of it:
// one cut at the most files would leave the bytes short, and which of the
// two limits is told would hang on the order of their rows. The removal
// walks all of it anyway.
void measure_and_empty(const CaseRun &run, bool own_shm, RunResult &r)
{
    const fs::path scratch = path_of(run.launch.work_dir);
    const auto usage = measure_tree(scratch, ~std::uint64_t{0});
    r.scratch_bytes = usage.bytes;
    r.scratch_entries = usage.entries;
    std::string left = remove_tree(scratch, true);
    // With own_shm all of /dev/shm belongs to the batch, so what is there counts as this run's and
    // can be removed whole.
    if (own_shm) {
        r.shm_bytes = measure_tree("/dev/shm", ~std::uint64_t{0}).bytes;
        const std::string shm = remove_tree("/dev/shm", true);
        // The separator goes in only between two texts: "a" and "b" give "a; b", while one alone
        // stays as it is.
        left += left.empty() || shm.empty() ? shm : "; " + shm;
    }
    // A /dev/shm that is not the batch's own may hold files of others, so only the box user's are
    // swept, and only where no other run shares that user and could lose its files.
    if (!own_shm && run.launch.box_user != 0 && !run.launch.box_user_shared) {
        left += sweep_files_of(run.launch.box_user, &r.shm_bytes);
    }
    r.left_behind = left;
}

} // namespace

// The starts must be in ascending order for both searches. With lead, starts {0, 3, 5} and 7 runs:
// a time-out in run 0 leads to run 3, one in run 1 just to run 2, and one in run 5 to 7, which
// ends the batch.
std::size_t next_run(const Batch &batch, std::size_t run, const RunResult &result)
{
    const std::vector<std::size_t> starts = starts_of(batch);
    const bool leads = std::binary_search(starts.begin(), starts.end(), run);
    if (batch.lead && leads && stops_the_rest(result)) {
        // On to the next program's first run, if any.
        const auto next = std::upper_bound(starts.begin(), starts.end(), run);
        return next == starts.end() ? batch.runs.size() : *next;
    }
    return run + 1;
}

// The results stand in the order of the runs, but a result's place is not its run's once runs are
// skipped. What each changes in a result stays changed in the list returned.
std::vector<RunResult> run_batch(const Batch &batch, const std::function<void(RunResult &)> &each)
{
    std::vector<RunResult> results;
    if (!batch.before.argv.empty()) {
        run_process(batch.before);
    }
    using clock = std::chrono::steady_clock;
    // One namespace for the runs, where each would have one of its own.
    std::vector<const Launch *> launches;
    // The pointers lead into batch.runs, which stays unchanged for as long as the keeper is used.
    for (const auto &run : batch.runs) {
        launches.push_back(&run.launch);
    }
    const auto keeper = keeper_for(launches);
    // Here i is the launch's place in launches, not among the results: after skipped runs it is
    // ahead of results.size(). Without a keeper every run goes through run_process alone.
    const auto run_one = [&](const Launch &launch, std::size_t i) {
        return keeper ? run_kept(launch, *keeper, i) : run_process(launch);
    };
    // Each pass adds exactly one result, also where the run could not start, so results.back() is
    // this run's when next_run looks at it.
    for (std::size_t i = 0; i < batch.runs.size(); i = next_run(batch, i, results.back())) {
        const auto &run = batch.runs[i];
        std::string left;
        auto began = clock::now();
        if (run.fresh) {
            left = empty_scratch(run.launch);
        }
        // Only the emptying before and the measuring after are timed as scratch, not the run
        // between them.
        double scratch = std::chrono::duration<double>(clock::now() - began).count();
        if (!left.empty()) {
            RunResult r;
            r.end = End::not_started;
            r.why_not_started = "no scratch folder: " + left;
            results.push_back(r);
        }
        else if (!run.input_file.empty()) {
            // The batch is const, so the input goes into a copy; read only when its turn comes,
            // the file's bytes are held for this one run.
            Launch launch = run.launch;
            launch.input = read_file(path_of(run.input_file));
            results.push_back(run_one(launch, i));
        }
        else {
            results.push_back(run_one(run.launch, i));
        }
        // Read before measure_and_empty, which would remove a file that lies in the scratch
        // folder.
        if (!run.collect.empty()) {
            results.back().collected = read_file(path_of(run.collect));
        }
        if (run.fresh) {
            began = clock::now();
            measure_and_empty(run, batch.own_shm, results.back());
            scratch += std::chrono::duration<double>(clock::now() - began).count();
        }
        // Set before each is called, as serve_batch sends the result away from there.
        results.back().steps.scratch = scratch;
        if (each) {
            each(results.back());
        }
    }
    return results;
}

// Gives one part for each program, in order, empty where no result is left for it. With lead,
// starts {0, 3} and 5 runs where run 0 timed out, the results are of runs 0, 3 and 4: the first
// part takes one, the second the other two.
std::vector<std::vector<RunResult>> split_results(const Batch &batch,
                                                  const std::vector<RunResult> &results)
{
    const std::vector<std::size_t> starts = starts_of(batch);
    std::vector<std::vector<RunResult>> parts;
    std::size_t at = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : batch.runs.size();
        std::size_t count = end - starts[k];
        if (at < results.size() && batch.lead && stops_the_rest(results[at])) {
            count = 1;
        }
        // A sandbox that ended early leaves fewer results than the starts promise; the bound keeps
        // the iterators inside the list.
        const std::size_t until = std::min(at + count, results.size());
        parts.emplace_back(results.begin() + static_cast<std::ptrdiff_t>(std::min(at, until)),
                           results.begin() + static_cast<std::ptrdiff_t>(until));
        at = until;
    }
    return parts;
}

int serve_batch()
{
#ifdef __linux__
    // No program it runs may look into it through /proc or trace it.
    ::prctl(PR_SET_DUMPABLE, 0);
#endif
    try {
        // Has to come before the first use of the streams to have a sure effect.
        std::ios::sync_with_stdio(false);
        const Batch batch = read_batch(std::cin);
        // The code came with the batch and must be in place before run_batch starts a filtered
        // program.
        use_filter_code(batch.filter_code);
        // Every write is flushed at once, so the ready line is out before the first run, and a
        // sandbox lost during that run is still known to have started.
        std::cout.setf(std::ios::unitbuf);
        // Each result as its run ends: where a run ends the sandbox, the
        // check still has the others, and knows which run it was.
        std::cout << ready_line;
        run_batch(batch, [](const RunResult &result) { write_results(std::cout, {result}); });
        return 0;
    }
    catch (const std::exception &e) {
        std::cerr << "learner_check --run-batch: " << e.what() << "\n";
        return 1;
    }
}

// Without a sandbox command the batch runs right here. Otherwise the runner and its option are
// added to that command, and the files are passed to it as open descriptors.
std::vector<RunResult> run_batch_inside(const std::vector<std::string> &sandbox,
                                        const std::string &runner, const Batch &batch,
                                        const std::vector<std::string> &environment,
                                        const std::vector<std::string> &files,
                                        const std::function<void(RunResult &)> &each)
{
    if (sandbox.empty()) {
        return run_batch(batch, each);
    }
    Launch inner;
    inner.argv = sandbox;
    inner.argv.push_back(runner);
    inner.argv.emplace_back("--run-batch");
    std::ostringstream request;
    write_batch(request, batch);
    inner.input = request.str();
    inner.environment = environment;
    inner.pass_files = files;
    // The sandbox may take as long as all its runs at their limits, with a second spare for each
    // and 10 in all, so that a run's own limit strikes first. Two runs of 5 seconds without a
    // wait, after a first launch of 10, give 10 + 10 + 2 * 6 = 32.
    double total = 10 + batch.before.limits.wall_seconds;
    std::uint64_t output = 1U << 20U;
    for (const auto &run : batch.runs) {
        total += run.launch.limits.wall_seconds + run.launch.wait_seconds + 1;
        // Room for both streams at their cap and for the head line: a cap of 65536 bytes adds
        // 135168. A collected file comes on top.
        output += 2 * run.launch.limits.output_bytes + 4096;
        if (!run.collect.empty()) {
            output += run.launch.limits.file_bytes;
        }
    }
    inner.limits.wall_seconds = total;
    inner.limits.output_bytes = output;
    // Each result taken as it comes: a batch's outputs together are more
    // than the check may hold, for each of the batches side by side.
    ResultReader reader(each);
    inner.take_out = [&reader](std::string_view bytes) { reader.take(bytes); };
    const auto ran = run_process(inner);
    const bool started = reader.started();
    std::vector<RunResult> results = reader.results();
    // The sandbox ended before the runs did: where its runner had started,
    // the run then under way ended it; else it failed to start.
    if (results.size() < batch.runs.size() && (ran.end != End::exited || ran.status != 0)) {
        // Too few results alone prove nothing, since next_run may have skipped runs; only with a
        // bad end of the sandbox do they mean a failure. This result is added to the list without
        // a call of each.
        RunResult r;
        r.end = started ? End::lost : End::not_started;
        r.why_not_started =
            "the sandbox failed: " + ran.why_not_started + ran.err.substr(0, ran.err.find('\n'));
        results.push_back(r);
    }
    return results;
}

namespace {

// The limits go into the same object as the launch's fields, so no name may stand in both tables:
// the later would overwrite the earlier. pass_files and take_out have no row and stay behind; the
// reader's launch has their defaults.
json launch_to_json(const Launch &l)
{
    json j = json::object();
    put_fields(j, l, launch_fields);
    for (const auto &row : limit_rows()) {
        std::visit([&](auto field) { j[row.json] = l.limits.*field; }, row.field);
    }
    return j;
}

Launch launch_from_json(const json &j)
{
    Launch l;
    take_fields(j, l, launch_fields);
    for (const auto &row : limit_rows()) {
        std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(l.limits.*field)>;
                // The member's own type says what to read, so a limit of a new type needs no code
                // here.
                l.limits.*field = j.at(row.json).get<Value>();
            },
            row.field);
    }
    return l;
}

} // namespace

void write_batch(std::ostream &out, const Batch &batch)
{
    json runs = json::array();
    // The filter's code is asked for only where some launch runs under it; otherwise the batch's
    // own is passed on as it is.
    bool filtered = batch.before.filter == Filter::filtered;
    for (const auto &run : batch.runs) {
        filtered = filtered || run.launch.filter == Filter::filtered;
        runs.push_back({{"launch", launch_to_json(run.launch)},
                        {"input_file", run.input_file},
                        {"collect", run.collect},
                        {"fresh", run.fresh}});
    }
    // This dump throws on text that is not UTF-8, which is why the input and the text waited for
    // go as hex.
    out << json{
        {"lead", batch.lead},
        {"starts", batch.starts},
        {"own_shm", batch.own_shm},
        {"before", launch_to_json(batch.before)},
        {"filter_code", to_hex(filtered ? filter_code() : batch.filter_code)},
        {"runs",
         runs}}.dump();
}

Batch read_batch(std::istream &in)
{
    // Parsing goes on to the end of the input, so the sender has to close its end before any run
    // starts.
    const json j = json::parse(in);
    Batch batch;
    batch.lead = j.at("lead").get<bool>();
    // Starts may be missing, which means one program, as may the filter's code; the fields read
    // with at() must be there.
    batch.starts = j.value("starts", std::vector<std::size_t>{});
    batch.own_shm = j.at("own_shm").get<bool>();
    batch.before = launch_from_json(j.at("before"));
    batch.filter_code = from_hex(j.value("filter_code", ""));
    for (const auto &r : j.at("runs")) {
        CaseRun run;
        run.launch = launch_from_json(r.at("launch"));
        run.input_file = r.at("input_file").get<std::string>();
        run.collect = r.at("collect").get<std::string>();
        run.fresh = r.at("fresh").get<bool>();
        batch.runs.push_back(std::move(run));
    }
    return batch;
}

namespace {

// The steps go as bare numbers in the order of run_steps, so both sides need the same order.
json steps_to_json(const RunSteps &steps)
{
    json j = json::array();
    for (const auto &step : run_steps) {
        j.push_back(steps.*step.field);
    }
    return j;
}

RunSteps steps_from_json(const json &j)
{
    RunSteps steps;
    // Stops at the shorter of the two: steps the array lacks keep their defaults, and numbers
    // beyond the table are ignored.
    for (std::size_t i = 0; i < std::size(run_steps) && i < j.size(); ++i) {
        steps.*run_steps[i].field = j.at(i).get<double>();
    }
    return steps;
}

} // namespace

// Each result: a line of JSON, then its output and its errors as raw bytes.
void write_results(std::ostream &out, const std::vector<RunResult> &results)
{
    for (const auto &r : results) {
        // The lengths go ahead of the bytes, so outputs need no escaping and may hold line ends or
        // zero bytes.
        json head{{"out", r.out.size()},
                  {"err", r.err.size()},
                  {"collected", r.collected.size()},
                  {"steps", steps_to_json(r.steps)}};
        put_fields(head, r, result_fields);
        // Bytes that are not UTF-8 are replaced here instead of throwing, so a strange file name
        // in a reason cannot cost the result. JSON escapes line ends inside texts, so the first
        // raw one ends the head.
        out << head.dump(-1, ' ', true, json::error_handler_t::replace) << '\n'
            << r.out << r.err << r.collected;
    }
    out.flush();
}

namespace {

// The result that starts the bytes, where all of it is there: its head,
// and how many bytes it takes in all.
struct Head {
    RunResult result; // but its output, its errors and its file
    // The line end is counted too, so the output starts at this offset.
    std::size_t head_bytes = 0;
    std::size_t out = 0;
    std::size_t err = 0;
    std::size_t collected = 0;
    [[nodiscard]] std::size_t all() const { return head_bytes + out + err + collected; }
};

// Throws where the head is no result's; nullopt where its line is not all
// there yet.
std::optional<Head> read_head(std::string_view bytes)
{
    const auto end = bytes.find('\n');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    // Throws on a line that is not JSON, as the at() calls below do on a missing field.
    const json head = json::parse(bytes.substr(0, end));
    Head h;
    RunResult &r = h.result;
    take_fields(head, r, result_fields);
    r.steps = steps_from_json(head.at("steps"));
    h.head_bytes = end + 1;
    h.out = head.at("out").get<std::size_t>();
    h.err = head.at("err").get<std::size_t>();
    h.collected = head.at("collected").get<std::size_t>();
    return h;
}

// The result whose head is read, from the bytes that hold all of it.
RunResult whole(Head h, std::string_view bytes)
{
    // The caller must have checked that bytes holds h.all(). With a head of 100 bytes, 5 of output
    // and 3 of errors, the errors start at 105 and the collected file at 108.
    RunResult r = std::move(h.result);
    const std::size_t out = h.head_bytes;
    const std::size_t err = out + h.out;
    r.out = bytes.substr(out, h.out);
    r.err = bytes.substr(err, h.err);
    r.collected = bytes.substr(err + h.err, h.collected);
    return r;
}

} // namespace

ResultReader::ResultReader(std::function<void(RunResult &)> each) : each_(std::move(each)) {}

// Bytes come in pieces cut anywhere: pending_ keeps what is not yet a whole result, and one call
// may complete none or several.
void ResultReader::take(std::string_view bytes)
{
    if (broken_) {
        return;
    }
    pending_.append(bytes);
    const std::string_view ready = ready_line;
    if (!past_ready_) {
        // So far this is only the beginning of the ready line, so more has to come before it can
        // be judged.
        if (pending_.size() < ready.size() && ready.substr(0, pending_.size()) == pending_) {
            return;
        }
        // Where something else came first, it stays in pending_ and is read as a result's head,
        // which fails unless it is one.
        started_ = pending_.compare(0, ready.size(), ready) == 0;
        if (started_) {
            pending_.erase(0, ready.size());
            sandbox_seconds_ =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count();
        }
        past_ready_ = true;
    }
    while (!pending_.empty()) {
        RunResult r;
        try {
            // Zero means the size is not known yet; a real one is never zero, as a head has at
            // least its line end. Keeping it saves parsing the head again for each piece of a long
            // output.
            if (needed_ == 0) {
                const auto head = read_head(pending_);
                if (!head) {
                    return;
                }
                needed_ = head->all();
            }
            if (pending_.size() < needed_) {
                return;
            }
            r = whole(*read_head(pending_), pending_);
        }
        catch (const std::exception &) {
            // What came whole is kept; nothing after what is no result.
            broken_ = true;
            pending_.clear();
            return;
        }
        pending_.erase(0, needed_);
        needed_ = 0;
        // The sandbox's start is charged to the first result alone, so a sum over all of them
        // counts it once.
        if (results_.empty()) {
            r.steps.sandbox = sandbox_seconds_;
        }
        // Called before the result is stored, so what each_ changes or takes out of it is also
        // changed in results_.
        if (each_) {
            each_(r);
        }
        results_.push_back(std::move(r));
    }
}

// For bytes that are already complete and have no ready line before them: where ResultReader::take
// would wait for more, this throws.
std::vector<RunResult> read_results(const std::string &bytes)
{
    std::vector<RunResult> results;
    std::string_view left = bytes;
    while (!left.empty()) {
        auto head = read_head(left);
        if (!head) {
            throw std::runtime_error("the results end in the middle of a line");
        }
        if (left.size() < head->all()) {
            throw std::runtime_error("the results end in the middle of an output");
        }
        // Taken before the head is moved from, and needed after it to step to the next result.
        const std::size_t used = head->all();
        results.push_back(whole(std::move(*head), left));
        left.remove_prefix(used);
    }
    return results;
}

} // namespace check
