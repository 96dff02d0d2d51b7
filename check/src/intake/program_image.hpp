// Reading what a program's file says of itself: its format by its first
// bytes; for ELF and PE the machine; for PE the DLLs it imports.
#pragma once

#include "model/target.hpp"

#include <filesystem>
#include <string_view>

namespace check {

// Of the file's bytes; every offset is checked, so that any bytes at all
// give an image (ProgramImage{} at worst).
ProgramImage program_image(std::string_view bytes);

// Of the file, read up to its first so many bytes.
ProgramImage read_program_image(const std::filesystem::path &file);

} // namespace check
