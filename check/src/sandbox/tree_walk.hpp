// The walk of a tree on POSIX that remove_tree() and measure_tree() take:
// it holds a descriptor of the folder it is in and little else, goes down
// by name relative to that descriptor and back up by "..", checking each
// time that it is where it was, so that no path is ever longer than one
// name.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace check::tree_walk {

#ifdef AT_NO_AUTOMOUNT
inline constexpr int stat_flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
#else
inline constexpr int stat_flags = AT_SYMLINK_NOFOLLOW;
#endif

// The system's words for an error number.
std::string words_for(int error);

// One descriptor, closed when it goes.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Fd() { reset(); }
    [[nodiscard]] int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_ = -1;
};

struct DirCloser {
    void operator()(DIR *dir) const { ::closedir(dir); }
};

enum class Kind { folder, other, unknown };

// Calls each(name, kind) for the folder's entries from its start, until it
// returns false. Reads through a descriptor of its own, so that fd stays
// open; 0 or the error that stopped the reading.
template <typename Each> int read_folder(int fd, Each &&each)
{
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        return errno;
    }
    const std::unique_ptr<DIR, DirCloser> dir(::fdopendir(copy));
    if (!dir) {
        const int error = errno;
        ::close(copy);
        return error;
    }
    // The copy shares fd's offset, wherever the last reading left it.
    ::rewinddir(dir.get());
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir.get());
        if (entry == nullptr) {
            return errno;
        }
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        Kind kind = Kind::unknown;
#ifdef DT_DIR
        if (entry->d_type == DT_DIR) {
            kind = Kind::folder;
        }
        else if (entry->d_type != DT_UNKNOWN) {
            kind = Kind::other;
        }
#endif
        if (!each(name, kind)) {
            return 0;
        }
    }
}

// Opens the folder name in dir, never through a link. Where its owner may
// not read it, grants them `rights` first; AT_SYMLINK_NOFOLLOW, so that a
// link put in its place changes nothing. -1 with errno where it fails.
int open_folder(int dir, const char *name, const struct stat &seen, mode_t rights);

// One folder on the way down from the top.
struct Level {
    std::string name; // in the folder above; the top's is empty
    dev_t dev = 0;
    ino_t ino = 0;
    std::vector<std::string> folders; // found in it, to go into
    std::size_t next = 0;             // the next of them
    std::set<std::string> left;       // what could not be removed, not tried again
    int reads = 0;
};

enum class Start { open, absent, not_folder, failed };
enum class Step { in, gone, not_folder, refused };

// Where the walk is: the descriptor of that folder and the folders above
// it, up to the top.
class Walk {
  public:
    Start start(const std::filesystem::path &folder, mode_t rights);

    // Goes into the subfolder name of the folder it is in, with `rights`
    // granted to its owner where it lacks them.
    Step down(const std::string &name, mode_t rights);

    // Goes back to the folder above, which must be the one it came from:
    // false, with the problem noted, where the tree was moved meanwhile.
    bool up();

    [[nodiscard]] int fd() const { return fd_.get(); }
    [[nodiscard]] dev_t top_dev() const { return top_dev_; }
    Level &here() { return levels_.back(); }
    [[nodiscard]] bool at_top() const { return levels_.size() == 1; }
    void close() { fd_.reset(); }

    // Keeps the first problem: the entry's path from the top (the folder
    // it is in for an empty name) and what went wrong.
    void note(const std::string &name, const std::string &what);
    [[nodiscard]] const std::string &problem() const { return problem_; }

  private:
    std::string problem_;
    Fd fd_;
    dev_t top_dev_ = 0;
    std::vector<Level> levels_;
    std::set<std::pair<dev_t, ino_t>> on_path_;

    static void grant(int fd, const struct stat &st, mode_t rights);
    void enter(Fd fd, const std::string &name, const struct stat &st);

    // The path from the top, its end where it is long, as a learner can
    // read it: the names are the program's.
    [[nodiscard]] std::string where(const std::string &name) const;
};

} // namespace check::tree_walk
