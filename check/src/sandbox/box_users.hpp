// The users the box's programs run as: taken from a range, each held by a
// lock of its own, as isolate holds its box ids, so that two checks at once
// never run as the same user. Only where the check is root, off Windows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace check {

inline constexpr unsigned first_user = 60000;
inline constexpr unsigned users_in_range = 5000;
inline constexpr const char *lock_folder = "/run/learner_check";

// The folder of the locks, made where it is not there: false where it is
// not root's alone.
bool lock_folder_ready();

// The start of the name of the box's own folder in /tmp, named for its
// first user: made only while that user's lock is held, so that one found
// when the lock is taken again is what a check that died left.
std::string area_prefix(unsigned user);

// Takes a free user of the range, from next on: its lock held until the
// descriptor closes, which the end of this process does too. What an
// earlier check that died left of that user, running or kept, goes first
// (in the work folder: once all are taken); a user whose keys cannot be
// cleared is passed over. False where none is free.
bool take_user(unsigned &next, std::vector<unsigned> &users, std::vector<int> &locks);

// Takes count users so, in the same order: what each left is cleared side by
// side, where each clearing waits on processes of that user's own.
bool take_users(unsigned count, unsigned &next, std::vector<unsigned> &users,
                std::vector<int> &locks);

// Each of count works at once, on a thread of its own, told its number.
void side_by_side(std::size_t count, const std::function<void(std::size_t)> &each);

} // namespace check
