// A folder of a test's own in the temporary folder, gone after it, and
// files written into it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace test {

class Scratch {
  public:
    explicit Scratch(const std::string &prefix = "check-test")
        : root_(std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    std::filesystem::path operator/(const std::filesystem::path &name) const
    {
        return root_ / name;
    }

  private:
    std::filesystem::path root_;
};

// The file with these bytes, its folders made first.
inline void write(const std::filesystem::path &file, const std::string &bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace test
