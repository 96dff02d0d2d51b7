#include "sandbox.hpp"

#include "process.hpp"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace check {

Sandbox find_sandbox()
{
    Sandbox s;
#ifndef __linux__
    s.summary = "The programs ran unconfined: bubblewrap needs Linux.";
#else
    const std::string bwrap = find_on_path("bwrap");
    if (bwrap == "bwrap") {
        s.summary = "The programs ran unconfined: bubblewrap (bwrap) is not installed.";
        return s;
    }
    // It may be there and still not work, as in a container that allows no
    // namespaces.
    RunSpec probe;
    probe.argv = {bwrap, "--ro-bind", "/", "/", "--unshare-all", "--die-with-parent", "--", "true"};
    probe.stdin_mode = Stdin::closed;
    probe.limits.wall_seconds = 10;
    const auto run = run_process(probe);
    if (run.end != End::exited || run.status != 0) {
        auto why = run.err.substr(0, run.err.find('\n'));
        s.summary = "The programs ran unconfined: bubblewrap does not work here (" + why + ").";
        return s;
    }
    s.bwrap = bwrap;
    s.summary = "The programs ran confined by bubblewrap: no network, nothing writable but a "
                "scratch folder.";
#endif
    return s;
}

std::vector<std::string> sandbox_words(const Sandbox &sandbox, const View &view)
{
    if (sandbox.bwrap.empty()) {
        return {};
    }
    // The root read-only, and a private /tmp, read-only too but for wine's
    // server folder: a hand-in below /tmp is out of sight.
    std::vector<std::string> words{sandbox.bwrap,
                                   "--die-with-parent",
                                   "--new-session",
                                   "--unshare-all",
                                   "--cap-drop",
                                   "ALL",
                                   "--ro-bind",
                                   "/",
                                   "/",
                                   "--dev",
                                   "/dev",
                                   "--proc",
                                   "/proc",
                                   "--tmpfs",
                                   "/tmp"};
    for (const auto &path : view.read_only) {
        words.insert(words.end(), {"--ro-bind", path.string(), path.string()});
    }
    // Each scratch folder bound alone: their parent stays read-only.
    for (const auto &path : view.writable) {
        words.insert(words.end(), {"--bind", path.string(), path.string()});
    }
    std::string wine_server;
#ifndef _WIN32
    if (view.wine) {
        wine_server = "/tmp/.wine-" + std::to_string(::getuid());
        words.insert(words.end(), {"--dir", wine_server});
    }
#endif
    words.insert(words.end(), {"--remount-ro", "/tmp"});
    if (!wine_server.empty()) {
        words.insert(words.end(), {"--tmpfs", wine_server});
    }
    words.emplace_back("--");
    return words;
}

} // namespace check
