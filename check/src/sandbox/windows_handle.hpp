// A handle of Windows', closed when it goes.
#pragma once

#include "base/windows_api.hpp"

namespace check {

// Owns one handle and closes it on reset or destruction; copying is deleted, so no two objects
// close the same one. INVALID_HANDLE_VALUE is stored as null, which leaves valid() a single test.
class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { reset(); }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != nullptr; }
    void reset(HANDLE h = nullptr)
    {
        if (h_ != nullptr) {
            CloseHandle(h_);
        }
        h_ = h == INVALID_HANDLE_VALUE ? nullptr : h;
    }

  private:
    HANDLE h_ = nullptr;
};

} // namespace check
