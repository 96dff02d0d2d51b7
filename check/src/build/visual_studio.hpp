// Visual Studio's compiler on a learner's Windows: found through vswhere,
// which the Visual Studio Installer puts in a folder of its own, and run in
// the environment its vcvars32.bat makes, as its Developer Command Prompt
// for x86 would.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct VisualStudio {
    std::string cl;                       // cl.exe
    std::vector<std::string> environment; // PATH, INCLUDE, LIB and LIBPATH, NAME=value each
};

// The newest Visual Studio with its C++ tools; none where there is none,
// and off Windows.
std::optional<VisualStudio> find_visual_studio();

// Of what cmd's `set` prints, the variables a compile with cl needs, their
// names in capitals, as NAME=value.
std::vector<std::string> compile_variables(std::string_view set_output);

} // namespace check
