// learner_check_runner: inside a sandbox, runs the batch of runs that
// learner_check sends on standard input, and sends back how each ended.
// Small, as it is copied into every sandbox.
#include "sandbox/process.hpp"
#include "sandbox/runs.hpp"

int main(int /*argc*/, char **argv)
{
    check::keep_command_line(argv);
    return check::serve_batch();
}
