// The view's mounts, and bubblewrap's command line that makes them.
#include "sandbox/view.hpp"

#include "base/files.hpp"
#include "sandbox/box.hpp"
#include "sandbox/bubblewrap.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

namespace check {
namespace fs = std::filesystem;

namespace {

// The system's programs and libraries, read-only: /usr, and the folders at
// the root that lead into it or hold libraries of their own.
void add_system(std::vector<std::string> &words, bool wine)
{
    words.insert(words.end(), {"--ro-bind", "/usr", "/usr"});
    for (const char *folder : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        if (fs::is_symlink(status)) {
            words.insert(words.end(), {"--symlink", fs::read_symlink(folder).string(), folder});
        }
        else if (fs::is_directory(status)) {
            words.insert(words.end(), {"--ro-bind", folder, folder});
        }
    }
    // Of /etc only what loading a program, and finding the compiler, takes;
    // /etc itself open to all, as bwrap would make it for root alone.
    words.insert(words.end(), {"--dir", "/etc"});
    for (const char *file : {"/etc/ld.so.cache", "/etc/alternatives"}) {
        words.insert(words.end(), {"--ro-bind-try", file, file});
    }
    if (wine) {
        // Each of wine's processes loads fontconfig, which without its
        // configuration and its cache writes errors on standard error. The
        // folders to the cache open to all, as for /etc.
        words.insert(words.end(), {"--ro-bind-try", "/etc/fonts", "/etc/fonts", "--dir", "/var",
                                   "--dir", "/var/cache", "--ro-bind-try", "/var/cache/fontconfig",
                                   "/var/cache/fontconfig"});
    }
}

} // namespace

std::string View::inside(const fs::path &host) const
{
    for (const auto &mount : mounts) {
        const auto [end, _] =
            std::mismatch(mount.host.begin(), mount.host.end(), host.begin(), host.end());
        if (end == mount.host.end()) {
            fs::path path = path_of(mount.inside);
            for (auto rest = _; rest != host.end(); ++rest) {
                path /= *rest;
            }
            return text_of(path);
        }
    }
    return text_of(host);
}

View make_view(const Box &box, std::vector<Mount> mounts)
{
    View view;
    view.wine = box.wine;
    for (auto &mount : mounts) {
        if (box.bwrap.empty()) {
            mount.inside = text_of(mount.host);
        }
        view.mounts.push_back(std::move(mount));
    }
    return view;
}

std::vector<std::string> sandbox_words(const Box &box, const View &view)
{
    if (box.bwrap.empty()) {
        return {};
    }
    std::vector<std::string> words{box.bwrap, "--die-with-parent", "--new-session"};
    const auto spaces = bwrap_namespaces();
    words.insert(words.end(), spaces.begin(), spaces.end());
    add_system(words, view.wine);
    words.insert(words.end(), {"--dev", "/dev", "--proc", "/proc"});
    // /dev/shm of its own, as small as its quota.
    words.insert(words.end(), {"--perms", "1777", "--size",
                               std::to_string(view.shm_bytes > 0 ? view.shm_bytes : 1U << 20U),
                               "--tmpfs", "/dev/shm"});
    if (view.wine) {
        // wine's server keeps its socket in /tmp, in a folder that must be
        // its user's own: a small /tmp of the sandbox's own, writable.
        words.insert(words.end(), {"--perms", "1777", "--size", "67108864"});
    }
    words.insert(words.end(), {"--tmpfs", "/tmp"});
    if (!view.scratch.empty()) {
        words.insert(words.end(),
                     {"--perms", "0700", "--size",
                      std::to_string(view.scratch_bytes > 0 ? view.scratch_bytes : 64U << 20U),
                      "--tmpfs", view.scratch});
    }
    // The folders that lead to what is bound, each made open to all: bwrap
    // would make them for root alone.
    std::set<fs::path> leading;
    for (const auto &mount : view.mounts) {
        // bwrap makes the folders of a copy open to all itself.
        for (auto up = path_of(mount.inside).parent_path();
             !mount.copied && !mount.place && up.has_relative_path(); up = up.parent_path()) {
            leading.insert(up);
        }
    }
    std::vector<fs::path> folders(leading.begin(), leading.end());
    std::sort(folders.begin(), folders.end(), [](const fs::path &a, const fs::path &b) {
        return std::distance(a.begin(), a.end()) < std::distance(b.begin(), b.end());
    });
    for (const auto &folder : folders) {
        if (folder != "/tmp" && *std::next(folder.begin()) != "usr") {
            words.insert(words.end(), {"--dir", folder.string()});
        }
    }
    if (!view.out.empty()) {
        words.insert(words.end(), {"--perms", "1777", "--size", std::to_string(view.out_bytes),
                                   "--tmpfs", view.out});
    }
    if (!view.copies.empty()) {
        words.insert(words.end(), {"--perms", "0755", "--size", std::to_string(view.copies_bytes),
                                   "--tmpfs", view.copies});
    }
    int fd = 3;
    for (const auto &mount : view.mounts) {
        if (mount.place) {
            continue;
        }
        if (mount.copied) {
            char mode[8];
            (void)std::snprintf(mode, sizeof mode, "%04o", mount.mode);
            words.insert(words.end(),
                         {"--perms", mode, "--file", std::to_string(fd++), mount.inside});
        }
        else {
            words.insert(words.end(), {mount.writable ? "--bind" : "--ro-bind", text_of(mount.host),
                                       mount.inside});
        }
    }
    if (!view.wine) {
        words.insert(words.end(), {"--remount-ro", "/tmp"});
    }
    words.insert(words.end(), {"--remount-ro", "/", "--"});
    return words;
}

std::vector<std::string> sandbox_files(const Box &box, const View &view)
{
    std::vector<std::string> files;
    for (const auto &mount : view.mounts) {
        if (mount.copied && !box.bwrap.empty()) {
            files.push_back(text_of(mount.host));
        }
    }
    return files;
}

std::vector<Mount> copied_files(const fs::path &folder, const std::string &inside)
{
    std::vector<Mount> files;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error) && !entry->is_symlink(error)) {
            Mount file;
            file.host = entry->path();
            file.inside = text_of(path_of(inside) / entry->path().lexically_relative(folder));
            file.copied = true;
            files.push_back(std::move(file));
        }
    }
    return files;
}

} // namespace check
