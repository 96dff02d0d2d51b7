// Whether a program's source waits for a key at its end: a wait the check
// cannot see where the input is a file, as the call reads what is left of
// it, and that a learner's guide warns of.
#pragma once

#include <string_view>

namespace check {

// The source's last key wait, getchar(), getch(), _getch() or cin.get(),
// has nothing that writes or reads after it: it is the program's end.
// system("pause") is told by what it writes, not here. The source is only
// looked at, its comments and literals skipped; it decides no verdict.
bool waits_for_key_at_end(std::string_view source);

} // namespace check
