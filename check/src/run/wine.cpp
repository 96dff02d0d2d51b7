#include "wine.hpp"

#include "box.hpp"
#include "messages.hpp"
#include "process.hpp"

#include <stdexcept>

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

Wine prepare_wine(const std::filesystem::path &prefix, unsigned user, Language language)
{
    Wine w;
    w.wine = find_on_path("wine");
    w.wineserver = find_on_path("wineserver");
    if (w.wine == "wine" || w.wineserver == "wineserver") {
        throw std::runtime_error(say(language, texts::needs_wine));
    }
    std::filesystem::create_directories(prefix);
    w.user = user;
    // wine wants its prefix to be its user's own.
    give_to(prefix, user);
    w.environment = {"WINEPREFIX=" + prefix.string(), "WINEARCH=win32", "WINEDEBUG=-all",
                     "WINEDLLOVERRIDES=mscoree,mshtml="};
    // Its own user has no home of its own, nor is the caller's passed on:
    // wine keeps what it would keep there in the prefix.
    w.environment.push_back("HOME=" + prefix.string());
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
}

} // namespace check
