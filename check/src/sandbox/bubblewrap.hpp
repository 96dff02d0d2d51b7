// Finding bubblewrap, and the namespaces it gives a compile or a run.
#pragma once

#include "sandbox/box.hpp"

#include <string>
#include <vector>

namespace check {

// The namespaces of a run: all of them; but root keeps its own user
// namespace, where the programs' own users exist.
std::vector<std::string> bwrap_namespaces();

// Whether bubblewrap is installed and works here: its path into the box's
// bwrap; why not where it does not.
void find_bwrap(Box &box);

} // namespace check
