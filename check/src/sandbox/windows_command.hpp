// How a program is started on Windows with no shell: its file, its quoted
// command line and its environment block.
#pragma once

#include <string>
#include <vector>

namespace check {

// Whether the path names a file, not a folder.
bool is_file(const std::wstring &path);

// CreateProcessW would hand these to cmd.exe.
bool is_batch_file(const std::wstring &path);

// The program's path, quoted, then argv past its first word, each as the C
// runtime reads it back.
std::wstring command_line(const std::wstring &program, const std::vector<std::string> &argv);

// The launch's environment, and nothing of this process's, sorted by name
// as Windows keeps it.
std::wstring environment_block(const std::vector<std::string> &mine);

} // namespace check
