// The environment the box gives a compile or a run.
#pragma once

#include <string>
#include <vector>

namespace check {

// The whole environment of a compile or a run: a short list of the box's,
// then the extra entries (TMPDIR, wine's), and nothing of the caller's.
enum class Purpose { compile, run };
std::vector<std::string> box_environment(Purpose purpose, const std::vector<std::string> &extra);

} // namespace check
