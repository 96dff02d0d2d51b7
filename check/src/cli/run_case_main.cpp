// run_case: runs one program on one case of the table and says whether it
// passed; the project's own tests are each one run of this.
//
//   run_case --table tests/cases.json --case rect_area_input.one_line
//            --program build/rect_area_input [--emulator WORD]... [--eol crlf]
//            [--size double=8]... [--memcheck VALGRIND] [--work DIR]
#include "judge/judge.hpp"
#include "report/details.hpp"
#include "sandbox/launch.hpp"
#include "sandbox/process.hpp"
#include "table/case_table.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

// NOLINTNEXTLINE(bugprone-exception-escape): what escapes is a failure to print at all
int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    CLI::App app{"Runs one program on one case of the table and says whether it passed."};
    std::string table_path;
    std::string case_name;
    std::string program;
    std::vector<std::string> emulator;
    std::string eol = "lf";
    std::vector<std::string> sizes;
    bool reference_sizes = false;
    std::string valgrind;
    std::string work = ".";
    double timeout = 30;
    app.add_option("--table", table_path, "the table of cases")->required();
    app.add_option("--case", case_name, "the case, as program.case")->required();
    app.add_option("--program", program, "the program to run")->required();
    app.add_option("--emulator", emulator, "what runs the program, a word at a time");
    app.add_option("--eol", eol, "the target's line end")->check(CLI::IsMember({"lf", "crlf"}));
    app.add_option("--size", sizes, "the size of a type on the target, as type=bytes");
    app.add_flag("--reference-sizes", reference_sizes,
                 "expect the sizes of 32-bit Windows with msvcrt.dll");
    app.add_option("--memcheck", valgrind, "run it under this valgrind's memcheck");
    app.add_option("--work", work, "where the run's scratch folder goes");
    app.add_option("--timeout", timeout, "seconds the run may take");
    CLI11_PARSE(app, argc, argv);

    try {
        check::Target target;
        target.eol = eol == "crlf" ? "\r\n" : "\n";
        target.reference_sizes = reference_sizes;
        for (const auto &size : sizes) {
            const auto equals = size.find('=');
            if (equals == std::string::npos) {
                throw std::runtime_error("--size takes type=bytes, not " + size);
            }
            target.sizes[size.substr(0, equals)] = std::stol(size.substr(equals + 1));
        }
        // The project's own tests speak English, as the rest of its build.
        const auto table =
            check::load_case_table(table_path, check::Mode::project, target, check::Language::en,
                                   case_name.substr(0, case_name.find('.')));
        const check::Case *c = check::find_case(table, case_name);
        if (c == nullptr) {
            throw std::runtime_error("the table has no case " + case_name);
        }

        const fs::path scratch = fs::absolute(work) / "scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        check::JudgeContext context;
        for (const auto &word : emulator) {
            if (word.find("wine") != std::string::npos) {
                context.wine = true;
            }
        }
        check::RunFacts facts;
        facts.emulator = emulator;
        // The project's own program, run as its build has it: with the
        // emulator's variables and the rest of this environment.
        facts.environment = check::this_environment();
        facts.prompt_wait = timeout / 2;
        facts.limits.wall_seconds = timeout;
        check::RunPlace place;
        place.program = fs::absolute(program).string();
        place.work_dir = scratch.string();
        // Any finding of memcheck's fails the project's own program, a leak too.
        check::Memcheck memcheck;
        if (!valgrind.empty()) {
            context.memcheck = true;
            context.memcheck_log = (scratch / "memcheck.log").string();
            memcheck = {valgrind, context.memcheck_log, true};
        }
        const check::Launch launch = check::launch_for(*c, facts, place, memcheck).launch;

        const auto run = check::run_process(launch);
        const auto judgement = check::judge(*c, run, launch.limits, context);
        if (judgement.outcome.verdict == check::Verdict::passed) {
            return 0;
        }
        const auto &o = judgement.outcome;
        std::cout << program
                  << "\ninput: " << check::shown_input(o.input, o.input_bytes, check::Language::en)
                  << "\n"
                  << check::case_details(o, table.words.at(c->program), check::Language::en);
        return 1;
    }
    catch (const std::exception &e) {
        std::cerr << "run_case: " << e.what() << "\n";
        return 2;
    }
}
