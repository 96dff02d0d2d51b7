/*
 * Finds the compiler by asking two child processes: vswhere prints the install folder, then cmd
 * calls that folder's vcvars32.bat and prints the variables it made. compile_variables cuts that
 * print down to what a compile needs, and the PATH it keeps is searched for cl.exe, so the
 * compiler's path and its environment come from the same run. A step that yields nothing usable
 * ends in an empty optional.
 */
#include "build/visual_studio.hpp"

#include "base/files.hpp"
#include "base/text.hpp"
#include "sandbox/process.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace check {
namespace fs = std::filesystem;

std::vector<std::string> compile_variables(std::string_view set_output)
{
    std::vector<std::string> variables;
    for (std::string_view line : split_lines(set_output)) {
        // A \r left on the line would become part of the value, and so of PATH's last folder.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        // Only the first = splits, so a value may hold more of them; a line that starts with = has
        // no name and is skipped.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            continue;
        }
        std::string name(line.substr(0, equals));
        // Windows spells it Path as often as PATH; find_visual_studio looks for "PATH=" in
        // capitals only.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        for (const char *wanted : {"PATH", "INCLUDE", "LIB", "LIBPATH"}) {
            if (name == wanted) {
                variables.push_back(name + "=" + std::string(line.substr(equals + 1)));
            }
        }
    }
    return variables;
}

std::optional<VisualStudio> find_visual_studio()
{
#ifdef _WIN32
    std::error_code error;
    const fs::path vswhere = path_of(
        with_variables(R"(%ProgramFiles(x86)%\Microsoft Visual Studio\Installer\vswhere.exe)"));
    if (!fs::is_regular_file(vswhere, error)) {
        return std::nullopt;
    }
    Launch ask;
    // With -products * the Build Tools count too, which vswhere leaves out by default.
    ask.argv = {text_of(vswhere), "-latest",
                "-products",      "*",
                "-requires",      "Microsoft.VisualStudio.Component.VC.Tools.x86.x64",
                "-property",      "installationPath",
                "-utf8"};
    ask.environment = this_environment();
    ask.limits.wall_seconds = 30;
    const RunResult found = run_process(ask);
    std::string installed = found.out.substr(0, found.out.find_first_of("\r\n"));
    const fs::path vcvars = path_of(installed) / "VC" / "Auxiliary" / "Build" / "vcvars32.bat";
    // A path cmd would read otherwise is not run.
    if (installed.empty() || installed.find_first_of("\"%^&|<>") != std::string::npos ||
        !fs::is_regular_file(vcvars, error)) {
        return std::nullopt;
    }
    const char *shell = std::getenv("ComSpec");
    Launch set;
    // /d keeps AutoRun commands out, >nul hides the batch's own print, and && lets set run only if
    // the batch succeeded.
    set.argv = {shell != nullptr ? shell : "cmd.exe",
                "/d",
                "/c",
                "call",
                text_of(vcvars),
                ">nul",
                "&&",
                "set"};
    set.environment = this_environment();
    set.limits.wall_seconds = 60;
    const RunResult made = run_process(set);
    VisualStudio vs;
    vs.environment = compile_variables(made.out);
    for (const auto &variable : vs.environment) {
        if (variable.rfind("PATH=", 0) != 0) {
            continue;
        }
        const std::string_view folders = std::string_view(variable).substr(5);
        for (std::size_t start = 0; start < folders.size();) {
            // The last folder has no ; after it, so npos becomes the size: for C:\a;C:\b the ends
            // are 4 and 9, and start = 10 stops the loop.
            const std::size_t end = std::min(folders.find(';', start), folders.size());
            const std::string folder(folders.substr(start, end - start));
            start = end + 1;
            const fs::path cl = path_of(folder) / "cl.exe";
            // An empty entry, as in a;;b, would mean the current folder.
            if (!folder.empty() && fs::is_regular_file(cl, error)) {
                vs.cl = text_of(cl);
                return vs;
            }
        }
    }
    return std::nullopt;
#else
    return std::nullopt;
#endif
}

} // namespace check
