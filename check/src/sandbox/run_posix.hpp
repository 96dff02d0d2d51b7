// One run of a program on POSIX, in steps: started (start_posix.cpp), then
// watched until it ends (watch_posix.cpp).
#pragma once

#include "sandbox/namespace_init.hpp"
#include "sandbox/process.hpp"
#include "sandbox/streams.hpp"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace check {

class Keeper;

// A run in a kept namespace (keeper.hpp): the index-th of its launches.
RunResult run_process(const Launch &launch, Keeper *keeper, std::size_t index);

// Closes the descriptor, where it is open, and marks it closed.
void close_fd(int &fd);

// A pipe whose ends close at exec, and when it goes.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe();
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    Pipe(Pipe &&) = delete;
    Pipe &operator=(Pipe &&) = delete;
    ~Pipe();
};

// argv or the environment as the C strings execve takes, made before fork:
// a process with threads may only make safe calls between fork and exec.
class ExecWords {
  public:
    explicit ExecWords(std::vector<std::string> words) : strings_(std::move(words))
    {
        pointers_.reserve(strings_.size() + 1);
        for (auto &w : strings_) {
            pointers_.push_back(w.data());
        }
        pointers_.push_back(nullptr);
    }
    ExecWords(const ExecWords &) = delete;
    ExecWords &operator=(const ExecWords &) = delete;
    ExecWords(ExecWords &&) = delete;
    ExecWords &operator=(ExecWords &&) = delete;
    ~ExecWords() = default;
    [[nodiscard]] char *const *get() const { return pointers_.data(); }

  private:
    std::vector<std::string> strings_;
    std::vector<char *> pointers_;
};

// One run of a program, in steps: those that can fail say why in the
// result, as a run that did not start, and return false.
class Run {
  public:
    using clock_type = std::chrono::steady_clock;

    // In the keeper's namespace where one is given, as its index-th run.
    Run(const Launch &launch, RunResult &result, Keeper *keeper = nullptr, std::size_t index = 0);

    bool open_passed_files();
    bool fork_program();
    bool exec_went_well();
    void serve();
    void reap_and_sweep();
    void measure();
    void split_start(const InitReport &r);
    bool take_init_report();
    void decide_end();

  private:
    bool not_started(const std::string &why)
    {
        result_.end = End::not_started;
        result_.why_not_started = why;
        return false;
    }
    [[noreturn]] void be_child();
    void close_child_ends();
    bool reap(int flags);
    void stop(End why);
    void watch_clocks(clock_type::time_point now);
    bool after_exit(clock_type::time_point now);
    std::vector<pollfd> poll_once(clock_type::time_point now);
    void feed_input();
    bool read_from(Stream stream);
    void look_for_reader(clock_type::time_point now);

    bool start_kept();
    bool read_kept_report();

    const Launch &launch_;
    RunResult &result_;
    Keeper *keeper_;
    std::size_t kept_index_;
    std::optional<InitReport> kept_report_; // read as it ended, from a keeper's init
    ExecWords argv_;
    ExecWords envp_; // the launch's environment, and nothing else
    Pipe in_;
    Pipe out_;
    Pipe err_;
    Pipe report_;
    std::vector<int> passed_;
    // The files to pass are open well above the descriptors they become.
    int above_ = 3 + static_cast<int>(launch_.pass_files.size()) + 16;
#ifdef __linux__
    bool in_namespace_ = launch_.own_namespace;
#else
    bool in_namespace_ = false; // no namespaces: its own user sweeps it
#endif
    bool user_namespace_ = in_namespace_ && ::geteuid() != 0;
    uid_t uid_ = ::geteuid();
    gid_t gid_ = ::getegid();
    // What the child watches to end with this process.
    pid_t parent_ = ::getpid();
    int parent_pidfd_ = -1;
    std::unique_ptr<Pipe> init_status_;
    // Without a namespace of its own, the run's processes are counted and
    // ended as those of its own user.
    bool swept_ = launch_.box_user != 0 && !launch_.box_user_shared && !in_namespace_;
    bool counted_ = false;
    clock_type::time_point start_{};
    // Its exec, its end, and the end of the watch: the steps of its time.
    clock_type::time_point exec_at_{};
    clock_type::time_point exited_at_{};
    clock_type::time_point served_at_{};
    pid_t pid_ = -1;
    int ended_fd_ = -1; // readable once it has ended, where pidfd_open is there
    std::optional<Streams> streams_;
    // While the input waits for the prompt, /proc is looked at now and
    // then, ever less often, for the program asleep in a read of it.
    ino_t stdin_pipe_ = 0;
    clock_type::time_point next_look_{};
    clock_type::duration look_every_ = std::chrono::milliseconds(1);
    bool exited_ = false;
    int status_ = 0;
    rusage usage_{};
};

} // namespace check
