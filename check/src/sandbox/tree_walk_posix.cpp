// The walk of a tree on POSIX: down by name from the descriptor of the
// folder it is in, and back up by "..", each step checked.
#include "sandbox/tree_walk.hpp"

#include "base/text.hpp"
#include "sandbox/tree_words.hpp"

#include <system_error>

namespace check::tree_walk {

namespace fs = std::filesystem;

namespace {

// How much of a long path a problem shows: its end.
constexpr std::size_t most_shown = 160;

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
    // The mask tells whether the attribute is reported here at all; where it is not, a clear bit
    // would prove nothing, and the answer rests on st_dev alone.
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

} // namespace

std::string words_for(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

int open_folder(int dir, const char *name, const struct stat &seen, mode_t rights)
{
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir, name, flags);
    // Only a refusal for want of rights is worth a second try. The new mode adds to the old one:
    // 0100 with rights 0500 becomes 0500, with 0700 it becomes 0700.
    if (fd < 0 && errno == EACCES) {
        const auto mode = static_cast<mode_t>((seen.st_mode & 07777U) | rights);
        if (::fchmodat(dir, name, mode, AT_SYMLINK_NOFOLLOW) != 0) {
            // Callers put errno into words, so it names the refused open again, whatever the
            // failed change of mode left there.
            errno = EACCES;
            return -1;
        }
        fd = ::openat(dir, name, flags);
    }
    return fd;
}

Start Walk::start(const fs::path &folder, mode_t rights)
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
    // The name could have come to mean another folder between the look and the open; device and
    // inode together show that it is still the same one.
    if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
        problem_ = shown(folder) + ": replaced while it was opened";
        return Start::failed;
    }
    // A folder can open for reading and still lack other rights: one of mode 0500 opens at once,
    // but nothing could be unlinked in it before it has 0700.
    grant(top.get(), st, rights);
    top_dev_ = st.st_dev;
    enter(std::move(top), {}, st);
    return Start::open;
}

Step Walk::down(const std::string &name, mode_t rights)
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
    // Asked before the folder is opened, so that a refused mount is neither entered nor given
    // other rights.
    if (is_mount_point(fd(), name.c_str(), seen, top_dev_)) {
        note(name, "another file system is mounted there");
        return Step::refused;
    }
    // on_path_ holds the folders from the top down to this one; going into one of them again would
    // lead round in a circle.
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
    // The mount and circle checks above looked at `seen`; they hold for the opened folder only if
    // it is the same one.
    if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
        note(name, "replaced while it was opened");
        return Step::refused;
    }
    grant(child.get(), st, rights);
    enter(std::move(child), name, st);
    return Step::in;
}

// Must not be called at the top, where there is no level above to compare with. On false the
// levels and the descriptor stay as they were.
bool Walk::up()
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
    // Erased first, as the key is read from the level that the next line destroys.
    on_path_.erase({levels_.back().dev, levels_.back().ino});
    levels_.pop_back();
    fd_ = std::move(parent);
    return true;
}

void Walk::note(const std::string &name, const std::string &what)
{
    if (problem_.empty()) {
        problem_ = where(name) + ": " + what;
    }
}

void Walk::grant(int fd, const struct stat &st, mode_t rights)
{
    // All the bits must be there, not just some: 0500 against 0700 gives 0500, so the mode is
    // changed. The mask 07777 drops the file type and keeps the set-id and sticky bits.
    if ((st.st_mode & rights) != rights) {
        // Where it fails, so does the reading or removal after, and says so.
        ::fchmod(fd, static_cast<mode_t>((st.st_mode & 07777U) | rights));
    }
}

void Walk::enter(Fd fd, const std::string &name, const struct stat &st)
{
    // Adding a level may move the others in memory, so a reference got from here() before going
    // down must not be used after it.
    levels_.push_back(Level{name, st.st_dev, st.st_ino, {}, 0, {}, 0});
    on_path_.insert({st.st_dev, st.st_ino});
    // This closes the descriptor of the folder above, which is why up() has to open ".." anew.
    fd_ = std::move(fd);
}

std::string Walk::where(const std::string &name) const
{
    std::string path;
    for (std::size_t i = 1; i < levels_.size(); ++i) {
        path += levels_[i].name;
        path += '/';
    }
    path += name;
    // An empty name leaves the slash of the last level: "a/b/" becomes "a/b".
    if (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    if (path.empty()) {
        return ".";
    }
    if (path.size() > most_shown) {
        // Cuts at a slash, so that no name is shown in part: of 200 characters the search starts
        // at 40. Where the last name alone has 160 or more, no slash is found and the path stays
        // whole.
        const auto from = path.find('/', path.size() - most_shown);
        if (from != std::string::npos) {
            path = ".../" + path.substr(from + 1);
        }
    }
    return visible(path);
}

} // namespace check::tree_walk
