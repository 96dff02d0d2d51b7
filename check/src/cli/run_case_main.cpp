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

namespace {

namespace fs = std::filesystem;

struct Arguments {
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
};

void add_options(CLI::App &app, Arguments &a)
{
    app.add_option("--table", a.table_path, "the table of cases")->required();
    app.add_option("--case", a.case_name, "the case, as program.case")->required();
    app.add_option("--program", a.program, "the program to run")->required();
    app.add_option("--emulator", a.emulator, "what runs the program, a word at a time");
    app.add_option("--eol", a.eol, "the target's line end")->check(CLI::IsMember({"lf", "crlf"}));
    app.add_option("--size", a.sizes, "the size of a type on the target, as type=bytes");
    app.add_flag("--reference-sizes", a.reference_sizes,
                 "expect the sizes of 32-bit Windows with msvcrt.dll");
    app.add_option("--memcheck", a.valgrind, "run it under this valgrind's memcheck");
    app.add_option("--work", a.work, "where the run's scratch folder goes");
    app.add_option("--timeout", a.timeout, "seconds the run may take");
}

check::Target target_of(const Arguments &a)
{
    check::Target target;
    target.eol = a.eol == "crlf" ? "\r\n" : "\n";
    target.reference_sizes = a.reference_sizes;
    for (const auto &size : a.sizes) {
        const auto equals = size.find('=');
        if (equals == std::string::npos) {
            throw std::runtime_error("--size takes type=bytes, not " + size);
        }
        target.sizes[size.substr(0, equals)] = std::stol(size.substr(equals + 1));
    }
    return target;
}

// The case run once on the program; 0 where it passed, else 1 and why.
int run_case(const Arguments &a, const check::CaseTable &table, const check::Case &c)
{
    const fs::path scratch = fs::absolute(a.work) / "scratch";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    check::JudgeContext context;
    for (const auto &word : a.emulator) {
        if (word.find("wine") != std::string::npos) {
            context.wine = true;
        }
    }
    check::RunFacts facts;
    facts.emulator = a.emulator;
    // The project's own program, run as its build has it: with the
    // emulator's variables and the rest of this environment.
    facts.environment = check::this_environment();
    facts.prompt_wait = a.timeout / 2;
    facts.limits.wall_seconds = a.timeout;
    check::RunPlace place;
    place.program = fs::absolute(a.program).string();
    place.work_dir = scratch.string();
    // Any finding of memcheck's fails the project's own program, a leak too.
    check::Memcheck memcheck;
    if (!a.valgrind.empty()) {
        context.memcheck = true;
        context.memcheck_log = (scratch / "memcheck.log").string();
        memcheck = {a.valgrind, context.memcheck_log, true};
    }
    const check::Launch launch = check::launch_for(c, facts, place, memcheck).launch;

    const auto run = check::run_process(launch);
    const auto judgement = check::judge(c, run, launch.limits, context);
    if (judgement.outcome.verdict == check::Verdict::passed) {
        return 0;
    }
    const auto &o = judgement.outcome;
    std::cout << a.program
              << "\ninput: " << check::shown_input(o.input, o.input_bytes, check::Language::en)
              << "\n"
              << check::case_details(o, table.words.at(c.program), check::Language::en);
    return 1;
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): what escapes is a failure to print at all
int main(int argc, char **argv)
{
    CLI::App app{"Runs one program on one case of the table and says whether it passed."};
    Arguments a;
    add_options(app, a);
    CLI11_PARSE(app, argc, argv);

    try {
        // The project's own tests speak English, as the rest of its build.
        const auto table = check::load_case_table(a.table_path, check::Mode::project, target_of(a),
                                                  check::Language::en,
                                                  a.case_name.substr(0, a.case_name.find('.')));
        const check::Case *c = check::find_case(table, a.case_name);
        if (c == nullptr) {
            throw std::runtime_error("the table has no case " + a.case_name);
        }
        return run_case(a, table, *c);
    }
    catch (const std::exception &e) {
        std::cerr << "run_case: " << e.what() << "\n";
        return 2;
    }
}
