// The check's work folder, held by a lock in it.
#pragma once

#include "base/language.hpp"

#include <cstdint>
#include <filesystem>

namespace check {

// The work folder, held by a lock in it for the whole check: two checks at
// once never share one.
struct WorkFolder {
    std::filesystem::path path;
    std::intptr_t lock = -1; // the descriptor, or on Windows the handle, that holds it

    WorkFolder() = default;
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;
    WorkFolder(WorkFolder &&other) noexcept;
    WorkFolder &operator=(WorkFolder &&) = delete;
    ~WorkFolder();
};

// How long a check waits for another to let its work folder go.
inline constexpr double work_folder_wait_seconds = 5;

// The folder asked for, made where it is not there, and held; where
// another check holds it, waited for a little, then a sentence that names
// it is thrown. With none asked for: the first of base, base.2, ...,
// base.16 that no check holds, so that two checks at once need no --work
// of their own; where all are held, base is waited for.
WorkFolder hold_work_folder(const std::filesystem::path &asked, const std::filesystem::path &base,
                            Language language);

} // namespace check
