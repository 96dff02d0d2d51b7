// How much memory the compiles may take, side by side.
#pragma once

#include <cstdint>

namespace check {

// How many compiles may go side by side: jobs at most, and no more than
// the memory available holds, each taking each_bytes at most; at least one.
// Where available is 0 (not known), jobs.
unsigned compiles_side_by_side(unsigned jobs, std::uint64_t available, std::uint64_t each_bytes);

// The memory this process may still take: the system's available memory,
// or less where the control group it is in allows less; 0 where not known.
std::uint64_t available_memory();

} // namespace check
