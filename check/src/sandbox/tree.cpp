// remove_tree() and measure_tree(). On POSIX a walk that holds a descriptor
// of the folder it is in and little else: it goes down by name relative to
// that descriptor and back up by "..", checking each time that it is where
// it was, so that no path is ever longer than one name.
#include "sandbox/tree.hpp"

#include "base/files.hpp"
#include "base/text.hpp"

#include <exception>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace check {

namespace fs = std::filesystem;

namespace {

std::string shown(const fs::path &path) { return visible(text_of(path)); }

// Said where removal stopped on an exception, which it lets no caller see.
std::string stopped(const std::exception *exception)
{
    return std::string("removal stopped: ") +
           (exception != nullptr ? exception->what() : "unknown error");
}

} // namespace

#ifdef _WIN32

namespace {

// The system's words, in English where the error has a portable meaning:
// Windows' own would be in the language and code page of the system.
std::string words_for(const std::error_code &error)
{
    const auto condition = error.default_error_condition();
    return condition.category() == std::generic_category() ? condition.message() : error.message();
}

// Takes the read-only mark off the entry and, in a folder, off all it
// holds, links left alone: Windows will not remove a read-only file.
void allow_removal(const fs::path &path)
{
    std::error_code ignored;
    const auto status = fs::symlink_status(path, ignored);
    if (fs::is_symlink(status)) {
        return;
    }
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    if (!fs::is_directory(status)) {
        return;
    }
    std::error_code error;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (!it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
}

// Removes the entry and all it holds; "" or what stopped it.
std::string remove_entry(const fs::path &path, const fs::path &folder)
{
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        allow_removal(path);
        error.clear();
        fs::remove_all(path, error);
    }
    if (error) {
        return shown(path.lexically_relative(folder)) + ": " + words_for(error);
    }
    return {};
}

} // namespace

std::string remove_tree(const fs::path &folder, bool keep_folder)
{
    try {
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        if (status.type() == fs::file_type::not_found) {
            return {};
        }
        if (error) {
            return shown(folder) + ": " + words_for(error);
        }
        if (!keep_folder) {
            return remove_entry(folder, folder.parent_path());
        }
        if (!fs::is_directory(status)) {
            return shown(folder) + ": not a folder";
        }
        // The names first, then the removals: the listing is not disturbed.
        std::vector<fs::path> entries;
        fs::directory_iterator it(folder, error);
        for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
            entries.push_back(it->path());
        }
        if (error) {
            return shown(folder) + ": " + words_for(error);
        }
        std::string problem;
        for (const auto &entry : entries) {
            std::string said = remove_entry(entry, folder);
            if (problem.empty()) {
                problem = std::move(said);
            }
        }
        return problem;
    }
    catch (const std::exception &exception) {
        return stopped(&exception);
    }
    catch (...) {
        return stopped(nullptr);
    }
}

TreeUsage measure_tree(const fs::path &folder, std::uint64_t most_entries)
{
    TreeUsage usage;
    try {
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(folder, error))) {
            return usage;
        }
        // Without follow_directory_symlink: a link to a folder is an entry.
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                            error);
        for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
            if (++usage.entries > most_entries) {
                usage.cut = true;
                break;
            }
            // The standard library knows no allocated size: the file's size.
            std::error_code ignored;
            if (fs::is_regular_file(it->symlink_status(ignored))) {
                const auto size = it->file_size(ignored);
                if (!ignored) {
                    usage.bytes += size;
                }
            }
        }
    }
    catch (...) {
        // What was counted so far.
    }
    return usage;
}

#else

namespace {

#ifdef AT_NO_AUTOMOUNT
constexpr int stat_flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
#else
constexpr int stat_flags = AT_SYMLINK_NOFOLLOW;
#endif

constexpr mode_t remove_rights = S_IRWXU;
constexpr mode_t read_rights = S_IRUSR | S_IXUSR;

// How often a folder is read while emptied: once, once more to see that
// all went, and a last time should something have come meanwhile.
constexpr int most_reads = 3;

// How much of a long path a problem shows: its end.
constexpr std::size_t most_shown = 160;

std::string words_for(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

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

// Whether a file system is mounted on the folder name in dir: one of its
// own, or on Linux also a folder bound there from the same one, which
// st_dev cannot tell.
bool is_mount_point(int dir, const char *name, const struct stat &seen, dev_t top)
{
    if (seen.st_dev != top) {
        return true;
    }
#if defined(__linux__) && defined(STATX_ATTR_MOUNT_ROOT)
    struct statx x {};
    if (::statx(dir, name, stat_flags, 0, &x) == 0 &&
        (x.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (x.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
#else
    (void)dir;
    (void)name;
#endif
    return false;
}

// Opens the folder name in dir, never through a link. Where its owner may
// not read it, grants them `rights` first; AT_SYMLINK_NOFOLLOW, so that a
// link put in its place changes nothing. -1 with errno where it fails.
int open_folder(int dir, const char *name, const struct stat &seen, mode_t rights)
{
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir, name, flags);
    if (fd < 0 && errno == EACCES) {
        const auto mode = static_cast<mode_t>((seen.st_mode & 07777U) | rights);
        if (::fchmodat(dir, name, mode, AT_SYMLINK_NOFOLLOW) != 0) {
            errno = EACCES;
            return -1;
        }
        fd = ::openat(dir, name, flags);
    }
    return fd;
}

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
    Start start(const fs::path &folder, mode_t rights)
    {
        struct stat seen {};
        if (::fstatat(AT_FDCWD, folder.c_str(), &seen, stat_flags) != 0) {
            if (errno == ENOENT) {
                return Start::absent;
            }
            problem_ = shown(folder) + ": " + words_for(errno);
            return Start::failed;
        }
        if (!S_ISDIR(seen.st_mode)) {
            return Start::not_folder;
        }
        Fd top(open_folder(AT_FDCWD, folder.c_str(), seen, rights));
        struct stat st {};
        if (top.get() < 0 || ::fstat(top.get(), &st) != 0) {
            problem_ = shown(folder) + ": " + words_for(errno);
            return Start::failed;
        }
        if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
            problem_ = shown(folder) + ": replaced while it was opened";
            return Start::failed;
        }
        grant(top.get(), st, rights);
        top_dev_ = st.st_dev;
        enter(std::move(top), {}, st);
        return Start::open;
    }

    // Goes into the subfolder name of the folder it is in, with `rights`
    // granted to its owner where it lacks them.
    Step down(const std::string &name, mode_t rights)
    {
        struct stat seen {};
        if (::fstatat(fd(), name.c_str(), &seen, stat_flags) != 0) {
            if (errno == ENOENT) {
                return Step::gone;
            }
            note(name, words_for(errno));
            return Step::refused;
        }
        if (!S_ISDIR(seen.st_mode)) {
            return Step::not_folder;
        }
        if (is_mount_point(fd(), name.c_str(), seen, top_dev_)) {
            note(name, "another file system is mounted there");
            return Step::refused;
        }
        if (on_path_.count({seen.st_dev, seen.st_ino}) != 0) {
            note(name, "a folder that holds it, met again");
            return Step::refused;
        }
        Fd child(open_folder(fd(), name.c_str(), seen, rights));
        struct stat st {};
        if (child.get() < 0 || ::fstat(child.get(), &st) != 0) {
            note(name, words_for(errno));
            return Step::refused;
        }
        if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
            note(name, "replaced while it was opened");
            return Step::refused;
        }
        grant(child.get(), st, rights);
        enter(std::move(child), name, st);
        return Step::in;
    }

    // Goes back to the folder above, which must be the one it came from:
    // false, with the problem noted, where the tree was moved meanwhile.
    bool up()
    {
        Fd parent(::openat(fd(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat st {};
        if (parent.get() < 0 || ::fstat(parent.get(), &st) != 0) {
            note({}, words_for(errno));
            return false;
        }
        const Level &above = levels_[levels_.size() - 2];
        if (st.st_dev != above.dev || st.st_ino != above.ino) {
            note({}, "moved while it was read");
            return false;
        }
        on_path_.erase({levels_.back().dev, levels_.back().ino});
        levels_.pop_back();
        fd_ = std::move(parent);
        return true;
    }

    [[nodiscard]] int fd() const { return fd_.get(); }
    [[nodiscard]] dev_t top_dev() const { return top_dev_; }
    Level &here() { return levels_.back(); }
    [[nodiscard]] bool at_top() const { return levels_.size() == 1; }
    void close() { fd_.reset(); }

    // Keeps the first problem: the entry's path from the top (the folder
    // it is in for an empty name) and what went wrong.
    void note(const std::string &name, const std::string &what)
    {
        if (problem_.empty()) {
            problem_ = where(name) + ": " + what;
        }
    }
    [[nodiscard]] const std::string &problem() const { return problem_; }

  private:
    std::string problem_;
    Fd fd_;
    dev_t top_dev_ = 0;
    std::vector<Level> levels_;
    std::set<std::pair<dev_t, ino_t>> on_path_;

    static void grant(int fd, const struct stat &st, mode_t rights)
    {
        if ((st.st_mode & rights) != rights) {
            // Where it fails, so does the reading or removal after, and says so.
            ::fchmod(fd, static_cast<mode_t>((st.st_mode & 07777U) | rights));
        }
    }

    void enter(Fd fd, const std::string &name, const struct stat &st)
    {
        levels_.push_back(Level{name, st.st_dev, st.st_ino, {}, 0, {}, 0});
        on_path_.insert({st.st_dev, st.st_ino});
        fd_ = std::move(fd);
    }

    // The path from the top, its end where it is long, as a learner can
    // read it: the names are the program's.
    [[nodiscard]] std::string where(const std::string &name) const
    {
        std::string path;
        for (std::size_t i = 1; i < levels_.size(); ++i) {
            path += levels_[i].name;
            path += '/';
        }
        path += name;
        if (!path.empty() && path.back() == '/') {
            path.pop_back();
        }
        if (path.empty()) {
            return ".";
        }
        if (path.size() > most_shown) {
            const auto from = path.find('/', path.size() - most_shown);
            if (from != std::string::npos) {
                path = ".../" + path.substr(from + 1);
            }
        }
        return visible(path);
    }
};

// Removes a file, link or other entry that is not a folder.
void remove_file(Walk &walk, const char *name)
{
    if (::unlinkat(walk.fd(), name, 0) != 0 && errno != ENOENT) {
        walk.note(name, words_for(errno));
        walk.here().left.emplace(name);
    }
}

// Reads the folder it is in, removes what is not a folder and lists the
// folders; whether it found anything but what could not be removed.
bool read_and_remove(Walk &walk)
{
    Level &here = walk.here();
    here.folders.clear();
    here.next = 0;
    bool found = false;
    const int error = read_folder(walk.fd(), [&](const char *name, Kind kind) {
        if (!here.left.empty() && here.left.count(name) != 0) {
            return true;
        }
        found = true;
        if (kind == Kind::folder) {
            here.folders.emplace_back(name);
            return true;
        }
        // Where the entry says it is no folder, unlink needs no look first.
        if (kind == Kind::other && ::unlinkat(walk.fd(), name, 0) == 0) {
            return true;
        }
        struct stat st {};
        if (::fstatat(walk.fd(), name, &st, stat_flags) != 0) {
            if (errno != ENOENT) {
                walk.note(name, words_for(errno));
                here.left.emplace(name);
            }
        }
        else if (S_ISDIR(st.st_mode)) {
            here.folders.emplace_back(name);
        }
        else {
            remove_file(walk, name);
        }
        return true;
    });
    if (error != 0) {
        walk.note({}, words_for(error));
        return false;
    }
    return found;
}

// Empties the folder the walk is at, depth first.
void empty_tree(Walk &walk)
{
    for (;;) {
        Level &here = walk.here();
        if (here.next < here.folders.size()) {
            const std::string name = std::move(here.folders[here.next++]);
            switch (walk.down(name, remove_rights)) {
            case Step::in:
            case Step::gone:
                break;
            case Step::not_folder:
                remove_file(walk, name.c_str());
                break;
            case Step::refused:
                walk.here().left.insert(name);
                break;
            }
            continue;
        }
        if (here.reads < most_reads) {
            ++here.reads;
            if (read_and_remove(walk)) {
                continue;
            }
        }
        // Nothing left in it that can go: the folder itself, from above.
        if (walk.at_top()) {
            return;
        }
        const std::string name = here.name;
        if (!walk.up()) {
            return;
        }
        if (::unlinkat(walk.fd(), name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
            walk.note(name, words_for(errno));
            walk.here().left.insert(name);
        }
    }
}

// Counts the entries of the folder the walk is at and lists its folders;
// false once the count passes most.
bool count_folder(Walk &walk, TreeUsage &usage, std::uint64_t most,
                  std::set<std::pair<dev_t, ino_t>> &linked)
{
    Level &here = walk.here();
    read_folder(walk.fd(), [&](const char *name, Kind) {
        struct stat st {};
        const bool seen = ::fstatat(walk.fd(), name, &st, stat_flags) == 0;
        if (!seen && errno == ENOENT) {
            return true;
        }
        if (++usage.entries > most) {
            usage.cut = true;
            return false;
        }
        // On another file system mounted here: neither its size nor its
        // entries are this tree's.
        if (!seen || st.st_dev != walk.top_dev()) {
            return true;
        }
        // A file of several names takes its blocks once.
        if (S_ISDIR(st.st_mode) || st.st_nlink < 2 ||
            linked.insert({st.st_dev, st.st_ino}).second) {
            usage.bytes += static_cast<std::uint64_t>(st.st_blocks) * 512U;
        }
        if (S_ISDIR(st.st_mode)) {
            here.folders.emplace_back(name);
        }
        return true;
    });
    return !usage.cut;
}

} // namespace

std::string remove_tree(const fs::path &folder, bool keep_folder)
{
    try {
        Walk walk;
        switch (walk.start(folder, remove_rights)) {
        case Start::absent:
            return {};
        case Start::failed:
            return walk.problem();
        case Start::not_folder:
            if (keep_folder) {
                return shown(folder) + ": not a folder";
            }
            if (::unlink(folder.c_str()) != 0 && errno != ENOENT) {
                return shown(folder) + ": " + words_for(errno);
            }
            return {};
        case Start::open:
            break;
        }
        empty_tree(walk);
        walk.close();
        if (walk.problem().empty() && !keep_folder && ::rmdir(folder.c_str()) != 0 &&
            errno != ENOENT) {
            return shown(folder) + ": " + words_for(errno);
        }
        return walk.problem();
    }
    catch (const std::exception &exception) {
        return stopped(&exception);
    }
    catch (...) {
        return stopped(nullptr);
    }
}

TreeUsage measure_tree(const fs::path &folder, std::uint64_t most_entries)
{
    TreeUsage usage;
    try {
        Walk walk;
        if (walk.start(folder, read_rights) != Start::open) {
            return usage;
        }
        std::set<std::pair<dev_t, ino_t>> linked;
        for (;;) {
            Level &here = walk.here();
            if (here.reads == 0) {
                here.reads = 1;
                if (!count_folder(walk, usage, most_entries, linked)) {
                    return usage;
                }
            }
            if (here.next < here.folders.size()) {
                // Counted already: one it cannot go into has its contents unseen.
                const std::string name = std::move(here.folders[here.next++]);
                walk.down(name, read_rights);
                continue;
            }
            if (walk.at_top() || !walk.up()) {
                return usage;
            }
        }
    }
    catch (...) {
        // What was counted so far.
    }
    return usage;
}

#endif

} // namespace check
