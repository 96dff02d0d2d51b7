// Text between UTF-8 and the UTF-16 of Windows' calls, and the system's
// words for an error. Windows only.
#pragma once

#include "base/windows_api.hpp"

#include <string>

namespace check {

// UTF-8 text as UTF-16; narrow() (process.hpp) is the way back.
std::wstring widen(const std::string &text);

// The system's words for an error code, without the full stop: the caller
// puts the sentence together.
std::string error_text(DWORD code);

} // namespace check
