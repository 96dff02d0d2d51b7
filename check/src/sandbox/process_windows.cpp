// The process runner's helpers on Windows, where a job object stands for
// the box's users and namespaces.
#include "sandbox/process.hpp"

#include <filesystem>
#include <string>

namespace check {

// Windows has no users to spare for a box: the job object holds the program.
bool may_use_box_user() { return false; }

// With no box user, a file stays this process's.
void give_to(const std::filesystem::path & /*path*/, unsigned /*user*/) {}

void end_processes_of(unsigned /*user*/) {}

// A Windows program's command line stays its own.
void keep_command_line(char ** /*argv*/) {}

// The job object holds the program's processes instead.
bool own_namespace_works(std::string &why_not)
{
    why_not = "Windows has no namespaces";
    return false;
}

bool host_read_only_works() { return false; }

} // namespace check
