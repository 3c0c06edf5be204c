// Walks and edits of the process list that several process operations
// share.
#pragma once

#include "console_lists.hpp"

namespace main_segment {

inline constexpr uint16_t sleep_suspended = 0x8000;
// A process thread runs this much above its walk priority.
inline constexpr uint32_t thread_priority_base = 20;
// Thread states of quarn_libultra_thread_state.
inline constexpr int32_t thread_gone = 4;
inline constexpr int32_t thread_waiting = 8;

inline bool process_listed(uint8_t* rdram, uint32_t record) { return list_contains(rdram, process_list, record); }

inline int32_t process_thread_state(uint8_t* rdram, uint32_t record) {
    return quarn_libultra_thread_state(rdram, static_cast<int32_t>(record + process::thread));
}

inline void set_suspended(uint8_t* rdram, uint32_t record, bool suspended) {
    uint16_t& sleep = half(rdram, record + process::sleep);
    sleep =
        suspended ? static_cast<uint16_t>(sleep | sleep_suspended) : static_cast<uint16_t>(sleep & ~sleep_suspended);
}

} // namespace main_segment
