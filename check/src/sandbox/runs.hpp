// Running one program on its cases, one after another, each in a fresh
// scratch folder: here, or inside the sandbox by a copy of this program,
// which sends the results back through a pipe.
#pragma once

#include "sandbox/process.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct CaseRun {
    Launch launch; // its work_dir is made afresh for the run
    // Where given, the input is read from this file rather than sent along.
    std::string input_file;
    // Its working folder is a scratch folder: emptied before the run and
    // measured and emptied after it; not a compile's.
    bool fresh = true;
    // A file it makes, sent back with its result (what a compile in the
    // sandbox makes); empty for none.
    std::string collect;
};

struct Batch {
    std::vector<CaseRun> runs;
    // A first run that cannot get through (not started, timed out, wrote
    // too much) stops the rest: they would cost as much and tell nothing.
    bool lead = true;
    // Where several programs' runs share the batch: the index of each one's
    // first run, ascending, from 0. Each leads its own program's runs: one
    // that stops them stops no other program's.
    std::vector<std::size_t> starts;
    // Where given, run once before the runs, what it prints thrown away:
    // wine's server, so that what it says goes to no program's output.
    Launch before;
    // /dev/shm is the sandbox's own: measured and emptied with each scratch
    // folder.
    bool own_shm = false;
    // The system-call filter's code as the check made it, for the runner in
    // a sandbox to put on; empty where no run is filtered.
    std::string filter_code;
};

// The runs, in order; fewer results than runs where the lead stopped them.
// Each result is also given to each as its run ends, where given, before
// it is kept: each may take what it needs of it and leave less.
std::vector<RunResult> run_batch(const Batch &batch,
                                 const std::function<void(RunResult &)> &each = {});

// Which run of the batch the next result is of, after the run given gave
// that result: the next one, or, where a lead stopped its program, the
// next program's first; runs.size() for none.
std::size_t next_run(const Batch &batch, std::size_t run, const RunResult &result);

// The results of a batch with starts, each program's apart: a program's
// results end where its lead stopped it or the batch ended; none for a
// program the batch did not get to.
std::vector<std::vector<RunResult>> split_results(const Batch &batch,
                                                  const std::vector<RunResult> &results);

// The runs inside the sandbox these words start, by the copy of this
// program at runner, the environment the sandbox's, the files it copies in
// given open; with no words, here. Each result as run_batch() gives it to
// each, as it comes; the results of the runs that came whole, and one
// more where the sandbox ended before its runs did.
std::vector<RunResult> run_batch_inside(const std::vector<std::string> &sandbox,
                                        const std::string &runner, const Batch &batch,
                                        const std::vector<std::string> &environment,
                                        const std::vector<std::string> &files = {},
                                        const std::function<void(RunResult &)> &each = {});

// The runner's whole work: a batch from standard input, its results to
// standard output, ready_line first; the status to end with.
int serve_batch();

// The batch as a file for the sandboxed copy, and back.
void write_batch(std::ostream &out, const Batch &batch);
Batch read_batch(std::istream &in);

// The results as bytes on a stream, and back; binary-safe. The runner in
// the sandbox first says that it has started (ready_line), then sends each
// result as its run ends.
inline constexpr const char *ready_line = "learner_check runner ready\n";
void write_results(std::ostream &out, const std::vector<RunResult> &results);
std::vector<RunResult> read_results(const std::string &bytes);

// The runner's bytes read as they come: the ready line, then each result
// once it is all there, given to each before it is kept. Bytes that are no
// result end the reading; what came whole before them is kept.
class ResultReader {
  public:
    explicit ResultReader(std::function<void(RunResult &)> each);
    void take(std::string_view bytes);
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] const std::vector<RunResult> &results() const { return results_; }

  private:
    std::function<void(RunResult &)> each_;
    std::string pending_;    // of the result under way
    std::size_t needed_ = 0; // how many bytes it takes in all, once its head is there
    bool past_ready_ = false;
    bool started_ = false;
    bool broken_ = false;
    std::vector<RunResult> results_;
    // From its making to the ready line: the sandbox's start, told on the
    // first result.
    std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    double sandbox_seconds_ = 0;
};

} // namespace check
