#include "intake/program_image.hpp"

#include "base/files.hpp"
#include "base/text.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

namespace check {
namespace {

// The number of so many bytes at the offset, little-endian or not; 0 past
// the end.
std::uint32_t number_at(std::string_view bytes, std::size_t at, std::size_t size,
                        bool little = true)
{
    if (at > bytes.size() || size > bytes.size() - at) {
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + (little ? size - 1 - i : i)]);
        value = (value << 8U) | byte;
    }
    return value;
}

Executable format_of(std::string_view bytes)
{
    const std::string_view magic = bytes.substr(0, 4);
    if (magic == "\x7f"
                 "ELF") {
        return Executable::elf;
    }
    if (magic.substr(0, 2) == "MZ") {
        return Executable::pe;
    }
    if (magic == "\xcf\xfa\xed\xfe" || magic == "\xce\xfa\xed\xfe" || magic == "\xca\xfe\xba\xbe") {
        return Executable::mach_o;
    }
    return magic.substr(0, 2) == "#!" ? Executable::script : Executable::none;
}

// A PE file's sections, to find where an address of the loaded image lies
// in the file.
struct Section {
    std::uint32_t address;
    std::uint32_t size;
    std::uint32_t offset;
};

class PeFile {
  public:
    PeFile(std::string_view bytes, std::size_t sections_at, unsigned sections) : bytes_(bytes)
    {
        constexpr std::size_t header_size = 40;
        for (unsigned s = 0; s < sections; ++s) {
            const std::size_t at = sections_at + s * header_size;
            const std::uint32_t virtual_size = number_at(bytes, at + 8, 4);
            const std::uint32_t raw_size = number_at(bytes, at + 16, 4);
            sections_.push_back({number_at(bytes, at + 12, 4), std::max(virtual_size, raw_size),
                                 number_at(bytes, at + 20, 4)});
        }
    }

    // The file offset of the address, or the file's size where no section holds it.
    [[nodiscard]] std::size_t offset_of(std::uint32_t address) const
    {
        for (const auto &s : sections_) {
            if (address >= s.address && address - s.address < s.size) {
                return std::size_t{s.offset} + (address - s.address);
            }
        }
        return bytes_.size();
    }

    // The text at the address, up to its NUL, in lower case; at most so long.
    [[nodiscard]] std::string name_at(std::uint32_t address) const
    {
        return ascii_lower(text_at(address));
    }

    // The text at the address, up to its NUL, as spelt; at most so long.
    [[nodiscard]] std::string text_at(std::uint32_t address) const
    {
        constexpr std::size_t longest = 256;
        std::string name;
        for (std::size_t at = offset_of(address);
             at < bytes_.size() && bytes_[at] != '\0' && name.size() < longest; ++at) {
            name += bytes_[at];
        }
        return name;
    }

  private:
    std::string_view bytes_;
    std::vector<Section> sections_;
};

// The functions a DLL's lookup table names: an entry of 4 bytes (PE32) or
// 8 (PE32+) each, up to one of zeros; an ordinal where its top bit is set,
// else the address of a 2-byte hint and the name.
std::vector<std::string> functions_of(const PeFile &pe, std::string_view bytes,
                                      std::uint32_t lookup, bool plus)
{
    constexpr std::size_t most = 4096;
    const std::size_t entry = plus ? 8 : 4;
    std::vector<std::string> functions;
    for (std::size_t at = pe.offset_of(lookup);
         at + entry <= bytes.size() && functions.size() < most; at += entry) {
        const std::uint32_t low = number_at(bytes, at, 4);
        const std::uint32_t high = plus ? number_at(bytes, at + 4, 4) : 0;
        if (low == 0 && high == 0) {
            break;
        }
        const bool ordinal = ((plus ? high : low) & 0x80000000U) != 0;
        if (!ordinal) {
            functions.push_back(pe.text_at(low + 2));
        }
    }
    return functions;
}

// The DLLs of the import table: one descriptor of 20 bytes each, the
// lookup table's address at 0 (or, where 0, the address table's at 16),
// the name's at 12, up to one of zeros.
void read_imports(const PeFile &pe, std::string_view bytes, std::uint32_t table, bool plus,
                  ProgramImage &image)
{
    constexpr std::size_t descriptor = 20;
    constexpr std::size_t most = 256;
    const std::size_t start = pe.offset_of(table);
    for (std::size_t at = start; at + descriptor <= bytes.size() && image.imports.size() < most;
         at += descriptor) {
        const std::uint32_t name = number_at(bytes, at + 12, 4);
        if (name == 0) {
            break;
        }
        if (auto dll = pe.name_at(name); !dll.empty()) {
            const std::uint32_t lookup = number_at(bytes, at, 4);
            image.imports.push_back(std::move(dll));
            image.functions.push_back(
                functions_of(pe, bytes, lookup != 0 ? lookup : number_at(bytes, at + 16, 4), plus));
        }
    }
}

void read_pe(std::string_view bytes, ProgramImage &image)
{
    // The PE header lies where e_lfanew says: "PE\0\0", then the file
    // header (Machine, NumberOfSections, ..., SizeOfOptionalHeader), then
    // the optional header.
    const std::size_t header = number_at(bytes, 0x3c, 4);
    if (header >= bytes.size() || bytes.substr(header, 4) != std::string_view("PE\0\0", 4)) {
        return;
    }
    image.machine = number_at(bytes, header + 4, 2);
    const unsigned sections = number_at(bytes, header + 6, 2);
    const std::size_t optional = header + 24;
    const std::size_t optional_size = number_at(bytes, header + 20, 2);
    image.linker_major = number_at(bytes, optional + 2, 1);
    // PE32 (0x10b) or PE32+ (0x20b): where the directories start.
    const std::uint32_t magic = number_at(bytes, optional, 2);
    const std::size_t directories = optional + (magic == 0x20b ? 112 : 96);
    const std::uint32_t count = number_at(bytes, directories - 4, 4);
    if ((magic != 0x10b && magic != 0x20b) || count < 2) {
        return;
    }
    const PeFile pe(bytes, optional + optional_size, sections);
    const std::uint32_t table = number_at(bytes, directories + 8, 4); // entry 1: imports
    if (table != 0) {
        read_imports(pe, bytes, table, magic == 0x20b, image);
    }
}

} // namespace

ProgramImage program_image(std::string_view bytes)
{
    ProgramImage image;
    image.format = format_of(bytes);
    if (image.format == Executable::elf && bytes.size() > 5) {
        image.machine = number_at(bytes, 18, 2, bytes[5] != 2); // e_machine, in EI_DATA's order
    }
    else if (image.format == Executable::pe) {
        read_pe(bytes, image);
        image.mingw_scanf_symbols = bytes.find("__mingw_vfscanf") != std::string_view::npos ||
                                    bytes.find("__mingw_vsscanf") != std::string_view::npos;
    }
    return image;
}

std::string first_missing_import(const ProgramImage &image,
                                 const std::vector<std::filesystem::path> &folders)
{
    for (const auto &dll : image.imports) {
        if (dll.rfind("api-ms-", 0) == 0 || dll.rfind("ext-ms-", 0) == 0) {
            continue;
        }
        const bool found = std::any_of(folders.begin(), folders.end(), [&](const auto &folder) {
            std::error_code error;
            return std::filesystem::is_regular_file(folder / path_of(dll), error);
        });
        if (!found) {
            return dll;
        }
    }
    return "";
}

ProgramImage read_program_image(const std::filesystem::path &file)
{
    // Far more than any program of these holds before its imports.
    constexpr std::size_t most = std::size_t{64} << 20U;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    std::string bytes(error ? 0 : size > most ? most : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return program_image(bytes);
}

} // namespace check
