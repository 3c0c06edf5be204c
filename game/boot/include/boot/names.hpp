// Console addresses of the boot segment's shared words, records, queues and
// threads, one name each. Game code uses these names, never bare addresses.
#pragma once

#include <boot/audio_names.hpp>
#include <boot/console_library_names.hpp>

#include <cstdint>

namespace boot {

// Set by the console OS; 2 selects the alternative video mode and pre-NMI order.
inline constexpr uint32_t tv_type = 0x80000300;

// The boot segment's zero-initialised data, cleared at entry.
inline constexpr uint32_t boot_bss_start = 0x8002F020;
inline constexpr uint32_t boot_bss_end = 0x8005EAC0;
inline constexpr uint32_t boot_stack_top = 0x8005DE70;

// Frame bookkeeping shared with frame building.
inline constexpr uint32_t frames_in_flight = 0x8002B67C;
inline constexpr uint32_t frames_completed = 0x8002B680;
// Sleep ticks per logic frame and retraces per second; image data, never written.
inline constexpr uint32_t ticks_per_frame = 0x8002B6E4;
inline constexpr uint32_t retrace_rate = 0x8002B6E0;
// The built frame whose task the scheduler has not taken yet, 0 for none.
inline constexpr uint32_t frame_awaiting_handover = 0x8005E388;
inline constexpr uint32_t requested_arena_layout = 0x8002B840;
inline constexpr uint32_t video_mode_table = 0x8002BC50;
inline constexpr uint32_t video_mode_size = 80;
inline constexpr uint32_t controller_polling = 0x8002AD90;

// Option flags set by the option parser, one word per option letter.
inline constexpr uint32_t option_l = 0x8002AFFC;
inline constexpr uint32_t option_s = 0x8002AFF8;
inline constexpr uint32_t option_d = 0x8002AFF4;
inline constexpr uint32_t option_v = 0x8002AFF0;

inline constexpr uint32_t scheduler_command_queue_word = 0x8005BB50;
inline constexpr uint32_t boot_cleared_word = 0x8005DEC8;

// Memory handed out at start-up.
inline constexpr uint32_t main_heap_memory = 0x8009EB00;
inline constexpr uint32_t main_heap_size = 0x53C00;
inline constexpr uint32_t sound_arena_memory = 0x800F2700;
inline constexpr uint32_t sound_arena_size = 0x4C400;
inline constexpr uint32_t arena_a_memory = 0x8013EB00;
inline constexpr uint32_t arena_a_size = 0xFDC00;
inline constexpr uint32_t arena_b_memory = 0x8023C700;
inline constexpr uint32_t arena_b_size = 0xC800;
inline constexpr uint32_t frame_buffer_0 = 0x80380000;
inline constexpr uint32_t frame_buffer_1 = 0x803C0000;

// Heap record addresses kept by the game.
inline constexpr uint32_t main_heap = 0x8005E33C;
inline constexpr uint32_t arena_a_heap = 0x8005DF50;
inline constexpr uint32_t arena_b_heap = 0x8005DF3C;
inline constexpr uint32_t sound_arena_heap = 0x8005DF00;

// Console threads: records and stack tops.
inline constexpr uint32_t idle_thread_record = 0x800313B0;
inline constexpr uint32_t idle_thread_stack = 0x80035560;
inline constexpr uint32_t sched_thread_record = 0x80031200;
inline constexpr uint32_t sched_thread_stack = 0x80033560;
inline constexpr uint32_t dispatcher_thread_record = 0x8005E5B8;
inline constexpr uint32_t dispatcher_thread_stack = 0x80037560;
inline constexpr uint32_t scheduler_thread_stack = 0x800398A0;

// The console OS's PI manager.
inline constexpr uint32_t pi_command_queue = 0x80037880;
inline constexpr uint32_t pi_command_messages = 0x80037560;

// Message queues and their rings.
inline constexpr uint32_t dma_queue = 0x8005E530;
inline constexpr uint32_t dma_queue_messages = 0x8005E9D0;
inline constexpr uint32_t sched_client_queue = 0x8005DFD0;
inline constexpr uint32_t sched_client_messages = 0x800398A8;
inline constexpr uint32_t frame_tick_queue = 0x8005DF20;
inline constexpr uint32_t frame_tick_messages = 0x800398E8;
inline constexpr uint32_t file_queue = 0x8005E550;
inline constexpr uint32_t file_queue_messages = 0x8005E818;

// The scheduler and sched_thread's client record (next client, queue).
inline constexpr uint32_t scheduler = 0x8005E000;
inline constexpr uint32_t sched_client = 0x800398A0;

// Scheduler words in boot data. The first is the sound layer's level of its
// fifth cue category, which the scheduler's accessor also reads.
inline constexpr uint32_t sound_category5_level = 0x8002B0A4;
inline constexpr uint32_t swaps_enabled = 0x8002B0B0;
inline constexpr uint32_t rdp_buffer_given = 0x8002B0B4;
inline constexpr uint32_t rdp_buffer_other = 0x8002B0B8;
inline constexpr uint32_t screen_still_black = 0x8002B0BC;
inline constexpr uint32_t rsp_halt = 0x8002CDFC;

// The game's file system.
inline constexpr uint32_t fs_header = 0x8005BD88;
inline constexpr uint32_t fs_table = 0x8005BDF4;
inline constexpr uint32_t fs_header_rom = 0x8005DF38;

// The compressed-file decoder's staging.
inline constexpr uint32_t decoder_staging = 0x8003A690;
inline constexpr uint32_t decoder_staging_size = 0x2000;
inline constexpr uint32_t decoder_remaining = 0x8003C690;
inline constexpr uint32_t decoder_file = 0x8003C694;

// The main code segment.
inline constexpr uint32_t main_segment_rom = 0x2FC20;
inline constexpr uint32_t main_segment_image_size = 0x642A0;
inline constexpr uint32_t main_segment_code = 0x80248F00;
inline constexpr uint32_t main_segment_code_size = 0x38FB0;
inline constexpr uint32_t main_segment_data = 0x80281EB0;
inline constexpr uint32_t main_segment_data_size = 0x2B2F0;
inline constexpr uint32_t main_segment_bss = 0x802AD1A0;
inline constexpr uint32_t main_segment_bss_size = 0x42CD0;
inline constexpr uint32_t main_segment_dma_request = 0x8005DE70;
inline constexpr uint32_t file_system_rom = 0x150C40;
inline constexpr uint32_t first_process_argument = 0x8002E300;
inline constexpr uint32_t first_process_kind = 101;

// The game's messages, read from its image.
inline constexpr uint32_t message_fs_header_memory = 0x8002DEB8;
inline constexpr uint32_t message_fs_magic = 0x8002DEE0;
inline constexpr uint32_t message_fs_table_memory = 0x8002DEF8;
inline constexpr uint32_t message_fs_open_memory = 0x8002DF1C;
inline constexpr uint32_t message_fs_seek_kind = 0x8002DF3C;
inline constexpr uint32_t message_heap_out_of_memory = 0x8002DF60;
// Messages of heap error kinds 1 to 6.
inline constexpr uint32_t message_heap_kinds[6] = {0x8002DF70, 0x8002DF90, 0x8002DFA8,
                                                    0x8002DFDC, 0x8002E004, 0x8002E034};
inline constexpr uint32_t message_heap_null = 0x8002E06C;

} // namespace boot
