#include "sandbox/wine.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "sandbox/environment.hpp"
#include "sandbox/process.hpp"
#include "sandbox/tree.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace check {

namespace {

void must_run(const Wine &w, std::vector<std::string> argv, const std::string &what)
{
    Launch launch;
    launch.argv = std::move(argv);
    launch.environment = box_environment(Purpose::run, w.environment);
    launch.box_user = w.user;
    launch.box_user_shared = true;
    launch.leave_running = true;
    launch.stdin_mode = Stdin::data; // an empty input: some programs want a standard input
    launch.limits.wall_seconds = 180;
    const auto run = run_process(launch);
    if (run.end != End::exited || run.status != 0) {
        throw std::runtime_error(what + " failed: " + run.why_not_started +
                                 run.err.substr(0, 2000));
    }
}

} // namespace

// wine's version, as a folder's name: letters, digits, dots and dashes
// only.
std::string version_name(const std::string &wine)
{
    Launch launch;
    launch.argv = {wine, "--version"};
    launch.environment = box_environment(Purpose::run, {});
    launch.limits.wall_seconds = 30;
    const auto run = run_process(launch);
    if (run.end != End::exited || run.status != 0 || run.out.empty()) {
        throw std::runtime_error("wine --version failed: " + run.why_not_started +
                                 run.err.substr(0, 2000));
    }
    std::string name;
    for (const char c : run.out.substr(0, run.out.find('\n'))) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
        name.push_back(plain ? c : '_');
    }
    return name;
}

// A folder of the cache for this version that no other check holds: held
// by a lock until this check ends (lock is its descriptor), so that two
// checks never share a prefix. Empty where every one is held, or where
// files cannot be locked.
std::filesystem::path free_folder(const std::filesystem::path &cache, const std::string &version,
                                  int &lock)
{
#ifdef _WIN32
    (void)cache;
    (void)version;
    (void)lock;
    return {};
#else
    for (int n = 0; n < 16; ++n) {
        const std::string name = version + "." + std::to_string(n);
        const int fd = ::open((cache / (name + ".lock")).c_str(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            return {};
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock = fd;
            return cache / name;
        }
        ::close(fd);
    }
    return {};
#endif
}

// Written last, once the prefix is whole: what it was made with, and how
// it is kept.
constexpr const char *whole_mark = "whole";
constexpr const char *made_with =
    "wineboot --init, AeDebug without a debugger; kept by the check's user\n";

// This process's user, who keeps a prefix between checks.
unsigned keeper()
{
#ifdef _WIN32
    return 0;
#else
    return ::geteuid();
#endif
}

// Lends wine's part of the prefix to the user, or gives it back to the
// keeper.
void give_wines_part(const std::filesystem::path &prefix, unsigned user)
{
#ifndef _WIN32
    for (const auto &path : wines_part(prefix)) {
        ::lchown(path.c_str(), user, user);
    }
#else
    (void)prefix;
    (void)user;
#endif
}

// The prefix made the keeper's: every file and folder its own, readable by
// all, writable by it alone; but wine's part as wine made it, which wine
// wants to be its user's alone to read (the name of its server's folder).
void keep_prefix(const std::filesystem::path &prefix)
{
#ifndef _WIN32
    namespace fs = std::filesystem;
    const uid_t owner = ::geteuid();
    const gid_t group = ::getegid();
    const auto wines = wines_part(prefix);
    const auto keep = [&](const fs::path &path) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            return;
        }
        ::lchown(path.c_str(), owner, group);
        if (S_ISLNK(info.st_mode)) {
            return;
        }
        if (std::find(wines.begin(), wines.end(), path) != wines.end()) {
            ::chmod(path.c_str(), info.st_mode & 0755U);
            return;
        }
        mode_t mode = (info.st_mode & 0755U) | 0444U;
        if (S_ISDIR(info.st_mode) || (info.st_mode & S_IXUSR) != 0U) {
            mode |= 0111U;
        }
        ::chmod(path.c_str(), mode);
    };
    keep(prefix);
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(prefix, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        keep(entry->path());
    }
#else
    (void)prefix;
#endif
}

Wine prepare_wine(const std::filesystem::path &prefix, unsigned user, Language language,
                  const std::filesystem::path &cache)
{
    namespace fs = std::filesystem;
    Wine w;
    w.wine = find_on_path("wine");
    w.wineserver = find_on_path("wineserver");
    if (w.wine == "wine" || w.wineserver == "wineserver") {
        throw std::runtime_error(say(language, texts::needs_wine));
    }
    w.prefix = prefix;
    fs::path mark;
    if (!cache.empty()) {
        // Each folder on the way only the check's own to change; the
        // prefix wine's user's.
        fs::create_directories(cache);
        fs::permissions(cache,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::replace);
        const fs::path kept = free_folder(cache, version_name(w.wine), w.lock);
        if (!kept.empty()) {
            fs::create_directories(kept);
            fs::permissions(kept,
                            fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::replace);
            w.prefix = kept / "prefix";
            mark = kept / whole_mark;
        }
    }
    w.user = user;
    w.environment = {"WINEPREFIX=" + w.prefix.string(), "WINEARCH=win32", "WINEDEBUG=-all",
                     "WINEDLLOVERRIDES=mscoree,mshtml="};
    // Its own user has no home of its own, nor is the caller's passed on:
    // wine keeps what it would keep there in the prefix.
    w.environment.push_back("HOME=" + w.prefix.string());
    w.cached = !mark.empty();
    if (w.cached && read_file(mark) == made_with && kept_prefix_sound(w.prefix, keeper())) {
        if (user != 0) {
            give_wines_part(w.prefix, user);
        }
        w.kept = true;
        return w;
    }
    // Made afresh: what an unfinished making left, or a prefix another
    // user could have changed, goes first.
    if (w.cached) {
        fs::remove(mark);
    }
    const std::string left = remove_tree(w.prefix, false);
    if (!left.empty()) {
        throw std::runtime_error("cannot empty " + w.prefix.string() + ": " + left);
    }
    fs::create_directories(w.prefix);
    // wine wants its prefix to be its user's own.
    give_to(w.prefix, user);
    // The server started apart, so that none of wine's helpers holds a
    // program's output open; the first start makes the prefix.
    must_run(w, {w.wineserver, "-p"}, "wineserver -p");
    must_run(w, {w.wine, "wineboot", "--init"}, "wine wineboot --init");
    // No debugger for a program that crashes: wine then says on standard
    // error what happened.
    must_run(w,
             {w.wine, "reg", "add", R"(HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug)",
              "/v", "Debugger", "/t", "REG_SZ", "/d", "", "/f"},
             "wine reg add");
    // The server saves what wineboot and reg wrote as it ends: each sandbox
    // then starts its own on a prefix that is up to date.
    must_run(w, {w.wineserver, "-k"}, "wineserver -k");
    must_run(w, {w.wineserver, "-w"}, "wineserver -w");
    if (w.cached) {
        // Kept as this process's user's, but for wine's part.
        keep_prefix(w.prefix);
        if (user != 0) {
            give_wines_part(w.prefix, user);
        }
        std::ofstream(mark, std::ios::binary) << made_with;
    }
    return w;
}

void stop_wine(const Wine &wine)
{
    Launch launch;
    launch.argv = {wine.wineserver, "-k"};
    launch.environment = box_environment(Purpose::run, wine.environment);
    launch.box_user = wine.user;
    launch.box_user_shared = true;
    launch.stdin_mode = Stdin::data; // an empty input: some programs want a standard input
    launch.limits.wall_seconds = 30;
    run_process(launch);
    // Where the check ends before this, wine's part stays its user's, and
    // the next check makes the prefix afresh.
    if (wine.cached && wine.user != 0) {
        give_wines_part(wine.prefix, keeper());
    }
#ifndef _WIN32
    if (wine.lock >= 0) {
        ::close(wine.lock);
    }
#endif
}

bool kept_prefix_sound(const std::filesystem::path &prefix, unsigned owner)
{
#ifndef _WIN32
    namespace fs = std::filesystem;
    const auto sound = [owner](const fs::path &path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && info.st_uid == owner &&
               (S_ISLNK(info.st_mode) || (info.st_mode & (S_IWGRP | S_IWOTH)) == 0U);
    };
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(prefix, error)) || !sound(prefix)) {
        return false;
    }
    auto entry = fs::recursive_directory_iterator(prefix, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (!sound(entry->path())) {
            return false;
        }
    }
    return !error;
#else
    (void)prefix;
    (void)owner;
    return true;
#endif
}

std::vector<std::filesystem::path> wines_part(const std::filesystem::path &prefix)
{
    return {prefix, prefix / "wineserver"};
}

} // namespace check
