// remove_tree() and measure_tree() on Windows, through std::filesystem:
// read-only marks taken off, links left alone.
#include "sandbox/tree.hpp"
#include "sandbox/tree_words.hpp"

#include <exception>
#include <system_error>
#include <utility>
#include <vector>

namespace check {

namespace fs = std::filesystem;
using tree_walk::shown;
using tree_walk::stopped;

namespace {

// The system's words, in English where the error has a portable meaning:
// Windows' own would be in the language and code page of the system.
std::string words_for(const std::error_code &error)
{
    const auto condition = error.default_error_condition();
    return condition.category() == std::generic_category() ? condition.message() : error.message();
}

// Takes the read-only mark off the entry and, in a folder, off all it
// holds, links left alone: Windows will not remove a read-only file.
void allow_removal(const fs::path &path)
{
    std::error_code ignored;
    const auto status = fs::symlink_status(path, ignored);
    if (fs::is_symlink(status)) {
        return;
    }
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    if (!fs::is_directory(status)) {
        return;
    }
    std::error_code error;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (!it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
}

// Removes the entry and all it holds; "" or what stopped it.
std::string remove_entry(const fs::path &path, const fs::path &folder)
{
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        allow_removal(path);
        error.clear();
        fs::remove_all(path, error);
    }
    if (error) {
        return shown(path.lexically_relative(folder)) + ": " + words_for(error);
    }
    return {};
}

} // namespace

std::string remove_tree(const fs::path &folder, bool keep_folder)
{
    try {
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        if (status.type() == fs::file_type::not_found) {
            return {};
        }
        if (error) {
            return shown(folder) + ": " + words_for(error);
        }
        if (!keep_folder) {
            return remove_entry(folder, folder.parent_path());
        }
        if (!fs::is_directory(status)) {
            return shown(folder) + ": not a folder";
        }
        // The names first, then the removals: the listing is not disturbed.
        std::vector<fs::path> entries;
        fs::directory_iterator it(folder, error);
        for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
            entries.push_back(it->path());
        }
        if (error) {
            return shown(folder) + ": " + words_for(error);
        }
        std::string problem;
        for (const auto &entry : entries) {
            std::string said = remove_entry(entry, folder);
            if (problem.empty()) {
                problem = std::move(said);
            }
        }
        return problem;
    }
    catch (const std::exception &exception) {
        return stopped(&exception);
    }
    catch (...) {
        return stopped(nullptr);
    }
}

TreeUsage measure_tree(const fs::path &folder, std::uint64_t most_entries)
{
    TreeUsage usage;
    try {
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(folder, error))) {
            return usage;
        }
        // Without follow_directory_symlink: a link to a folder is an entry.
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                            error);
        for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
            if (++usage.entries > most_entries) {
                usage.cut = true;
                break;
            }
            // The standard library knows no allocated size: the file's size.
            std::error_code ignored;
            if (fs::is_regular_file(it->symlink_status(ignored))) {
                const auto size = it->file_size(ignored);
                if (!ignored) {
                    usage.bytes += size;
                }
            }
        }
    }
    catch (...) {
        // What was counted so far.
    }
    return usage;
}

} // namespace check
