// The JUnit XML of a check: a testsuite a learner, a testcase a case.
#pragma once

#include "model/outcome.hpp"

#include <string>

namespace check {

// JUnit XML, valid XML 1.0 whatever bytes the names and outputs hold; each
// testsuite's time the sum of its cases' times as written, and testsuites'
// the sum of all.
std::string junit_xml(const Report &report);

} // namespace check
