/*
 * Puts together the launch of one program on one case, without starting anything. launch_for()
 * builds the command line in order, the emulator's words or valgrind with its options and then the
 * program, and fills in streams, limits and isolation from its arguments. set_variable() then
 * points the temporary-folder variables at the scratch folder.
 */
#include "sandbox/launch.hpp"

#include <algorithm>

namespace check {

namespace {

// Sets the variable, in place of any value it had.
void set_variable(std::vector<std::string> &environment, const std::string &name,
                  const std::string &value)
{
    // The "=" keeps longer names apart: for TMP, "TMP=/a" is removed, duplicates too, but
    // "TMPDIR=/b" stays.
    const std::string prefix = name + "=";
    environment.erase(std::remove_if(environment.begin(), environment.end(),
                                     [&](const std::string &e) { return e.rfind(prefix, 0) == 0; }),
                      environment.end());
    environment.push_back(prefix + value);
}

} // namespace

CaseRun launch_for(const Case &c, const RunFacts &facts, const RunPlace &place,
                   const Memcheck &memcheck)
{
    CaseRun run;
    Launch &launch = run.launch;
    if (memcheck.valgrind.empty()) {
        launch.argv = facts.emulator;
    }
    else {
        launch.argv = {memcheck.valgrind, "--error-exitcode=99"};
        if (memcheck.leaks_are_errors) {
            launch.argv.insert(launch.argv.end(),
                               {"--leak-check=full", "--errors-for-leak-kinds=definite,indirect"});
        }
        launch.argv.push_back("--log-file=" + memcheck.log_file);
    }
    // The program comes last, as valgrind reads options only before it: valgrind,
    // --error-exitcode=99, --log-file=..., program.
    launch.argv.push_back(place.program);
    if (place.input_file.empty()) {
        launch.input = c.input;
    }
    else {
        // launch.input stays as it was made; the path goes back beside the launch for the caller
        // to use.
        run.input_file = place.input_file;
    }
    launch.stdin_mode = c.stdin_state;
    launch.stdout_mode = c.stdout_state;
    launch.wait_for = c.wait_for;
    launch.wait_seconds = facts.prompt_wait;
    launch.reader_tells = facts.emulator.empty();
    launch.work_dir = place.work_dir;
    // Temporary files go to the scratch folder, the one place it may write.
    launch.environment = facts.environment;
    // This must follow the copy of the environment, which would otherwise overwrite what is set
    // here.
    for (const auto &variable : facts.temp_variables) {
        set_variable(launch.environment, variable, place.work_dir);
    }
    launch.limits = facts.limits;
    launch.box_user = place.box_user;
    launch.box_user_shared = place.box_user_shared;
    launch.own_namespace = place.own_namespace;
    launch.own_network = place.own_network;
    launch.writable_only = place.writable_only;
    launch.no_exec = place.no_exec;
    launch.filter = place.filter;
    return run;
}

} // namespace check
