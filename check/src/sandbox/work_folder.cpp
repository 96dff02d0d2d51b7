// The work folder's lock: a file in it, held while this process keeps it
// open.
#include "sandbox/work_folder.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#ifdef _WIN32
#include "base/windows_api.hpp"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace check {
namespace fs = std::filesystem;

WorkFolder::WorkFolder(WorkFolder &&other) noexcept : path(std::move(other.path)), lock(other.lock)
{
    other.lock = -1;
}

WorkFolder::~WorkFolder()
{
    if (lock == -1) {
        return;
    }
#ifdef _WIN32
    CloseHandle(reinterpret_cast<HANDLE>(lock));
#else
    ::close(static_cast<int>(lock));
#endif
}

namespace {

// The lock of a work folder: a file in it, held while this process keeps
// it open (on Windows, open to no other).
constexpr const char *lock_name = ".learner_check.lock";

// Takes the folder's lock at once, or says it is held (-1).
std::intptr_t try_lock(const fs::path &folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path file = folder / lock_name;
#ifdef _WIN32
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
#else
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#endif
}

} // namespace

WorkFolder hold_work_folder(const fs::path &asked, const fs::path &base, Language language)
{
    WorkFolder held;
    if (asked.empty()) {
        constexpr int most = 16;
        for (int n = 1; n <= most && held.lock == -1; ++n) {
            held.path = n == 1 ? base : path_of(text_of(base) + "." + std::to_string(n));
            held.lock = try_lock(held.path);
        }
        if (held.lock != -1) {
            return held;
        }
    }
    held.path = asked.empty() ? base : asked;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<int>(work_folder_wait_seconds * 1000));
    while ((held.lock = try_lock(held.path)) == -1) {
        if (std::chrono::steady_clock::now() >= until) {
            throw std::runtime_error(say(
                language, texts::work_folder_busy,
                {text_of(held.path),
                 decimal(language, std::to_string(static_cast<int>(work_folder_wait_seconds)))}));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return held;
}

} // namespace check
