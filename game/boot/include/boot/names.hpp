// Console addresses of the boot segment's shared words, records, queues and
// threads, one name each. Game code uses these names, never bare addresses.
#pragma once

#include <boot/audio_names.hpp>
#include <boot/console_library_names.hpp>

#include <cstdint>

namespace boot {

// Set by the console OS; 2 selects the alternative video mode and pre-NMI order.
inline constexpr uint32_t tv_type = 0x80000300;
// Set by the console OS: the bytes of RAM installed, 8 MiB with the Expansion Pak.
inline constexpr uint32_t installed_memory_size = 0x80000318;
// The first byte past the game's 4 MB, where the Expansion Pak's RAM begins.
// The 32-team season's result recorder also spills a cell's game byte here,
// so that a week's sixteenth cell leaves the next week's first one alone.
inline constexpr uint32_t expansion_memory = 0x80400000;

// The boot segment's zero-initialised data, which the entry clears, begins
// with the controller thread's pad-read request and ends where the audio's
// bank area begins. The entry's stack grows down from the main segment's
// load request, which is made only once that stack is no longer in use.
inline constexpr uint32_t pad_read_request = 0x8002F020;
inline constexpr uint32_t bank_area_start = 0x8005EAC0;
inline constexpr uint32_t main_segment_dma_request = 0x8005DE70;

// Frame bookkeeping shared with frame building.
inline constexpr uint32_t frame_record_index = 0x8002B678;
inline constexpr uint32_t frames_in_flight = 0x8002B67C;
inline constexpr uint32_t frames_completed = 0x8002B680;
// Sleep ticks per logic frame and retraces per second; image data, never written.
inline constexpr uint32_t ticks_per_frame = 0x8002B6E4;
inline constexpr uint32_t tick_rate = 0x8002B6E0;
// The built frame whose task the scheduler has not taken yet, 0 for none.
inline constexpr uint32_t frame_awaiting_handover = 0x8005E388;
// The image arenas: the layout asked for (1, 2 or 3), the one last applied,
// and a word the flow's re-application clears.
inline constexpr uint32_t requested_arena_layout = 0x8002B840;
inline constexpr uint32_t arena_reset_word = 0x8002B844;
inline constexpr uint32_t applied_arena_layout = 0x8002B848;
inline constexpr uint32_t video_mode_table = 0x8002BC50;
inline constexpr uint32_t video_mode_size = 80;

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

// The system threads' stacks grow down from the word where the next record
// begins: the dispatcher's from the PI command messages, the scheduler's
// from its client record.

// Scheduler words in boot data. The scheduler's unread word 0x8002B0A4 is
// the sound layer's category-5 level (below).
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
// The segment's zero-initialised data, which the load clears, begins with
// the best marks, its first record.
inline constexpr uint32_t best_marks = 0x802AD1A0;
inline constexpr uint32_t main_segment_bss_size = 0x42CD0;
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

// Controllers: pads, ports and the input decoding (four ports, 0-3).
inline constexpr uint32_t pad_records = 0x800311E0;       // 6 bytes a port
inline constexpr uint32_t controller_status = 0x8005EA80; // 4 bytes a port
inline constexpr uint32_t port_flags = 0x8005DEFC;        // a byte a port
inline constexpr uint32_t controller_count = 0x800311F8;  // byte
inline constexpr uint32_t pak_records = 0x8005E390;       // 104 bytes a port
inline constexpr uint32_t pak_record_bytes = 104;
inline constexpr uint32_t controller_polling = 0x8002AD90;
inline constexpr uint32_t port_players = 0x8002AD94;      // s32 a port
inline constexpr uint32_t custom_mapping_on = 0x8002ADA4; // s16
inline constexpr uint32_t button_masks = 0x8002ADA8;      // nine words
inline constexpr uint32_t default_mapping = 0x8002ADCC;
inline constexpr uint32_t custom_mappings = 0x8002ADF0;
inline constexpr uint32_t builtin_mappings = 0x8002AE80;
inline constexpr uint32_t mapping_bytes = 36;
inline constexpr uint32_t last_buttons = 0x8002AF10;     // word a port
inline constexpr uint32_t stick_directions = 0x8002AF20; // 49 halfwords
inline constexpr uint32_t dpad_directions = 0x8002AF84;  // 16 halfwords
inline constexpr uint32_t pad_reads = 0x8002AFA4;
inline constexpr uint32_t c_button_words = 0x8002AFA8;  // four words a player
inline constexpr uint32_t summary_initial = 0x8002DE2C; // image data, four words
inline constexpr uint32_t device_value = 0x8002B000;

// The controller thread's words and records (the pad-read request is with
// the zero-initialised data above).
inline constexpr uint32_t controller_result = 0x8002F024;
inline constexpr uint32_t polled_port = 0x8002F028;
inline constexpr uint32_t pak_request = 0x8005DED0;      // the shared synchronous request
inline constexpr uint32_t pak_usable = 0x8002B080;       // a byte a port
inline constexpr uint32_t pak_check_name = 0x8002DE28;   // image data, start-up probe
inline constexpr uint32_t pak_probe_name = 0x8002E0D0;   // image data, later probes
inline constexpr uint32_t pak_entry_format = 0x8002E0D4; // image data

// The Controller Pak directory snapshot.
inline constexpr uint32_t pak_directory = 0x80039F50; // 16 entries of 52 bytes
inline constexpr uint32_t pak_directory_bytes = 844;
inline constexpr uint32_t pak_files_in_use = 0x8003A290;
inline constexpr uint32_t pak_max_files = 0x8003A294;
inline constexpr uint32_t pak_free_bytes = 0x8003A298;

// Rumble channels (one a port) and their records.
inline constexpr uint32_t rumble_counters = 0x8002B034;
inline constexpr uint32_t rumble_positions = 0x8002B044;
inline constexpr uint32_t rumble_patterns = 0x8002B054; // image data, five addresses
inline constexpr uint32_t rumble_enabled = 0x8002B068;
inline constexpr uint32_t rumble_motor_commands = 0x8002B06C;
inline constexpr uint32_t rumble_tick_record = 0x80039930;
inline constexpr uint32_t rumble_start_records = 0x80039EF0; // 12 bytes a channel
inline constexpr uint32_t motor_requests = 0x80039F20;       // 12 bytes a channel

// Controller queues and threads.
inline constexpr uint32_t serial_queue = 0x8005DEB0;
inline constexpr uint32_t serial_messages = 0x8005E950;
inline constexpr uint32_t poll_queue = 0x8005BD70;
inline constexpr uint32_t poll_messages = 0x8005DFCC;
inline constexpr uint32_t port_request_queues = 0x8005E768;   // 24 bytes a port
inline constexpr uint32_t port_request_messages = 0x8005E348; // 16 bytes a port
inline constexpr uint32_t port_reply_queues = 0x8005BB58;     // 24 bytes a port
inline constexpr uint32_t port_reply_messages = 0x8005BB00;   // 20 bytes a port
inline constexpr uint32_t rumble_queue = 0x8005EA90;
inline constexpr uint32_t rumble_messages = 0x8005EA50;
inline constexpr uint32_t controller_thread_record = 0x8002F030;
// The threads' stacks grow down from the records that follow them: the
// controller thread's from the pad records, the rumble thread's from the
// rumble start records.
inline constexpr uint32_t rumble_thread_record = 0x80039940;

// Frames: the two frame records, the display list being built and the
// static lists and microcodes of the boot data.
inline constexpr uint32_t frame_records = 0x8004D6B0;
inline constexpr uint32_t frame_record_bytes = 0x5F10;
inline constexpr uint32_t color_clear_enabled = 0x8002B684;
inline constexpr uint32_t extra_list_requested = 0x8002B688;
inline constexpr uint32_t selected_microcode = 0x8002B690;
inline constexpr uint32_t camera_function = 0x8002B6A0;
inline constexpr uint32_t field_of_view = 0x8002B6B8; // f32, degrees
inline constexpr uint32_t display_list_head = 0x800594D0;
inline constexpr uint32_t building_matrices = 0x800594D4;
inline constexpr uint32_t scene_list_head = 0x8005EA78;
inline constexpr uint32_t depth_buffer = 0x8005EB00;
inline constexpr uint32_t first_display_list = 0x8002B818;
inline constexpr uint32_t extra_display_list = 0x8002B6F0;
inline constexpr uint32_t second_display_list = 0x8002B7D8;
inline constexpr uint32_t boot_microcode = 0x80027B40;
inline constexpr uint32_t boot_microcode_size = 0xD0;
inline constexpr uint32_t main_microcode_text = 0x80027C10;
inline constexpr uint32_t main_microcode_data = 0x8002D320;
inline constexpr uint32_t second_microcode_text = 0x80028FA0;
inline constexpr uint32_t second_microcode_data = 0x8002D740;
inline constexpr uint32_t microcode_data_size = 0x800;
inline constexpr uint32_t microcode_stack = 0x8003D2A0;
inline constexpr uint32_t microcode_stack_size = 0x400;
inline constexpr uint32_t microcode_output = 0x8003D6A0;
inline constexpr uint32_t microcode_output_size_word = 0x8004D6A0;
inline constexpr uint32_t microcode_yield = 0x8003C6A0;
inline constexpr uint32_t microcode_yield_size = 0xC00;

// Video mode and screen adjustment.
inline constexpr uint32_t video_mode_index = 0x800594E0; // byte
inline constexpr uint32_t video_mode = 0x800594E8;       // the working record
inline constexpr uint32_t video_base_h_start = 0x80059538;
inline constexpr uint32_t video_base_v_start = 0x8005953C;
inline constexpr uint32_t video_base_h_end = 0x80059540;
inline constexpr uint32_t video_base_v_end = 0x80059544;
inline constexpr uint32_t screen_size_width = 0x8002B6D0;
inline constexpr uint32_t screen_size_height = 0x8002B6D4;
inline constexpr uint32_t screen_offset_x = 0x8002B6D8;
inline constexpr uint32_t screen_offset_y = 0x8002B6DC;

// The sound layer.
inline constexpr uint32_t player_memory = 0x8005E848;
inline constexpr uint32_t loaded_song = 0x8002B090;
inline constexpr uint32_t song_bank_slot = 0x8003A3E0;
inline constexpr uint32_t effects_level = 0x8002B094;
inline constexpr uint32_t music_level = 0x8002B098;
inline constexpr uint32_t song_level = 0x8002B09C;
inline constexpr uint32_t spare_level = 0x8002B0A0;
inline constexpr uint32_t category5_level = 0x8002B0A4;
inline constexpr uint32_t cue_handles = 0x8005E568;         // six words
inline constexpr uint32_t cue_priorities = 0x8005DF08;      // six words
inline constexpr uint32_t sound_spare_table = 0x8005DE90;   // six words
inline constexpr uint32_t bank_table = 0x8003A2A0;          // 16 entries of 20 bytes
inline constexpr uint32_t song_suffix = 0x8002E308;         // image data
inline constexpr uint32_t song_open_argument = 0x8002E310;  // image data
inline constexpr uint32_t pointer_bank_suffix = 0x8002E314; // image data
inline constexpr uint32_t wave_data_suffix = 0x8002E31C;    // image data
inline constexpr uint32_t effect_bank_suffix = 0x8002E324;  // image data
inline constexpr uint32_t bank_open_argument = 0x8002E32C;  // image data

// Image files: the loaders' debug message (a size) and the constants the
// openers hand on in a1.
inline constexpr uint32_t message_image_memory = 0x8002E744;
inline constexpr uint32_t loader_open_argument = 0x8002E740;
inline constexpr uint32_t body_copy_open_argument = 0x8002E7F4;

// Sprites: the three lists, the palette mode of the last texture-LUT
// command, and the render-state cache the walkers clear, whose first field
// is the render mode's state.
inline constexpr uint32_t foreground_list_1 = 0x802A9C20;
inline constexpr uint32_t foreground_list_2 = 0x802A9C24;
inline constexpr uint32_t background_sprite_list = 0x802AA0D0;
inline constexpr uint32_t palette_mode = 0x8002B870;
inline constexpr uint32_t render_mode_state = 0x8005BD90;
inline constexpr uint32_t sprite_state_cache_size = 20;
inline constexpr uint32_t filter_state = 0x8005BD94;     // s16
inline constexpr uint32_t combine_state = 0x8005BD96;    // s16
inline constexpr uint32_t cycle_type_state = 0x8005BD9A; // s16
inline constexpr uint32_t primitive_colour_state = 0x8005BD9C;
inline constexpr uint32_t sprite_pipe_syncs = 0x8005BDA0;

// Blits and glyphs: the CI4 remap's index table (16 bytes of image data)
// and the glyph copy's message for a font without a sheet.
inline constexpr uint32_t ci4_remap_table = 0x8002E550;
inline constexpr uint32_t message_glyph_sheet = 0x8002E694;

// The debug camera: its block (the camera record's twelve words, the eye
// first, then the orbit), its control words and the game's texts and
// constants.
inline constexpr uint32_t debug_camera_eye = 0x80059558;
inline constexpr uint32_t debug_camera_target = 0x80059564; // three f32
inline constexpr uint32_t debug_camera_up = 0x80059570;     // three f32
inline constexpr uint32_t debug_camera_near = 0x8005957C;
inline constexpr uint32_t debug_camera_far = 0x80059580;
inline constexpr uint32_t debug_camera_twelfth = 0x80059584; // f32
inline constexpr uint32_t debug_camera_yaw = 0x80059588;     // f32, degrees
inline constexpr uint32_t debug_camera_pitch = 0x8005958C;
inline constexpr uint32_t debug_camera_roll = 0x80059590;
inline constexpr uint32_t debug_camera_distance = 0x80059594;
inline constexpr uint32_t debug_camera_saved_function = 0x80059550;
inline constexpr uint32_t debug_camera_position_step = 0x8002B850; // f32
inline constexpr uint32_t debug_camera_angle_step = 0x8002B854;    // f32
inline constexpr uint32_t debug_camera_reset_request = 0x8002B858;
inline constexpr uint32_t debug_camera_previous_buttons = 0x8002B85C;
inline constexpr uint32_t debug_camera_on = 0x8002B860;
inline constexpr uint32_t debug_camera_mode = 0x8002B864;
inline constexpr uint32_t debug_camera_threshold = 0x8002E830; // f64
inline constexpr uint32_t debug_camera_degrees = 0x8002E838;   // f64, radians to degrees
inline constexpr uint32_t message_camera_eye = 0x8002E800;
inline constexpr uint32_t message_camera_second = 0x8002E808;
inline constexpr uint32_t message_camera_third = 0x8002E810;
inline constexpr uint32_t message_camera_angles = 0x8002E818;
inline constexpr uint32_t message_camera_target = 0x8002E824;
inline constexpr uint32_t message_camera_off = 0x8002E848;
inline constexpr uint32_t message_camera_on = 0x8002E85C;
inline constexpr uint32_t message_camera_mode_0 = 0x8002E86C;
inline constexpr uint32_t message_camera_mode_1 = 0x8002E878;
inline constexpr uint32_t message_camera_mode_3 = 0x8002E888;

// Where the boot segment's code lies in console RAM.
inline constexpr uint32_t section_ram = 0x80000400;

// The routine that reads the ROM into RAM by DMA.
inline constexpr uint32_t dma_read_routine = 0x800016B8;
// The console library's instruction cache invalidation (address, length)
// and the C library's strcmp.
inline constexpr uint32_t instruction_cache_invalidate_routine = 0x8001B830;
inline constexpr uint32_t string_compare_routine = 0x80026E20;
// The empty routine that sched_init calls once at boot, which a 32-team
// cartridge's boot loader takes the place of and goes on to.
inline constexpr uint32_t boot_hook_routine = 0x80004A78;

// Where an exported cartridge puts code of its own: the 32-team boot loader,
// the house rules block, the file lookup, the uniform picker's step and its
// team select entry, the opponent chooser's team select code, and the
// opponent chooser's five state words (not 0 while the humans choose for
// the CPU, the human's controller, the CPU's team, -1 none yet, the CPU's
// side and the CPU list's passes since it opened), which its hooks' code
// follows inside the house rules block.
inline constexpr uint32_t cartridge_boot_loader = 0x80024EC0;
inline constexpr uint32_t house_rules_code = 0x8001D040;
inline constexpr uint32_t file_lookup_code = 0x8001C9B4;
inline constexpr uint32_t uniform_picker_code = 0x8001C0A0;
inline constexpr uint32_t picker_reset_code = 0x8001F890;
inline constexpr uint32_t opponent_chooser_code = 0x8001CBD0;
inline constexpr uint32_t opponent_choice_state = 0x8001D160;
inline constexpr uint32_t opponent_chooser_port = 0x8001D164;
inline constexpr uint32_t opponent_team = 0x8001D168;
inline constexpr uint32_t opponent_side = 0x8001D16C;
inline constexpr uint32_t opponent_list_passes = 0x8001D170;
// The opponent chooser's entries one piece of its code reaches in another:
// whether the humans may choose the CPU's team, the banner over the CPU
// side's list and its text, and the list's random start.
inline constexpr uint32_t opponent_qualifies_routine = 0x8001CBF8;
inline constexpr uint32_t opponent_banner_routine = 0x8001CD20;
inline constexpr uint32_t opponent_banner_text = 0x8001D288;
inline constexpr uint32_t opponent_first_step_code = 0x800277F0;
// The uniform picker's data inside its step's block: a set count a team
// slot, a byte a side for the team shown (0xFF none) and for its set (0 the
// game's uniforms), a halfword a side of the buttons last seen, then the
// parameter block the export fills (the sets in the ROM, the call the team
// select entry goes on to, the home uniform table in RAM and in the ROM, and
// the halfword distance from the home table to the away one), and a buffer
// for one set read from the ROM. The routine that puts a team's game
// uniforms back takes the place of the audio library's _frexpf.
inline constexpr uint32_t uniform_set_counts = 0x8001C380;
inline constexpr uint32_t uniform_shown_teams = 0x8001C3A0;
inline constexpr uint32_t uniform_shown_sets = 0x8001C3A2;
inline constexpr uint32_t uniform_picker_buttons = 0x8001C3A4;
inline constexpr uint32_t uniform_sets_rom = 0x8001C3A8;
inline constexpr uint32_t uniform_picker_saved_call = 0x8001C3AC;
inline constexpr uint32_t home_uniform_table = 0x8001C3B0;
inline constexpr uint32_t home_uniform_table_rom = 0x8001C3B4;
inline constexpr uint32_t away_uniform_distance = 0x8001C3BA;
inline constexpr uint32_t uniform_set_buffer = 0x8001C3C0;
inline constexpr uint32_t uniforms_back_code = 0x80019A58;
// A 32-team cartridge's team order code and clash matrix, in the team table
// block at the end of the main heap.
inline constexpr uint32_t cartridge_team_order_code = 0x800F1110;
inline constexpr uint32_t cartridge_clash_matrix = 0x800F0D10;

// The game's music and sound-effect player.
inline constexpr uint32_t music_player_handler = 0x80007BAC;

// Functions of the main segment that the boot segment starts or calls once
// it has loaded the segment, by their console addresses.
inline constexpr uint32_t process_dispatcher_entry = 0x80273D48;
inline constexpr uint32_t first_process_entry = 0x8024939C;
inline constexpr uint32_t process_sleep_routine = 0x80273CCC;  // a0 ticks
inline constexpr uint32_t retrace_hook_routine = 0x80273C00;   // counts the retrace
inline constexpr uint32_t process_create_routine = 0x802740D4; // creates a game process
inline constexpr uint32_t switch_poll_reset_routine = 0x80276AC8;
inline constexpr uint32_t sprite_pool_reset_routine = 0x80278B7C;
inline constexpr uint32_t draw_hooks_routine = 0x8027B2BC; // runs the enabled draw hooks

// The main segment's process manager as the boot segment's Controller Pak
// requests read it: the running process and its record's priority and
// console thread.
inline constexpr uint32_t process_current = 0x802A9B88;
namespace process {
inline constexpr uint32_t priority = 0x2C;
inline constexpr uint32_t thread = 0x30;
} // namespace process

// The controllers at start-up.
inline constexpr uint32_t controller_thread_entry = 0x80000490;

// The free-flying debug camera.
inline constexpr uint32_t debug_camera_function = 0x80014CD0;

// The compressed-file decoder.
inline constexpr uint32_t refill_function = 0x8000F088;

// The game's entry and its first console thread.
inline constexpr uint32_t boot_main_address = 0x80001230;
inline constexpr uint32_t idle_thread_address = 0x800012C4;
inline constexpr uint32_t sched_thread_address = 0x800014D0;

// The game's heap record and block header in console RAM.
namespace heap {
inline constexpr uint32_t default_error_routine = 0x80002580;
} // namespace heap

// Rumble.
inline constexpr uint32_t thread_entry = 0x80002DE0;

// Creating the scheduler, its clients and the small accessors around it.
inline constexpr uint32_t scheduler_thread_entry = 0x80006134;

} // namespace boot
