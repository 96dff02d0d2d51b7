// The table of cases, read from the data file that the project's tests and
// the learner check share, and made into runs for one target.
#pragma once

#include "base/language.hpp"
#include "model/case.hpp"
#include "model/target.hpp"

#include <map>
#include <string>
#include <vector>

namespace check {

// Reads the table, the cases of every program or of only_program, and the
// instructor's cases added from the file of that name, where given; throws
// std::runtime_error with the reason, in the language. A field the table or
// the file does not know, a hint's shape the check does not know, a case
// named twice or a field a text names and no case gives is
// refused with its file and where it is.
CaseTable load_case_table(const std::string &path, Mode mode, const Target &target,
                          Language language, const std::string &only_program = "",
                          const std::string &instructor_cases = "");

// The names of the table's programs, in its order, read before the rest of
// it; throws std::runtime_error as load_case_table does.
std::vector<std::string> table_program_names(const std::string &path, Language language);

// The case named "program.case", or nullptr.
const Case *find_case(const CaseTable &table, const std::string &full_name);

} // namespace check
