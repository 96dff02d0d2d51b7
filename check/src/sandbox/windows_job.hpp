// The job object of a run on Windows: it holds the limits, and ends every
// process the program starts along with it.
#pragma once

#include "base/windows_api.hpp"
#include "model/run.hpp"
#include "sandbox/windows_handle.hpp"

namespace check {

// A job with the limits into job; ERROR_SUCCESS, or what failed.
DWORD make_job(const Limits &limits, Handle &job);

// Processor time of all the job's processes, those that ended included.
double processor_seconds(HANDLE job);

} // namespace check
