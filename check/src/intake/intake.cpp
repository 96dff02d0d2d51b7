#include "intake/intake.hpp"
#include "base/files.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace check {
namespace fs = std::filesystem;
namespace {

// Both paths without links.
bool inside(const fs::path &path, const fs::path &folder)
{
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

Refused refused(const fs::path &file, Refusal why, std::uint64_t most = 0)
{
    return {text_of(file), why, most};
}

// Where the file leads, relative to the hand-in's folder (root, without
// links): the file itself, or what its links lead to. Refused where that is
// no file inside the hand-in.
std::optional<Refused> resolve(const fs::path &root, const fs::path &file, fs::path &real)
{
    std::error_code error;
    const fs::path path = root / file;
    const fs::path target = fs::canonical(path, error);
    if (error) {
        std::error_code ignored;
        return refused(file, fs::is_symlink(fs::symlink_status(path, ignored))
                                 ? Refusal::broken_link
                                 : Refusal::unreadable);
    }
    if (fs::is_directory(target, error)) {
        std::error_code ignored;
        return refused(file, fs::is_symlink(fs::symlink_status(path, ignored))
                                 ? Refusal::link_to_folder
                                 : Refusal::not_a_file);
    }
    if (!inside(target, root)) {
        return refused(file, Refusal::link_outside);
    }
    real = target.lexically_relative(root);
    return std::nullopt;
}

// The hand-in's folder without links (root), and where in it the file leads
// (real): refused where that is no regular file of the hand-in. Never
// opened where it is no regular file: a device may do something as it
// opens.
std::optional<Refused> locate(const fs::path &handin, const fs::path &file, fs::path &root,
                              fs::path &real)
{
    std::error_code error;
    root = fs::canonical(handin, error);
    if (error) {
        return refused(file, Refusal::unreadable);
    }
    if (auto why = resolve(root, file, real)) {
        return why;
    }
    if (!fs::is_regular_file(fs::symlink_status(root / real, error))) {
        return refused(file, Refusal::not_a_file);
    }
    return std::nullopt;
}

#ifndef _WIN32

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor(Descriptor &&) = delete;
    Descriptor &operator=(Descriptor &&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

// The file, relative to the root, opened with every folder on the way to it
// and itself without following a link; -1 where that cannot be.
int open_beneath(const fs::path &root, const fs::path &relative)
{
    const std::vector<fs::path> parts(relative.begin(), relative.end());
    int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t i = 0; folder >= 0 && i + 1 < parts.size(); ++i) {
        const int next =
            ::openat(folder, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    if (folder < 0) {
        return -1;
    }
    // Not blocking: a named pipe opens at once, to be refused.
    const int file = ::openat(folder, parts.back().c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int why = errno;
    ::close(folder);
    errno = why;
    return file;
}

[[noreturn]] void cannot_write(const fs::path &to)
{
    throw std::system_error(errno, std::generic_category(), "cannot write " + text_of(to));
}

// Copies what the descriptor reads to `to`, made anew with the mode, up to
// `most` bytes; false where more came or the reading failed, and then
// nothing is left at `to`.
bool copy_out(int in, const fs::path &to, std::uint64_t most, mode_t mode, Refusal &why)
{
    std::error_code error;
    fs::remove(to, error);
    const Descriptor out(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (out.get() < 0 || ::fchmod(out.get(), mode) != 0) {
        cannot_write(to);
    }
    std::vector<char> buffer(std::size_t{1} << 16U);
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || (total += static_cast<std::uint64_t>(n)) > most) {
            // It grew while it was read, or cannot be read.
            why = n < 0 ? Refusal::unreadable : Refusal::too_large;
            fs::remove(to, error);
            return false;
        }
        if (n == 0) {
            return true;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t written =
                ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
            if (written < 0 && errno != EINTR) {
                cannot_write(to);
            }
            done += std::max<ssize_t>(written, 0);
        }
    }
}

// Judges the file as opened and, with somewhere to copy it, copies it:
// mode_of tells the copy's mode from the original's.
template <typename Mode>
std::optional<Refused> take(const fs::path &handin, const fs::path &file, const fs::path *to,
                            std::uint64_t most, Mode mode_of)
{
    fs::path root;
    fs::path real;
    if (auto why = locate(handin, file, root, real)) {
        return why;
    }
    const Descriptor in(open_beneath(root, real));
    struct stat about {};
    if (in.get() < 0 || ::fstat(in.get(), &about) != 0) {
        return refused(file, errno == ENXIO ? Refusal::not_a_file : Refusal::unreadable);
    }
    if (!S_ISREG(about.st_mode)) {
        return refused(file, Refusal::not_a_file);
    }
    if (about.st_nlink != 1) {
        return refused(file, Refusal::hard_link);
    }
    if (about.st_size < 0 || static_cast<std::uint64_t>(about.st_size) > most) {
        return refused(file, Refusal::too_large, most);
    }
    Refusal why = Refusal::unreadable;
    if (to != nullptr && !copy_out(in.get(), *to, most, mode_of(about.st_mode), why)) {
        return refused(file, why, why == Refusal::too_large ? most : 0);
    }
    return std::nullopt;
}

mode_t source_mode(mode_t /*original*/) { return S_IRUSR | S_IWUSR; }

mode_t program_mode(mode_t original)
{
    const mode_t read = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    return (original & S_IXUSR) != 0 ? read | S_IXUSR | S_IXGRP | S_IXOTH : read;
}

#else

// No descriptor of that kind here: the file judged by its name, and read
// as the file it is.
template <typename Mode>
std::optional<Refused> take(const fs::path &handin, const fs::path &file, const fs::path *to,
                            std::uint64_t most, Mode mode_of)
{
    fs::path root;
    fs::path real;
    if (auto why = locate(handin, file, root, real)) {
        return why;
    }
    std::error_code error;
    const fs::path path = root / real;
    if (fs::hard_link_count(path, error) != 1) {
        return refused(file, error ? Refusal::unreadable : Refusal::hard_link);
    }
    const auto size = fs::file_size(path, error);
    if (error || size > most) {
        return refused(file, error ? Refusal::unreadable : Refusal::too_large, error ? 0 : most);
    }
    if (to == nullptr) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return refused(file, Refusal::unreadable);
    }
    fs::remove(*to, error);
    std::string bytes(static_cast<std::size_t>(most) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > most || in.bad()) {
        return refused(file, in.bad() ? Refusal::unreadable : Refusal::too_large,
                       in.bad() ? 0 : most);
    }
    std::ofstream out(*to, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
        throw std::system_error(std::make_error_code(std::errc::io_error),
                                "cannot write " + text_of(*to));
    }
    fs::permissions(*to, mode_of(), fs::perm_options::replace);
    return std::nullopt;
}

fs::perms source_mode() { return fs::perms::owner_read | fs::perms::owner_write; }

fs::perms program_mode() { return fs::perms::owner_all; }

#endif

} // namespace

std::optional<Refused> refusal_of(const fs::path &handin, const fs::path &file, std::uint64_t most)
{
    return take(handin, file, nullptr, most, source_mode);
}

std::optional<Refused> take_source(const fs::path &handin, const fs::path &file, const fs::path &to)
{
    return take(handin, file, &to, largest_source, source_mode);
}

std::optional<Refused> take_program(const fs::path &handin, const fs::path &file,
                                    const fs::path &to)
{
    return take(handin, file, &to, largest_program, program_mode);
}

void make_private_folder(const fs::path &folder)
{
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

} // namespace check
