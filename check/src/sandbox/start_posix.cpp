// The start of a run on POSIX: the files it is passed, the fork, and the
// child up to the exec of the program, under the init of a namespace of
// its own where it has one.
#include "sandbox/child.hpp"
#include "sandbox/keeper.hpp"
#include "sandbox/namespace_init.hpp"
#include "sandbox/run_posix.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace check {
namespace {

// The program's words, its path found on PATH.
std::vector<std::string> program_words(const Launch &launch)
{
    std::vector<std::string> args = launch.argv;
    args[0] = find_on_path(args[0]);
    return args;
}

} // namespace

void close_fd(int &fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

Pipe::Pipe()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    read = fds[0];
    write = fds[1];
    ::fcntl(read, F_SETFD, FD_CLOEXEC);
    ::fcntl(write, F_SETFD, FD_CLOEXEC);
}

Pipe::~Pipe()
{
    close_fd(read);
    close_fd(write);
}

Run::Run(const Launch &launch, RunResult &result, Keeper *keeper, std::size_t index)
    : launch_(launch), result_(result), keeper_(keeper), kept_index_(index),
      argv_(program_words(launch)), envp_(launch.environment)
{
}

// Asks the keeper's init to start it, on the child's ends of the pipes.
bool Run::start_kept()
{
    init_status_ = std::make_unique<Pipe>();
    const int fds[kept_descriptors] = {in_.read, out_.write, err_.write, report_.write,
                                       init_status_->write};
    start_ = clock_type::now();
    if (!keeper_->start(kept_index_, fds)) {
        const std::string why = std::strerror(errno);
        keeper_->end();
        return not_started("a namespace of its own: " + why);
    }
    close_child_ends();
    return true;
}

bool Run::open_passed_files()
{
    for (const auto &file : launch_.pass_files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        passed_.push_back(fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, above_));
        if (fd >= 0) {
            ::close(fd);
        }
        if (passed_.back() < 0) {
            for (int &open : passed_) {
                close_fd(open);
            }
            return not_started(file + ": " + std::strerror(errno));
        }
    }
    return true;
}

bool Run::fork_program()
{
    if (keeper_ != nullptr) {
        return start_kept();
    }
    if (in_namespace_) {
        init_status_ = std::make_unique<Pipe>();
#ifdef SYS_pidfd_open
        // Its init cannot see this process by its pid.
        parent_pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, parent_, 0));
#endif
    }
    start_ = clock_type::now();
#ifdef __linux__
    pid_ = in_namespace_ ? fork_into_namespace(user_namespace_, launch_.own_network) : ::fork();
#else
    pid_ = ::fork();
#endif
    if (pid_ < 0) {
        const std::string why = std::string(in_namespace_ ? "a namespace of its own: " : "fork: ") +
                                std::strerror(errno);
        close_fd(parent_pidfd_);
        for (int &open : passed_) {
            close_fd(open);
        }
        return not_started(why);
    }
    if (pid_ == 0) {
        be_child();
    }
    close_fd(parent_pidfd_);
    for (int &open : passed_) {
        close_fd(open);
    }
    ::setpgid(pid_, pid_); // also here, so that the group exists before any kill
    close_child_ends();
    return true;
}

// In the child: its own process group, the signals as a program expects
// them, then the init of its namespace or the program itself.
void Run::be_child()
{
    ::setpgid(0, 0);
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &deflt, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef __linux__
    if (in_namespace_) {
        be_init(launch_, argv_.get(), envp_.get(), in_.read, out_.write, err_.write, report_.write,
                init_status_->write, parent_pidfd_, user_namespace_, uid_, gid_);
    }
#endif
    if (!launch_.work_dir.empty() && ::chdir(launch_.work_dir.c_str()) != 0) {
        tell(report_.write, errno);
        ::_exit(127);
    }
    set_streams(launch_, in_.read, out_.write, err_.write);
    // The way to tell an exec's failure moves above the descriptors the
    // passed files take.
    const int tell_fd = passed_.empty() ? report_.write
                                        : ::fcntl(report_.write, F_DUPFD_CLOEXEC,
                                                  above_ + static_cast<int>(passed_.size()));
    for (std::size_t i = 0; i < passed_.size(); ++i) {
        ::dup2(passed_[i], 3 + static_cast<int>(i));
    }
    start_program(launch_, argv_.get(), envp_.get(), tell_fd, 0, parent_, launch_.filter);
}

void Run::close_child_ends()
{
    close_fd(in_.read);
    close_fd(out_.write);
    close_fd(err_.write);
    close_fd(report_.write);
    if (init_status_) {
        close_fd(init_status_->write);
    }
}

bool Run::exec_went_well()
{
    int exec_errno = 0;
    if (::read(report_.read, &exec_errno, sizeof exec_errno) ==
        static_cast<ssize_t>(sizeof exec_errno)) {
        if (keeper_ == nullptr) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        else {
            read_kept_report();
        }
        return not_started(std::strerror(exec_errno));
    }
    exec_at_ = clock_type::now();
    return true;
}

} // namespace check
