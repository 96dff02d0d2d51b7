// A small scanner of C++ sources as text, for choosing what a program's
// folder compiles: never a compiler's view of them.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace check {

// Whether a C++ source, as text, defines main: a cheap look, comments and
// literals aside, for "int main(...) {" and its like.
bool defines_main(std::string_view source);

// Of one program's sources (readable copies), those compiled together:
// all but those another of them includes (#include "util.cpp"), the
// one that defines main first. Where two or more define main, none:
// `mains` holds them.
struct ChosenSources {
    std::vector<std::filesystem::path> compiled;
    std::vector<std::filesystem::path> mains;
};
ChosenSources choose_sources(const std::vector<std::filesystem::path> &sources);

} // namespace check
