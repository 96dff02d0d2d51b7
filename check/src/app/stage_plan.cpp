// The plan: the old work cleared, and for each learner and program what
// there is to do with it: build it, run it as handed in, or say why not.
#include "app/reports.hpp"
#include "app/stages.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "intake/intake.hpp"
#include "intake/program_image.hpp"
#include "sandbox/tree.hpp"

#include <algorithm>
#include <iostream>

namespace check {
namespace fs = std::filesystem;
namespace {

// Sources with no compiler to build them: the program an IDE built of
// them, where there is one.
HandedProgram as_built_here(HandedProgram handed, const Compiler &compiler)
{
    if (handed.kind == HandedProgram::Kind::source && compiler.words.empty() && handed.built &&
        !handed.refused) {
        handed.kind = HandedProgram::Kind::built;
        handed.file = *handed.built;
        handed.with.clear();
    }
    return handed;
}

} // namespace

// A file that is no program for the target is never run, not even through a
// shell.
std::string not_a_program(const fs::path &file, const ProgramFormat &expected, Language language)
{
    const auto says = [language](const Words &words) { return say(language, words); };
    const ProgramImage image = read_program_image(file);
    const Executable format = image.format;
    if (format != expected.format) {
        if (expected.format == Executable::pe) {
            return says(format == Executable::elf ? texts::linux_program
                                                  : texts::not_windows_program);
        }
        switch (format) {
        case Executable::pe:
            return says(texts::windows_program);
        case Executable::script:
            return says(texts::script);
        case Executable::elf:
        case Executable::mach_o:
            return says(texts::other_system);
        case Executable::none:
            break;
        }
        return says(texts::not_program);
    }
    const auto &machines = expected.machines;
    if (!machines.empty() &&
        std::find(machines.begin(), machines.end(), image.machine) == machines.end()) {
        if (format == Executable::pe) {
            return says(image.machine == 0                 ? texts::not_windows_program
                        : sixty_four_bit_pe(image.machine) ? texts::sixty_four_bit
                                                           : texts::other_machine);
        }
        return says(texts::other_machine);
    }
    std::error_code error;
    const auto perms = fs::status(file, error).permissions();
    if (expected.run_bit && (perms & fs::perms::owner_exec) == fs::perms::none) {
        return says(texts::no_run_bit);
    }
    return "";
}

namespace {

// What to do with a program handed in: build it, run it as handed in (the
// task's file, a copy among the built ones: the hand-in itself is never in
// the sandbox's view), or say why not.
void plan_handed(Check &check, const Task &task, const HandedProgram &found,
                 ProgramOutcome &outcome)
{
    const Language language = check.language;
    outcome.handed = Handed::ran;
    const HandedProgram handed = as_built_here(found, check.compiler);
    std::optional<Refused> refused = handed.refused;
    if (!refused && handed.kind == HandedProgram::Kind::built) {
        refused = take_built(check.handins[task.learner], handed, task.file);
    }
    if (refused) {
        outcome.handed = Handed::refused;
        outcome.refused = std::move(*refused);
    }
    else if (handed.kind == HandedProgram::Kind::source && check.compiler.words.empty()) {
        outcome.handed = Handed::no_compiler;
        outcome.not_compiled = true;
        outcome.build_errors = say(language, texts::not_built_no_compiler);
    }
    else if (handed.kind == HandedProgram::Kind::source) {
        check.to_build.push_back({task.learner, task.program, handed.file});
    }
    else if (auto why = not_a_program(task.file, check.profile.program, language); !why.empty()) {
        outcome.handed = Handed::not_a_program;
        outcome.build_errors = why;
        fs::remove(task.file);
    }
    else {
        check.tasks.push_back(task);
    }
}

} // namespace

void plan(Check &check)
{
    const Options &o = check.options;
    const Language language = check.language;
    const auto &handins = check.handins;
    const auto &table = check.table;
    const auto &compiler = check.compiler;
    const fs::path &area = check.area;
    const fs::path &work = check.work;
    Report &report = check.report;
    // A platform that grades one hand-in gets one: a class is no hand-in.
    if (one_handin_asked(o) && handins.size() != 1) {
        throw std::runtime_error(say(language, texts::one_handin_only));
    }
    // Programs built by an earlier check must not stand in for ones that
    // no longer build.
    for (const char *folder : {"programs", "runs", "sources"}) {
        check.note_left(work / folder, remove_tree(work / folder, false));
    }
    fs::create_directories(area / "programs");

    report.language = language;
    report.target = o.target;
    report.target_shown = check.profile.shown;
    report.words = check.table.words;
    report.programs = check.table.programs;
    report.points = o.points;
    report.partial = o.partial;
    report.cases_visibility = o.cases_visibility;
    report.learners.resize(handins.size());
    report.skipped = check.skipped;
    for (std::size_t k = 0; k < handins.size(); ++k) {
        auto &learner = report.learners[k];
        learner.name = handins[k].name;
        const fs::path programs = area / "programs" / ("h" + std::to_string(k + 1));
        fs::create_directories(programs);
        for (std::size_t p = 0; p < table.programs.size(); ++p) {
            const auto &name = table.programs[p];
            ProgramOutcome outcome;
            outcome.program = name;
            const auto &cases = table.cases.at(name);
            outcome.instructor_cases = static_cast<std::size_t>(std::count_if(
                cases.begin(), cases.end(), [](const Case &c) { return c.instructor; }));
            const auto found = handins[k].programs.find(name);
            if (found != handins[k].programs.end()) {
                plan_handed(check, {k, p, programs / (name + compiler.exe)}, found->second,
                            outcome);
            }
            else if (const auto held = handins[k].held.find(name); held != handins[k].held.end()) {
                outcome.held = held->second;
            }
            learner.programs.push_back(std::move(outcome));
        }
    }
}

} // namespace check
