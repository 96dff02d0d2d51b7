// Taking a hand-in's files: each as itself, read through a descriptor opened
// without following a link, never a second name of a file that may lie
// elsewhere, a pipe or a device; the copies kept for the check's user alone.
#pragma once

#include "model/outcome.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace check {

// The most a source, and a built program, may weigh.
constexpr std::uint64_t largest_source = std::uint64_t{1} << 20U;
constexpr std::uint64_t largest_program = std::uint64_t{16} << 20U;

// Why the file may not be taken, or nothing. `file` is its path in the
// hand-in, relative to `handin`, the hand-in's folder. A file is taken where
// it is a regular file of one name and at most `most` bytes; a symbolic link
// is taken as the file it leads to, where that lies inside the hand-in and
// may be taken itself.
std::optional<Refused> refusal_of(const std::filesystem::path &handin,
                                  const std::filesystem::path &file, std::uint64_t most);

// The file copied to `to`, made anew for the check's user alone (0600), up
// to largest_source; or why not, and nothing left at `to`. What is judged is
// the file as opened, not its name.
std::optional<Refused> take_source(const std::filesystem::path &handin,
                                   const std::filesystem::path &file,
                                   const std::filesystem::path &to);

// A built program copied so, up to largest_program. The runs' own users
// read it as they read the programs the check builds: 0755 where the
// original has its owner's run bit, else 0644.
std::optional<Refused> take_program(const std::filesystem::path &handin,
                                    const std::filesystem::path &file,
                                    const std::filesystem::path &to);

// The folder made where it is not, the check's user's alone (0700); the
// folders on the way to it as they come.
void make_private_folder(const std::filesystem::path &folder);

} // namespace check
