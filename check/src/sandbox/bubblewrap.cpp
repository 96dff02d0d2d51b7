// Finding bubblewrap: installed, and working where a container may allow
// no namespaces.
#include "sandbox/bubblewrap.hpp"

#include "base/messages.hpp"
#include "sandbox/environment.hpp"
#include "sandbox/process.hpp"

namespace check {

std::vector<std::string> bwrap_namespaces()
{
    if (may_use_box_user()) {
        return {"--unshare-ipc", "--unshare-pid", "--unshare-net", "--unshare-uts",
                "--unshare-cgroup-try"};
    }
    return {"--unshare-all"};
}

void find_bwrap(Box &box)
{
#ifdef _WIN32
    box.why_not = &texts::bwrap_windows;
#elif !defined(__linux__)
    box.why_not = &texts::bwrap_needs_linux;
#else
    const std::string bwrap = find_on_path("bwrap");
    if (bwrap == "bwrap") {
        box.why_not = &texts::bwrap_missing;
        return;
    }
    // It may be there and still not work, as in a container that allows
    // no namespaces.
    Launch probe;
    probe.argv = {bwrap};
    const auto spaces = bwrap_namespaces();
    probe.argv.insert(probe.argv.end(), spaces.begin(), spaces.end());
    probe.argv.insert(probe.argv.end(), {"--ro-bind", "/", "/", "--die-with-parent", "--", "true"});
    probe.environment = box_environment(Purpose::run, {});
    probe.stdin_mode = Stdin::closed;
    probe.limits.wall_seconds = 10;
    const auto run = run_process(probe);
    if (run.end == End::exited && run.status == 0) {
        box.bwrap = bwrap;
    }
    else {
        box.why_not = &texts::bwrap_fails;
        box.why_not_detail = run.err.substr(0, run.err.find('\n'));
    }
#endif
}

} // namespace check
