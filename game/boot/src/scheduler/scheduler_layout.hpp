// The scheduler record, its clients and the task records it runs.
#pragma once

#include <cstdint>

namespace boot::sc {

// Byte offsets from the start of the scheduler record in console RAM. The two message records come
// first, because clients are sent their addresses and not copies.
inline constexpr uint32_t retrace_message = 0x000;
inline constexpr uint32_t prenmi_message = 0x020;
inline constexpr uint32_t interrupt_queue = 0x040;
// Room for 16 messages of four bytes: 0x58 + 0x40 = 0x98, where the command queue starts. A longer
// queue would overwrite it.
inline constexpr uint32_t interrupt_messages = 0x058;
inline constexpr uint32_t command_queue = 0x098;
inline constexpr uint32_t command_messages = 0x0B0;
inline constexpr uint32_t thread = 0x0F0;
inline constexpr uint32_t clients = 0x2A0;
inline constexpr uint32_t audio_head = 0x2A4;
inline constexpr uint32_t graphics_head = 0x2A8;
inline constexpr uint32_t audio_tail = 0x2AC;
inline constexpr uint32_t graphics_tail = 0x2B0;
inline constexpr uint32_t current_rsp = 0x2B4;
inline constexpr uint32_t current_rdp = 0x2B8;
inline constexpr uint32_t retrace_count = 0x2BC;
inline constexpr uint32_t audio_pending = 0x2C0;

// Client record: a link and the queue that broadcasts go to. A link of 0 ends the list.
inline constexpr uint32_t client_next = 0x0;
inline constexpr uint32_t client_queue = 0x4;

inline constexpr uint32_t task_next = 0x00;
inline constexpr uint32_t task_state = 0x04;
inline constexpr uint32_t task_flags = 0x08;
inline constexpr uint32_t task_framebuffer = 0x0C;
// The descriptor and its type share an offset, since the type is the descriptor's first word.
inline constexpr uint32_t task_descriptor = 0x10;
inline constexpr uint32_t task_type = 0x10;
inline constexpr uint32_t task_output_buffer = 0x38;
inline constexpr uint32_t task_output_size = 0x3C;
inline constexpr uint32_t task_reply_queue = 0x50;
inline constexpr uint32_t task_reply = 0x54;
// Start time and accumulated RSP time are doublewords, eight bytes apart.
inline constexpr uint32_t task_started = 0x58;
inline constexpr uint32_t task_rsp_time = 0x60;

// Bits of task_state. The two "needs" bits are cleared as each processor finishes its part.
inline constexpr uint32_t needs_rdp = 0x01;
inline constexpr uint32_t needs_rsp = 0x02;
inline constexpr uint32_t yield_requested = 0x10;
inline constexpr uint32_t yielded = 0x20;

// Fields of task_flags: the kind is the low three bits, so the flags from 0x10 up don't disturb a
// comparison of the kind.
inline constexpr uint32_t kind_mask = 0x7;
inline constexpr uint32_t parallel = 0x10;
inline constexpr uint32_t last_of_frame = 0x20;
inline constexpr uint32_t swap_when_done = 0x40;

inline constexpr uint32_t type_graphics = 1;
inline constexpr uint32_t type_audio = 2;

// Bits of the free-unit mask; with both processors idle it is 3.
inline constexpr uint32_t unit_rsp = 0x2;
inline constexpr uint32_t unit_rdp = 0x1;

inline constexpr uint32_t message_retrace = 666;
inline constexpr uint32_t message_rsp_done = 667;
inline constexpr uint32_t message_rdp_done = 668;
inline constexpr uint32_t message_prenmi = 669;

// Console events the scheduler registers for.
inline constexpr uint32_t event_sp = 4;
inline constexpr uint32_t event_dp = 9;
inline constexpr uint32_t event_prenmi = 14;

} // namespace boot::sc
