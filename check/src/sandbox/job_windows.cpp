// The job object that holds a run's processes and limits on Windows.
#include "sandbox/windows_job.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace check {
namespace {

// Unless the limits say otherwise, beyond this many processes at once a
// program cannot start more: a fork bomb stops there.
constexpr DWORD active_processes = 16;

double seconds_of(LARGE_INTEGER ticks) { return static_cast<double>(ticks.QuadPart) / 1e7; }

} // namespace

double processor_seconds(HANDLE job)
{
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION account{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &account,
                                   sizeof account, nullptr)) {
        return 0;
    }
    return seconds_of(account.TotalUserTime) + seconds_of(account.TotalKernelTime);
}

DWORD make_job(const Limits &limits, Handle &job)
{
    job.reset(CreateJobObjectW(nullptr, nullptr));
    if (!job.valid()) {
        return GetLastError();
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    auto &basic = info.BasicLimitInformation;
    basic.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                       JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION |
                       JOB_OBJECT_LIMIT_ACTIVE_PROCESS;
    basic.ActiveProcessLimit =
        limits.processes > 0 ? static_cast<DWORD>(limits.processes) : active_processes;
    if (limits.cpu_seconds > 0) {
        // User time of all its processes together; the loop also watches
        // user and kernel time, as the limit on POSIX counts both.
        basic.LimitFlags |= JOB_OBJECT_LIMIT_JOB_TIME;
        basic.PerJobUserTimeLimit.QuadPart = static_cast<LONGLONG>(limits.cpu_seconds * 1e7);
    }
    if (limits.memory_bytes > 0) {
        basic.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        info.ProcessMemoryLimit = static_cast<SIZE_T>(
            std::min<std::uint64_t>(limits.memory_bytes, std::numeric_limits<SIZE_T>::max()));
    }
    if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &info,
                                 sizeof info)) {
        return GetLastError();
    }
    return ERROR_SUCCESS;
}

} // namespace check
