// What a Windows program's file says of its machine and C runtime, and the
// type sizes it is then judged by.
#include "intake/program_image.hpp"
#include "table/runtimes.hpp"

#include "scratch.hpp"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace {

// Writes the low size bytes of value at the offset, least significant first, as PE fields are
// stored: 0x80 in four bytes becomes 80 00 00 00. The string must already reach to at + size,
// since indexing does not grow it, and size is at most 4, the width of value.
void put(std::string &bytes, std::size_t at, std::uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8U * i)) & 0xffU);
    }
}

// A PE file as a linker lays one out: the MZ header, "PE\0\0" at 0x80, the
// file and optional headers, one section at address 0x1000 and file offset
// 0x400 holding the import descriptors, the DLLs' names after them, each
// DLL's lookup table from 0x1500 and the functions' hints and names from
// 0x1900.
std::string pe_file(unsigned machine, bool plus, unsigned linker,
                    const std::vector<std::string> &dlls,
                    const std::vector<std::vector<std::string>> &functions = {})
{
    // Zeros everywhere first: the NUL after each name, the empty descriptor after the last DLL and
    // the zero entry that ends each lookup table are not written later, just left.
    std::string bytes(0x1000, '\0');
    bytes.replace(0, 2, "MZ");
    put(bytes, 0x3c, 0x80, 4);
    // The length is given because a plain literal would end at its first NUL; four bytes for four
    // keep the later offsets where they are.
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    put(bytes, 0x84, machine, 2);
    put(bytes, 0x86, 1, 2); // one section
    // The header at 0x80, its 4-byte signature and the 20-byte file header: 0x80 + 4 + 20 = 0x98.
    const std::size_t optional = 0x98;
    // The data directories follow 96 bytes of fields in PE32 and 112 in PE32+, so they start at
    // 0xf8 or 0x108, and the section header moves with them.
    const std::size_t directories = optional + (plus ? 112 : 96);
    put(bytes, 0x94, static_cast<std::uint32_t>(directories + 16 * 8 - optional), 2);
    put(bytes, optional, plus ? 0x20b : 0x10b, 2);
    put(bytes, optional + 2, linker, 1);
    put(bytes, directories - 4, 16, 4);
    // Imports are the second directory and each directory takes 8 bytes, an address and then a
    // size. The size counts one 20-byte descriptor more than there are DLLs, for the zero one at
    // the end.
    put(bytes, directories + 8, 0x1000, 4); // the imports
    put(bytes, directories + 12, static_cast<std::uint32_t>(20 * (dlls.size() + 1)), 4);
    const std::size_t section = directories + 16 * 8;
    bytes.replace(section, 5, ".idat");
    // Virtual size, address, size in the file and file offset: addresses 0x1000 to 0x1c00 lie at
    // 0x400 to 0x1000, the end of the bytes.
    put(bytes, section + 8, 0xc00, 4);
    put(bytes, section + 12, 0x1000, 4);
    put(bytes, section + 16, 0xc00, 4);
    put(bytes, section + 20, 0x400, 4);
    const auto file_at = [](std::uint32_t address) {
        return std::size_t{address} - 0x1000 + 0x400;
    };
    const std::size_t entry = plus ? 8 : 4;
    std::uint32_t name = 0x1200;
    std::uint32_t lookup = 0x1500;
    std::uint32_t hint = 0x1900;
    // Three cursors run on across the DLLs. Nothing checks their bounds: the names must fit below
    // 0x1500 and the lookup tables below 0x1900.
    for (std::size_t d = 0; d < dlls.size(); ++d) {
        put(bytes, file_at(0x1000) + 20 * d + 12, name, 4);
        bytes.replace(file_at(name), dlls[d].size(), dlls[d]);
        name += static_cast<std::uint32_t>(dlls[d].size() + 1);
        // A DLL without a list keeps a lookup address of 0, so the rows that give DLLs alone have
        // no function names.
        if (d < functions.size()) {
            // The lookup table's address in the descriptor, up to an entry of zeros.
            put(bytes, file_at(0x1000) + 20 * d, lookup, 4);
            for (const auto &function : functions[d]) {
                // Four bytes do for x64 too: the upper half of its 8-byte entry stays zero, and a
                // clear top bit means an import by name.
                put(bytes, file_at(lookup), hint, 4);
                bytes.replace(file_at(hint) + 2, function.size(), function);
                // Two bytes of hint, the name and its NUL: Sleep takes 8.
                hint += static_cast<std::uint32_t>(function.size() + 3);
                lookup += static_cast<std::uint32_t>(entry);
            }
            lookup += static_cast<std::uint32_t>(entry);
        }
    }
    return bytes;
}

} // namespace

TEST_CASE("A Windows program is judged by the type sizes of the C runtime it imports")
{
    constexpr unsigned x86 = check::pe_machine::x86;
    constexpr unsigned x64 = check::pe_machine::x64;
    // The DLLs decide where they name a runtime. With none named, linker 14 still gives the UCRT,
    // while linker 2 with msvcp140.dll alone gives nothing.
    const struct {
        const char *name;
        std::string bytes;
        const char *library; // none: no runtime known
        const char *machine;
        long file; // FILE's size
    } rows[] = {
        {"mingw-w64, msvcrt.dll", pe_file(x86, false, 2, {"KERNEL32.dll", "msvcrt.dll"}),
         "msvcrt.dll", "x86", 32},
        {"Dev-C++'s 64-bit GCC", pe_file(x64, true, 2, {"KERNEL32.dll", "msvcrt.dll"}),
         "msvcrt.dll", "x64", 48},
        {"Visual Studio, Release, Win32",
         pe_file(x86, false, 14,
                 {"VCRUNTIME140.dll", "api-ms-win-crt-stdio-l1-1-0.dll", "KERNEL32.dll"}),
         "UCRT", "x86", 4},
        {"Visual Studio, Debug, x64",
         pe_file(x64, true, 14, {"VCRUNTIME140D.dll", "ucrtbased.dll"}), "UCRT", "x64", 8},
        {"Visual Studio 2013", pe_file(x86, false, 12, {"MSVCR120.dll", "KERNEL32.dll"}),
         "msvcrt.dll", "x86", 32},
        {"Visual Studio, /MT: no runtime imported", pe_file(x64, true, 14, {"KERNEL32.dll"}),
         "UCRT", "x64", 8},
        {"the C++ library alone is no C runtime", pe_file(x86, false, 2, {"msvcp140.dll"}), nullptr,
         "", 0},
        {"no imports", pe_file(x86, false, 2, {}), nullptr, "", 0},
        {"an unknown machine", pe_file(0x200, true, 2, {"msvcrt.dll"}), nullptr, "", 0},
        {"not a PE",
         "\x7f"
         "ELF\x02\x01",
         nullptr, "", 0},
    };
    for (const auto &row : rows) {
        CAPTURE(row.name);
        const auto runtime = check::runtime_of(check::program_image(row.bytes));
        REQUIRE(runtime.has_value() == (row.library != nullptr));
        if (runtime) {
            CHECK(runtime->library == row.library);
            CHECK(runtime->machine == row.machine);
            CHECK(runtime->sizes.at("FILE") == row.file);
            CHECK(runtime->sizes.at("int") == 4);
        }
    }
}

TEST_CASE("A program's file cut anywhere, or pointing anywhere, still reads")
{
    const std::string whole = pe_file(check::pe_machine::x86, false, 2, {"msvcrt.dll"});
    const auto image = check::program_image(whole);
    REQUIRE(image.imports == std::vector<std::string>{"msvcrt.dll"});
    CHECK(image.machine == check::pe_machine::x86);
    // Steps of 7 from 0 to 4095 cut inside the headers, the descriptor and the name alike. Whether
    // the one DLL is still found depends on the cut, but a second must never appear.
    for (std::size_t size = 0; size < whole.size(); size += 7) {
        CAPTURE(size);
        const auto cut = check::program_image(std::string_view(whole).substr(0, size));
        CHECK(cut.imports.size() <= 1);
    }
    // Addresses and offsets past the end, and an import table that runs on.
    std::string wild = whole;
    // So near the top of 32 bits that adding a header's length wraps round: 0xfffffff0 + 0x18 is 8
    // in 32 bits.
    put(wild, 0x3c, 0xfffffff0U, 4);
    CHECK(check::program_image(wild).machine == 0);
    wild = whole;
    put(wild, 0x98 + 96 + 8, 0xffffff00U, 4);
    CHECK(check::program_image(wild).imports.empty());
    wild = whole;
    // The name field of the first descriptor; a DLL whose name cannot be reached is left out of
    // the list.
    put(wild, 0x400 + 12, 0x7fffffffU, 4);
    CHECK(check::program_image(wild).imports.empty());
}

TEST_CASE("The DLL a program lacks is the first it imports that no folder holds")
{
    const test::Scratch folder;
    for (const auto *file :
         {"system/kernel32.dll", "system/msvcrt.dll", "program/libgcc_s_dw2-1.dll"}) {
        test::write(folder / file, "MZ");
    }
    // A folder of that name is no DLL.
    std::filesystem::create_directories(folder / "system" / "libstdc++-6.dll");
    // The files are in lower case and the imports say KERNEL32.dll, so names must match whatever
    // their case, also on a file system that tells cases apart.
    const std::vector<std::filesystem::path> folders{folder / "program", folder / "system"};
    const struct {
        const char *what;
        std::vector<std::string> dlls;
        std::string missing;
    } rows[] = {
        {"Code::Blocks' build without -static",
         {"KERNEL32.dll", "msvcrt.dll", "libgcc_s_dw2-1.dll", "libstdc++-6.dll"},
         "libstdc++-6.dll"},
        {"the first of two missing, as Windows names it",
         {"KERNEL32.dll", "libwinpthread-1.dll", "libstdc++-6.dll"},
         "libwinpthread-1.dll"},
        {"each there", {"KERNEL32.dll", "msvcrt.dll", "libgcc_s_dw2-1.dll"}, ""},
        {"API sets are Windows' own names",
         {"api-ms-win-crt-stdio-l1-1-0.dll", "ext-ms-win-x.dll", "KERNEL32.dll"},
         ""},
        {"no imports", {}, ""},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        const auto image =
            check::program_image(pe_file(check::pe_machine::x86, false, 2, row.dlls));
        CHECK(check::first_missing_import(image, folders) == row.missing);
    }
}

TEST_CASE("A program that reads with a scanf of its own, not msvcrt.dll's, is told by its imports")
{
    constexpr unsigned x86 = check::pe_machine::x86;
    const std::vector<std::string> dlls{"KERNEL32.dll", "msvcrt.dll"};
    const std::vector<std::string> kernel{"GetLastError", "Sleep"};
    // A scanf of its own shows as isxdigit and ungetc from msvcrt.dll with neither scanf nor
    // fscanf beside them, or as the name __mingw_vfscanf among the file's bytes. That name counts
    // even where scanf is imported, but not in a file that is no PE.
    const struct {
        const char *what;
        std::string bytes;
        bool own;
    } rows[] = {
        {"mingw-w64 in C++, stripped: ungetc and isxdigit but no scanf",
         pe_file(x86, false, 2, dlls, {kernel, {"getc", "isxdigit", "printf", "ungetc"}}), true},
        {"the same for x64",
         pe_file(check::pe_machine::x64, true, 2, dlls, {kernel, {"isxdigit", "ungetc"}}), true},
        {"std::cin, stripped: ungetc alone",
         pe_file(x86, false, 2, dlls, {kernel, {"getc", "realloc", "ungetc"}}), false},
        {"its symbols kept", pe_file(x86, false, 2, dlls, {kernel, {"scanf"}}) + "__mingw_vfscanf",
         true},
        {"msvcrt.dll's scanf, as the check builds it",
         pe_file(x86, false, 2, dlls, {kernel, {"isxdigit", "printf", "scanf", "ungetc"}}), false},
        {"fscanf on stdin is msvcrt.dll's too",
         pe_file(x86, false, 2, dlls, {kernel, {"fscanf", "isxdigit", "ungetc"}}), false},
        {"a program that reads nothing", pe_file(x86, false, 2, dlls, {kernel, {"printf", "puts"}}),
         false},
        {"the UCRT is no msvcrt.dll",
         pe_file(x86, false, 14, {"api-ms-win-crt-stdio-l1-1-0.dll"}, {{"isxdigit", "ungetc"}}),
         false},
        {"not a PE",
         "\x7f"
         "ELF\x02\x01"
         "__mingw_vfscanf",
         false},
    };
    for (const auto &row : rows) {
        CAPTURE(row.what);
        CHECK(check::reads_with_own_scanf(check::program_image(row.bytes)) == row.own);
    }
    const auto image = check::program_image(pe_file(x86, false, 2, dlls, {kernel, {"ungetc"}}));
    // The function lists run parallel to the imports, in the file's order, so index 1 is
    // msvcrt.dll's; REQUIRE guards the indexing after it.
    REQUIRE(image.functions.size() == 2);
    CHECK(image.functions[0] == kernel);
    CHECK(image.functions[1] == std::vector<std::string>{"ungetc"});
}
