// learner_check: builds every learner's programs the way the examples are
// built, runs them on the cases the examples pass, and says what each did.
#include "app/listing.hpp"
#include "app/options.hpp"
#include "app/stages.hpp"
#include "base/config.hpp"
#include "base/console.hpp"
#include "base/files.hpp"
#include "base/language.hpp"
#include "base/messages.hpp"
#include "sandbox/process.hpp"
#include "sandbox/runs.hpp"
#include "table/profile.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "base/windows_api.hpp"

#include <shellapi.h>
#endif

namespace fs = std::filesystem;
using namespace check;

namespace {

#ifdef _WIN32
// Whether this program has its console to itself: Windows made one for it,
// as for a program started from File Explorer, and closes it as it ends.
bool own_console()
{
    DWORD processes[2];
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 &&
           GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// The language of the wait at the end: the check's, once it is known.
Language &language_of_pause()
{
    static Language language = default_language();
    return language;
}

void wait_for_enter()
{
    std::cout << say(language_of_pause(), texts::press_enter) << std::flush;
    std::string line;
    std::getline(std::cin, line);
}

// The arguments as UTF-8, whatever the ANSI code page.
std::vector<std::string> arguments_in_utf8()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; words != nullptr && i < count; ++i) {
        arguments.push_back(narrow(words[i]));
    }
    LocalFree(words);
    return arguments;
}
#endif

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): what escapes is a failure to print at all
int main(int argc, char **argv)
{
#ifdef _WIN32
    std::vector<std::string> utf8_arguments = arguments_in_utf8();
    std::vector<char *> utf8_argv;
    for (auto &argument : utf8_arguments) {
        utf8_argv.push_back(argument.data());
    }
    utf8_argv.push_back(nullptr);
    if (!utf8_arguments.empty()) {
        argc = static_cast<int>(utf8_arguments.size());
        argv = utf8_argv.data();
    }
#endif
    keep_command_line(argv);
    if (argc == 2 && std::string(argv[1]) == "--run-batch") {
        return serve_batch();
    }
    // Before anything is written, and before the wait at the end is set up,
    // so that the wait is written so too.
    write_console_wide();
#ifdef _WIN32
    // Started by a double click, or by a drag of a folder onto it: its
    // window closes as it ends, so it waits for Enter first, however it
    // ends. Without a folder it says how to give one; from cmd, it checks
    // the folder cmd is in.
    const bool window_of_its_own = own_console();
    if (window_of_its_own) {
        std::atexit(wait_for_enter);
    }
#endif
    // Run from File Explorer's view of the zip, the check came alone.
    if (!installed_with_program(CHECK_TABLE)) {
        std::cout << say(default_language(), texts::unpack_whole_zip) << std::endl;
        return 2;
    }
#ifdef _WIN32
    if (window_of_its_own) {
        if (argc == 1) {
            std::cout << say(default_language(), texts::drag_a_folder) << std::endl;
            return 2;
        }
    }
    else if (argc == 1 && utf8_argv.size() == 2) {
        static std::string here = ".";
        utf8_argv.insert(utf8_argv.begin() + 1, here.data());
        argv = utf8_argv.data();
        argc = 2;
    }
#endif

    const auto asked = read_options(argc, argv);
    if (!asked) {
        return 0;
    }
#ifdef _WIN32
    language_of_pause() = asked->language;
#endif
    if (!asked->list.empty()) {
        std::cout << listing(asked->list, asked->language) << std::flush;
        return 0;
    }
    // The pipeline: the plan of what to build and run, the build, the runs
    // and their verdicts, the report and the exit status.
    return run_stages(*asked, profile_named(asked->target), own_program());
}
