// The memory the compiles may take: what the system has available, and
// what the control groups of this process still let it take.
#include "sandbox/memory.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifdef __linux__
#include "sandbox/streamed.hpp"
#endif
#ifdef _WIN32
#include "base/windows_api.hpp"
#endif

namespace check {
namespace fs = std::filesystem;

unsigned compiles_side_by_side(unsigned jobs, std::uint64_t available, std::uint64_t each_bytes)
{
    jobs = std::max(1U, jobs);
    if (available == 0 || each_bytes == 0) {
        return jobs;
    }
    const std::uint64_t fit = std::max<std::uint64_t>(1, available / each_bytes);
    return static_cast<unsigned>(std::min<std::uint64_t>(jobs, fit));
}

namespace {

#ifdef __linux__
// A number of bytes from a file of one, such as a control group's
// memory.max; 0 for "max", none, or one too large to be a limit.
std::uint64_t bytes_in(const fs::path &file)
{
    std::ifstream in(file);
    std::uint64_t bytes = 0;
    return in >> bytes && bytes < (std::uint64_t{1} << 62U) ? bytes : 0;
}

// The least that the control groups of this process, and those above
// them, still let it take; 0 where none limits it. Version 2's, and
// version 1's memory controller where it is mounted where systems mount it.
std::uint64_t cgroup_room()
{
    std::istringstream groups(streamed("/proc/self/cgroup"));
    std::string line;
    constexpr std::uint64_t none = ~std::uint64_t{0};
    std::uint64_t room = none;
    while (std::getline(groups, line)) {
        // "0::/path", or "4:memory:/path" (the controllers may be several).
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            continue;
        }
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const fs::path path = fs::path(line.substr(second + 1)).relative_path();
        fs::path root;
        const char *limit = nullptr;
        const char *usage = nullptr;
        if (line.rfind("0::", 0) == 0) {
            root = "/sys/fs/cgroup";
            limit = "memory.max";
            usage = "memory.current";
        }
        else if (controllers.find(",memory,") != std::string::npos) {
            root = "/sys/fs/cgroup/memory";
            limit = "memory.limit_in_bytes";
            usage = "memory.usage_in_bytes";
        }
        else {
            continue;
        }
        for (fs::path group = root / path;; group = group.parent_path()) {
            const std::uint64_t most = bytes_in(group / limit);
            if (most != 0) {
                const std::uint64_t used = bytes_in(group / usage);
                room = std::min(room, most > used ? most - used : 0);
            }
            if (group == root || !group.has_relative_path()) {
                break;
            }
        }
    }
    // Full: room for the one compile that always goes.
    return room == none ? 0 : std::max<std::uint64_t>(room, 1);
}
#endif

} // namespace

std::uint64_t available_memory()
{
#ifdef __linux__
    std::istringstream info(streamed("/proc/meminfo"));
    std::string line;
    std::uint64_t available = 0;
    while (std::getline(info, line)) {
        const std::string name = "MemAvailable:";
        if (line.rfind(name, 0) == 0) {
            available = std::strtoull(line.c_str() + name.size(), nullptr, 10) << 10U;
        }
    }
    const std::uint64_t room = cgroup_room();
    return room != 0 && (available == 0 || room < available) ? room : available;
#elif defined(_WIN32)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
#else
    return 0;
#endif
}

} // namespace check
