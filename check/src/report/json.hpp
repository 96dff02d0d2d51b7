// The model as JSON, for other programs to read: the facts, not the words,
// the same whatever the language but for its "language" field. The format
// is docs/report-json.md's, version 1.
#pragma once

#include "model/outcome.hpp"

#include <string>

namespace check {

std::string report_json(const Report &report);

} // namespace check
