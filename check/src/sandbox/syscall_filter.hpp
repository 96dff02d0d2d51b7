// The system-call filter of a learner's compiles and runs: each starts in an
// empty session keyring of its own, and a seccomp filter refuses, with
// EPERM, the few calls no program of the exercise, no compiler, valgrind
// nor wine needs; all else is allowed. Linux only, with libseccomp.
#pragma once

#include "base/language.hpp"

#include <string>

namespace check {

// What a launch's program starts under, put on in the child just before
// exec, after everything the check itself does there.
// Wine's runs and their server get the same filter: traced running
// programs that print, read, start threads and processes and crash, wine
// made none of the calls refused but clone3 (then clone), and its server
// none at all.
enum class Filter {
    none,     // the check's own programs: nothing
    keyring,  // an empty session keyring alone, where the filter cannot be had
    filtered, // the keyring and the filter: a learner's compile or run
};

// Whether the filter can be had here: the check was built with libseccomp,
// and the kernel takes the filter and holds to it (probed once, in a child).
struct FilterState {
    bool on = false;
    bool built = false; // with libseccomp
    std::string why_not;
};
const FilterState &filter_state();

// What a learner's compile or run gets here: the keyring alone where the
// filter cannot be had, and nothing but on Linux.
Filter filter_for_learners();

// The summary's sentence on it, after the one on the box: empty on
// Windows, where a Job Object is all there is.
std::string filter_sentence(const FilterState &state, Language language);

// Before fork: makes the filter ready for enter_filter in the child; why
// not, where it cannot be.
std::string prepare_filter(Filter filter);

// In the child, just before exec, with only calls that are safe there: the
// new session keyring, then the filter prepared. 0, or the errno of what
// failed.
int enter_filter(Filter filter);

// The filter's code as the kernel takes it, as this process made it; empty
// where there is none. The check sends it to the runner in each sandbox,
// which puts on these bytes rather than make them again with libseccomp:
// 1.4 ms of a sandbox's start.
std::string filter_code();

// In the runner, before anything is prepared: the code the check sent, put
// on in place of its own. Empty: it makes its own.
void use_filter_code(const std::string &code);

} // namespace check
