// The words of console RAM that team select, the team choosers, the match
// start and the team copies share, beyond those the resident segments name
// (the sides' teams, the human ports, the game phase and mode).
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_b {

// How the last CPU team was picked (1 at random, 0 from the players'
// records) with the larger record count it consulted. The side the toss
// chose is main_segment::toss_side.
inline constexpr uint32_t cpu_team_random = 0x80367D80;
inline constexpr uint32_t cpu_record_level = 0x80367D84;

// A bit a controller port while its confirmation burst runs (halfword);
// the main segment names the bits of the ports still choosing.
inline constexpr uint32_t confirmed_ports = 0x802E2180;

// The match's copies of the two teams: records and player tables, and the
// flag the kickoff reads when their uniforms clash (byte).
inline constexpr uint32_t team_players_word = 0x58; // a team record's player table
inline constexpr uint32_t team_player_table_size = 0x3C0;
// The left team's copy is the main segment's match_team_copies, the first of
// the match's team copies, which end where the match's team table begins.
inline constexpr uint32_t right_team_copy =
    main_segment::match_teams - team_players_word + main_segment::team_record_size;
inline constexpr uint32_t left_players_copy = 0x802E2190;
inline constexpr uint32_t right_players_copy = left_players_copy + team_player_table_size;
inline constexpr uint32_t uniform_clash = 0x802E2182;
// The instruction of the match's team copies that stores the clash flag,
// which a 32-team cartridge's clash lookup jumps back to.
inline constexpr uint32_t uniform_clash_store = 0x802F556C;

// The players' records a CPU pick consults: the pair of the side the CPU
// plays. A record is in use when its first byte is nonzero.
inline constexpr uint32_t left_side_records[2] = {0x802CA790, 0x802EB2A0};
inline constexpr uint32_t right_side_records[2] = {0x802BE440, 0x802E03F8};
inline constexpr uint32_t record_count = 0x0E; // signed byte
inline constexpr uint32_t record_beaten_teams = 0x14;

// The CPU's fallback teams when every preference row is used up.
inline constexpr uint32_t fallback_teams = 0x80338C28;
inline constexpr uint32_t fallback_team_count = 4;

// Words of the overlay's own that team select and the match start clear.
inline constexpr uint32_t select_scratch = 0x803409A8;
inline constexpr uint32_t match_start_scratch = 0x8032DAA0;

// The confirmation burst's nine frame pictures, and the text handles of
// each side's seven team list rows (row r, side s at + 8r + 4s; the middle
// row is row 3).
inline constexpr uint32_t burst_pictures = 0x80283BF8;
inline constexpr uint32_t burst_picture_count = 9;
inline constexpr uint32_t list_row_texts = 0x8032DEF4;
inline constexpr uint32_t list_rows = 7;
inline constexpr uint32_t middle_row = 3;
inline constexpr uint32_t list_row_text(uint32_t row, uint32_t side) { return list_row_texts + 8 * row + 4 * side; }

// A team picker's panel: the side's list x and the seven rows' y (floats),
// its rating bars' pictures (a rating value a word, six a side) and objects
// (bar i, side s at + 8i + 4s), and its logo object.
inline constexpr uint32_t list_name_x = 0x8032DEB0;
inline constexpr uint32_t list_row_y = 0x8032DEB8;
inline constexpr uint32_t rating_bar_pictures = 0x8032DE80;
inline constexpr uint32_t rating_bar_objects = 0x8032DF3C;
inline constexpr uint32_t ratings = 6;
inline constexpr uint32_t panel_logos = 0x8032DEEC;
// Set while a picker draws a team figure, so that the other waits.
inline constexpr uint32_t figure_draw_lock = 0x8033BAB0;
// Team select's camera routine: the boot's camera word holds it from team
// select's set-up until its screen has faded out.
inline constexpr uint32_t select_camera_routine = 0x802F8530;
// The routine that draws a picker's panel: a0 team, a1 side, a2 1 after a
// move, 0 at set-up.
inline constexpr uint32_t picker_panel_routine = 0x802FA080;
// Each side's team figure record, and the name of the figure's process
// and of its draw hook.
inline constexpr uint32_t side_figures = 0x802D3858;
inline constexpr uint32_t side_figure_size = 0x5128;
inline constexpr uint32_t figure_name = 0x80339188;
// The team list's names, 16 bytes a team, which the product keeps.
inline constexpr uint32_t team_list_names = 0x80720C80;
inline constexpr uint32_t team_list_name_size = 16;
// The team tables of the ROM's 31 teams, in the overlay's data, which the
// 32-team game keeps above 4 MB: the team records, the team list's names,
// and the rosters and two title pictures that the records point to. Both
// games keep here which two teams' uniforms clash, a byte a pair, 31 to a
// row.
inline constexpr uint32_t rom_team_records = 0x8033800C;
inline constexpr uint32_t rom_team_list_names = 0x80338E68;
inline constexpr uint32_t rom_team_rosters = 0x80330BCC;
inline constexpr uint32_t rom_team_title_pictures = 0x8032D5E0;
inline constexpr uint32_t uniform_clash_table = 0x8032D6D8;

// A team record's ratings (six halfwords), its player table and its logo;
// the player the panel shows, whose number (binary-coded decimal: tens in
// the high part) and name the information text prints.
inline constexpr uint32_t team_logo_word = 0x5C;
inline constexpr uint32_t team_data_uniform = 0xB4;
inline constexpr uint32_t team_data_pair = 0xC0;
inline constexpr uint32_t team_data_text = 0xD0;
// The teams a picker steps through.
inline constexpr uint32_t picker_teams = 31;

// Team slots the front end can show; sides and ports as the console counts
// them.
inline constexpr uint32_t team_slots = 32;
inline constexpr uint32_t sides = 2;
inline constexpr uint32_t ports = 4;

// The step from a main-menu choice to the kickoff.
inline constexpr uint32_t menu_process_name = 0x80338C38;

// A team picker's panel for a team.
inline constexpr uint32_t pair_measure_format = 0x80339154;
inline constexpr uint32_t pair_format = 0x80339160;
inline constexpr uint32_t low_measure_format = 0x8033916C;
inline constexpr uint32_t low_format = 0x80339174;

// What a team picker and its panel redraw share.
namespace picker {
inline constexpr uint32_t list_format = 0x8033914C;
} // namespace picker

// The Rumble Pak notice before team select.
inline constexpr uint32_t notice_format = 0x80339100;
inline constexpr uint32_t title_colours = 0x80283EB4;

// A team picker's player figure, a process.
inline constexpr uint32_t one_player_drawing = 0x80255718;
// The skeleton the figure is posed with.
inline constexpr uint32_t joint_order = 0x802AA950;
inline constexpr uint32_t joint_table = 0x8028B460;

// A side's team picker, a process of team select.
inline constexpr uint32_t dimming_name = 0x80339180;
inline constexpr uint32_t burst_name = 0x80339190;

// Team select.
inline constexpr uint32_t screen_file_name = 0x80339058;
inline constexpr uint32_t select_font_a = 0x80282540;
inline constexpr uint32_t select_font_b = 0x802825CC;
inline constexpr uint32_t screen_process_name = 0x803390D0;
inline constexpr uint32_t screen_process_entry = 0x8024F7D4;
inline constexpr uint32_t left_panel_name = 0x803390D8;
inline constexpr uint32_t right_panel_name = 0x803390E0;
inline constexpr uint32_t side_panel_entry = 0x802F5868;
inline constexpr uint32_t draw_task_name = 0x803390E8;
inline constexpr uint32_t draw_task_function = 0x802547A0;
inline constexpr uint32_t left_picker_name = 0x803390F0;
inline constexpr uint32_t right_picker_name = 0x803390F8;
inline constexpr uint32_t picker_entry = 0x802F90B8;

} // namespace ovl_b
