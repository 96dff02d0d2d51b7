// Reading what a program's file says of itself: its format by its first
// bytes; for ELF and PE the machine; for PE the DLLs it imports.
#pragma once

#include "model/target.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Of the file's bytes; every offset is checked, so that any bytes at all
// give an image (ProgramImage{} at worst).
ProgramImage program_image(std::string_view bytes);

// Of the file, read up to its first so many bytes.
ProgramImage read_program_image(const std::filesystem::path &file);

// The first DLL the image imports that none of the folders holds, as
// Windows names the first it cannot find; empty where each is there. The
// API sets (api-ms-..., ext-ms-...) are names Windows resolves without a
// file of theirs.
std::string first_missing_import(const ProgramImage &image,
                                 const std::vector<std::filesystem::path> &folders);

} // namespace check
