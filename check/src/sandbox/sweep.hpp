// The sweep of what the box's users leave behind them: their files where
// every user may write, what they made in a folder, and their objects of
// System V IPC. A user is swept when it is taken, for what a check that
// died left, and when it is given back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace check {

// Removes what the user (not 0) owns where every user may write: /tmp,
// /var/tmp, /dev/shm, /dev/mqueue, /run/lock and /var/crash, and the
// folders there that every user may write; adds what it held in /dev/shm
// to shm_bytes, where given. Says what could not be removed, if anything.
std::string sweep_files_of(unsigned user, std::uint64_t *shm_bytes);

// Removes what the users (not 0) own below the folder, at any depth.
void sweep_folder_of(const std::vector<unsigned> &users, const std::filesystem::path &folder);

// Removes the objects of System V IPC (shared memory, semaphores, message
// queues) the user (not 0) owns or made.
void remove_ipc_of(unsigned user);

} // namespace check
