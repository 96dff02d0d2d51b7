#include "sandbox.hpp"

#include "messages.hpp"
#include "process.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace check {
namespace fs = std::filesystem;

namespace {

// The namespaces of a run: all of them; but root keeps its own user
// namespace, where the programs' own users exist.
std::vector<std::string> namespaces()
{
    if (may_use_box_user()) {
        return {"--unshare-ipc", "--unshare-pid", "--unshare-net", "--unshare-uts",
                "--unshare-cgroup-try"};
    }
    return {"--unshare-all"};
}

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

Sandbox find_sandbox(bool wine)
{
    Sandbox s;
    s.wine = wine;
    s.box_user = may_use_box_user();
#ifndef __linux__
    s.why_not = &texts::bwrap_needs_linux;
#else
    const std::string bwrap = find_on_path("bwrap");
    if (bwrap == "bwrap") {
        s.why_not = &texts::bwrap_missing;
    }
    else {
        // It may be there and still not work, as in a container that allows
        // no namespaces.
        Launch probe;
        probe.argv = {bwrap};
        const auto spaces = namespaces();
        probe.argv.insert(probe.argv.end(), spaces.begin(), spaces.end());
        probe.argv.insert(probe.argv.end(),
                          {"--ro-bind", "/", "/", "--die-with-parent", "--", "true"});
        probe.stdin_mode = Stdin::closed;
        probe.limits.wall_seconds = 10;
        const auto run = run_process(probe);
        if (run.end == End::exited && run.status == 0) {
            s.bwrap = bwrap;
        }
        else {
            s.why_not = &texts::bwrap_fails;
            s.why_not_detail = run.err.substr(0, run.err.find('\n'));
        }
    }
#endif
    return s;
}

std::string confinement(const Sandbox &sandbox, Language language)
{
    const std::string who =
        sandbox.box_user ? say(language, texts::as_box_user)
        : sandbox.closed_folder.empty()
            ? say(language, texts::as_check_user)
            : say(language, texts::as_check_user_closed, {sandbox.closed_folder});
    if (!sandbox.bwrap.empty()) {
        return say(language, sandbox.wine ? texts::confined_wine : texts::confined, {who});
    }
    const Words &why = sandbox.why_not != nullptr ? *sandbox.why_not : texts::bwrap_missing;
    return say(language, texts::unconfined, {say(language, why, {sandbox.why_not_detail}), who});
}

std::vector<std::string> sandbox_words(const Sandbox &sandbox, const View &view)
{
    if (sandbox.bwrap.empty()) {
        return {};
    }
    std::vector<std::string> words{sandbox.bwrap, "--die-with-parent", "--new-session"};
    const auto spaces = namespaces();
    words.insert(words.end(), spaces.begin(), spaces.end());
    add_system(words, view.wine);
    words.insert(words.end(), {"--dev", "/dev", "--proc", "/proc"});
    if (view.wine) {
        // wine's server keeps its socket in /tmp, in a folder that must be
        // its user's own: a small /tmp of the sandbox's own, writable.
        words.insert(words.end(), {"--perms", "1777", "--size", "67108864"});
    }
    words.insert(words.end(), {"--tmpfs", "/tmp"});
    // The folders that lead to what is bound, each made open to all: bwrap
    // would make them for root alone.
    std::set<fs::path> leading;
    for (const auto *paths : {&view.read_only, &view.writable}) {
        for (const auto &path : *paths) {
            for (auto up = path.parent_path(); up.has_relative_path(); up = up.parent_path()) {
                leading.insert(up);
            }
        }
    }
    std::vector<fs::path> folders(leading.begin(), leading.end());
    std::sort(folders.begin(), folders.end(), [](const fs::path &a, const fs::path &b) {
        return std::distance(a.begin(), a.end()) < std::distance(b.begin(), b.end());
    });
    for (const auto &folder : folders) {
        if (folder != "/tmp" && folder.begin() != folder.end() &&
            *std::next(folder.begin()) != "usr") {
            words.insert(words.end(), {"--dir", folder.string()});
        }
    }
    for (const auto &path : view.read_only) {
        words.insert(words.end(), {"--ro-bind", path.string(), path.string()});
    }
    // Each scratch folder bound alone: their parent stays read-only.
    for (const auto &path : view.writable) {
        words.insert(words.end(), {"--bind", path.string(), path.string()});
    }
    if (!view.wine) {
        words.insert(words.end(), {"--remount-ro", "/tmp"});
    }
    words.insert(words.end(), {"--remount-ro", "/", "--"});
    return words;
}

} // namespace check
