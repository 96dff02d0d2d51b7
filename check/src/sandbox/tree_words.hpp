// How the removal and measuring of a tree say a problem.
#pragma once

#include "base/files.hpp"
#include "base/text.hpp"

#include <exception>
#include <filesystem>
#include <string>

namespace check::tree_walk {

// A path as a learner can read it: the names are the program's.
inline std::string shown(const std::filesystem::path &path) { return visible(text_of(path)); }

// Said where removal stopped on an exception, which it lets no caller see.
inline std::string stopped(const std::exception *exception)
{
    return std::string("removal stopped: ") +
           (exception != nullptr ? exception->what() : "unknown error");
}

} // namespace check::tree_walk
