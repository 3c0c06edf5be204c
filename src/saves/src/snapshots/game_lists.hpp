// The two lists a snapshot walks in the running game: the game's processes
// and the console OS's run queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarn {

inline constexpr size_t max_processes = 4096;
inline constexpr size_t max_run_queue = 64;

// Console addresses of the process records in list order, at most
// max_processes. A link that leaves console RAM ends the list.
std::vector<int32_t> process_list(uint8_t* rdram);

// The threads of those processes, in the same order; what the save states
// keep of a thread whose host thread has ended is dropped first (its process
// is then treated as one that has not run yet). Caller holds threads_mutex.
std::vector<int32_t> process_threads(const uint8_t* rdram, const std::vector<int32_t>& processes);

// Thread ids in queue order, at most max_run_queue.
std::vector<int32_t> run_queue(uint8_t* rdram);

} // namespace quarn
