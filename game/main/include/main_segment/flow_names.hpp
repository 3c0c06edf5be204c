// The words of the game flow's screens and processes in the main segment's
// data: the first process and the top-level flow, the codes, the front
// end's animations, the post-match quiz, the Controller Pak choice and
// dialogs, the pause menu, the record cards, stamps and saving, the save
// file, the season week, side selection and the versus screen. Game data
// comes from the user's ROM with the segment.
#pragma once

#include <cstdint>

namespace main_segment {

// The game's first process.
inline constexpr uint32_t frame_clock_routine = 0x80249D08;
// The routine that clears every code and the words its flags lie among.
inline constexpr uint32_t codes_clear_routine = 0x8024AEA4;
// The routines that read a port's (a0) buttons pressed since the last read
// and held, and its held direction.
inline constexpr uint32_t pressed_buttons_routine = 0x8024D548;
inline constexpr uint32_t held_buttons_routine = 0x8024D57C;
inline constexpr uint32_t held_direction_routine = 0x8024D5E0;

// Codes on the versus screen.
// The code table: 61 entries of 28 bytes.
inline constexpr uint32_t codes = 0x80282F70;
// The words the codes' flag words lie in, and the three treated specially.
inline constexpr uint32_t last_flag_word = 0x80282F6C;
inline constexpr uint32_t both_special = 0x80282EF8;
// Layout per player.
inline constexpr uint32_t slot_x = 0x80283634;            // + 12 player: three f32
inline constexpr uint32_t slot_z = 0x80283694;            // three f32
inline constexpr uint32_t code_entry_box_z = 0x802836A0;  // f32
inline constexpr uint32_t icon_images = 0x8028361C;       // six image ids
inline constexpr uint32_t code_entry_text_x = 0x80283674; // + 4 player: integer
inline constexpr uint32_t code_entry_text_y = 0x80283684; // + 4 player: f32
inline constexpr uint32_t name_colours = 0x80283664;      // + 4 player
inline constexpr uint32_t nibble_slots = 0x802AAF54;      // three words
// The computer's code display.
inline constexpr uint32_t computer_icons = 0x802837AC; // three words
inline constexpr uint32_t code_entry_week_format = 0x802AAF98;
// The code entry's header prints the words at rom_team_call_lengths (below)
// as its text for the last weeks, and these, 20 bytes on, for the weeks
// after them.
inline constexpr uint32_t after_weeks_text = 0x802AAFEC;
inline constexpr uint32_t copy_chance_name = 0x802AAFD0;
inline constexpr uint32_t sparkle_name = 0x802AAF60;

// The game's top-level flow.
inline constexpr uint32_t menu_greeting = 0x8024A024;

// Small animations of the front-end screens and the countdown.
// Game data and words.
inline constexpr uint32_t flash_offsets = 0x802AB194; // 21 (dx, dy) float pairs
inline constexpr uint32_t answer_frames = 0x802841B8; // rows of eleven image ids
inline constexpr uint32_t answer_frames_alternate = 0x80284268;
inline constexpr uint32_t flash_name = 0x802AB5A4;

// Words in console RAM of the post-match quiz.
namespace quiz {
inline constexpr uint32_t chosen_question = 0x802849E0; // -1 while a replacement is picked
inline constexpr uint32_t answering_ports = 0x802B2DC0;
inline constexpr uint32_t correct_ports = 0x802B2DC4;
inline constexpr uint32_t correct_answer = 0x802B2DC8;
inline constexpr uint32_t answers_found = 0x802B2DCC;
inline constexpr uint32_t answers_expected = 0x802B2DD0;
inline constexpr uint32_t question_points = 0x802B2DD4;
inline constexpr uint32_t question_buffer = 0x802B2DD8; // 352 bytes
inline constexpr uint32_t answer_buffer = 0x802B2F38;   // 352 bytes
inline constexpr uint32_t question_lines = 0x802B3098;  // six line starts
inline constexpr uint32_t answer_starts = 0x802B30B0;   // four answer starts
} // namespace quiz

// Switching the code overlay at 0x802EFE70.
inline constexpr uint32_t match_clip = 0x80318CB0;

// The Controller Pak choice screen.
inline constexpr uint32_t opening_line = 0x802AC8C8;

// The one dialog for Controller Pak trouble.
inline constexpr uint32_t text_owners = 0x802943D0;
inline constexpr uint32_t port_line = 0x802ACB00; // printed with the pak port + 1
// The Controller Pak manager and the front end it hands over to.
inline constexpr uint32_t manager_name = 0x802ACC44;
inline constexpr uint32_t pak_status_dialog_front_end_name = 0x802ACC50;

// The pause menu of a match.
inline constexpr uint32_t pause_menu_item_positions = 0x8028BF90; // x, y, z a item
inline constexpr uint32_t item_format = 0x802AC4EC;
// The items' labels, ten bytes each: "RESUME", "OPTS" and "QUIT".
inline constexpr uint32_t pause_menu_resume_label = 0x802AC4E0;
inline constexpr uint32_t pause_menu_options_label = 0x802AC4D8;
inline constexpr uint32_t pause_menu_quit_label = 0x802AC4CC;
inline constexpr uint32_t pause_menu_strip_name = 0x802AC520;
inline constexpr uint32_t pause_menu_front_end_name = 0x802AC52C;

// Stamps on a port's record card for every ranking in which its player placed in the top ten.
// Game data: the card's stamp positions (x, y) per port and ranking, and
// the burst's frames.
inline constexpr uint32_t stamp_positions = 0x802847D4; // + 8 port + 32 ranking
inline constexpr uint32_t burst_name = 0x802AB860;

// The yes/no question box.
// Its routine: a0 kind, a1 port, a2 x, a3 y, sp+0x10 z (floats as bits);
// v0 1 for yes, 0 for no.
inline constexpr uint32_t question_box_routine = 0x80264A20;
inline constexpr uint32_t handle_templates = 0x802AC548;
inline constexpr uint32_t selector_images = 0x80294260; // for no, for yes
inline constexpr uint32_t shared_line = 0x802AC558;

// The post-match quiz's question.
// Game data: the file names' format (one integer, the file number), the
// open mode, the header tags of a usable and an unusable question, the mark
// of the correct answer and the separator of the others.
inline constexpr uint32_t file_name_format = 0x802AB8A8;
inline constexpr uint32_t open_mode = 0x802AB8B4;
inline constexpr uint32_t usable_tag = 0x802849F4;
inline constexpr uint32_t unusable_tag = 0x802849F8;
inline constexpr uint32_t correct_mark = 0x802849FC;
inline constexpr uint32_t answer_separator = 0x80284A00;

// The post-match quiz screen.
// Game data: the formats, the line spacings per layout variant, the record
// card and name label positions per port, the cursors and the burst frames.
inline constexpr uint32_t line_format = 0x802AB86C;
inline constexpr uint32_t points_format = 0x802AB870;
inline constexpr uint32_t question_spacing = 0x802849E4; // a float per layout variant
inline constexpr uint32_t answer_spacing = 0x802849EC;
inline constexpr uint32_t cursor_images = 0x80284A2C;
inline constexpr uint32_t quiz_burst_frames = 0x80284A04; // nine image ids
inline constexpr uint32_t countdown_name = 0x802AB888;
inline constexpr uint32_t card_name = 0x802AB890;
inline constexpr uint32_t answer_name = 0x802AB898;
inline constexpr uint32_t sound_name = 0x802AB8A0;

// Player record cards.
// Game data: the layout per port and row, the formats and the team names.
inline constexpr uint32_t record_cards_item_positions = 0x80284574; // + 32 row + 8 port: x, y
inline constexpr uint32_t label_offsets = 0x80284654;               // + 4 row, 48 further in the variant layout
inline constexpr uint32_t value_offsets = 0x80284714;
inline constexpr uint32_t panel_images = 0x80284994;
inline constexpr uint32_t item_images = 0x802849A4;
inline constexpr uint32_t panel_top_positions = 0x80284554;
inline constexpr uint32_t list_bases = 0x80284638;
inline constexpr uint32_t frame_process_name = 0x802AB6AC;
inline constexpr uint32_t place_format = 0x802AB6C4;
inline constexpr uint32_t streak_format = 0x802AB70C;
inline constexpr uint32_t short_streak_format = 0x802AB770;
inline constexpr uint32_t won_lost_format = 0x802AB730;
inline constexpr uint32_t record_cards_count_format = 0x802AB758;
inline constexpr uint32_t beaten_heading = 0x802AB82C;
inline constexpr uint32_t unbeaten_heading = 0x802AB84C;
inline constexpr uint32_t team_format = 0x802AB840;
// The comparators of the rankings, by console address.
inline constexpr uint32_t by_wins = 0x80269EE8;
inline constexpr uint32_t by_points = 0x8026A158;
inline constexpr uint32_t by_points_allowed = 0x8026A25C;
inline constexpr uint32_t by_streak = 0x80269FD8;

// The record saving screen.
inline constexpr uint32_t running_ports = 0x802B8A60;
inline constexpr uint32_t panel_owners = 0x802943B0;
inline constexpr uint32_t record_saving_title_format = 0x802AC798;
inline constexpr uint32_t process_names = 0x802AC7B0; // eight bytes apart
inline constexpr uint32_t port_entry = 0x80266D78;

// The game's one save file on a Controller Pak.
namespace save_file {
inline constexpr uint32_t descriptor = 0x802B8A40;
} // namespace save_file
namespace save_file {
inline constexpr uint32_t note_game_code = 0x8028BFE0;
inline constexpr uint32_t company_code = 0x8028BFE4;
inline constexpr uint32_t note_name = 0x8028BFE8;
} // namespace save_file

// One season game as the week driver plays it.
inline constexpr uint32_t match_start_name = 0x802AC540;
inline constexpr uint32_t match_start = 0x8024922C;

// The season's block and the processes around a season week.
inline constexpr uint32_t league_menu_name = 0x802AC534;

// Side selection.
inline constexpr uint32_t sides = 0x802942B0;      // a word a port: 0 left, 1 centre, 2 right
inline constexpr uint32_t slot_ports = 0x802942A0; // a word a slot: its port, or -1
inline constexpr uint32_t slot_mask = 0x8029429C;
inline constexpr uint32_t side_selection_result = 0x802942C0; // 0 choosing, 1 confirmed, -1 cancelled
inline constexpr uint32_t column_x = 0x80294290;              // left, centre, right
inline constexpr uint32_t slot_y = 0x802942C4;                // the first and second slot of a team
inline constexpr uint32_t side_port_icons = 0x80294280;
inline constexpr uint32_t templates = 0x802AC6D0; // three of 16 bytes: ports, sides, slots
inline constexpr uint32_t side_selection_title_format = 0x802AC750;
inline constexpr uint32_t side_text_format = 0x802AC76C;
inline constexpr uint32_t process_name = 0x802AC78C;

// The start buttons.
inline constexpr uint32_t pause_watcher = 0x802495BC;
inline constexpr uint32_t other_port_handler = 0x802496DC;
inline constexpr uint32_t empty_start_handler = 0x80249838;
inline constexpr uint32_t main_menu = 0x80249088;
inline constexpr uint32_t pause_menu = 0x80262D90;
inline constexpr uint32_t side_selection = 0x8026646C;

// The screen that compares the two teams of a match.
inline constexpr uint32_t match_team_copies = 0x802E9408;
// Layout tables.
inline constexpr uint32_t value_x = 0x80283F1C; // team A's, team B's after it
inline constexpr uint32_t team_statistics_row_y = 0x80283F24;
inline constexpr uint32_t value_first_argument = 0x80283F50; // team A's, team B's after it
inline constexpr uint32_t score_name_x = 0x80283F78;
inline constexpr uint32_t period_x = 0x80283F7C;
inline constexpr uint32_t total_x = 0x80283F94;
inline constexpr uint32_t score_row_y = 0x80283F98;  // team A's, team B's after it; + 8 in the variant layout
inline constexpr uint32_t large_totals = 0x80283F58; // x, y of team A's then team B's; + 16 in the variant layout
// Formats: a time, one number, two numbers, two numbers with their own
// colours, a team name.
inline constexpr uint32_t time_format = 0x802AB554;
inline constexpr uint32_t pair_format = 0x802AB570;
inline constexpr uint32_t coloured_pair_format = 0x802AB580;
inline constexpr uint32_t team_name_format = 0x802AB598;

// The versus screen between team selection and the match.
inline constexpr uint32_t scene_b_candidates = 0x802837C0; // signed bytes
inline constexpr uint32_t scene_a_texts = 0x80283760;
inline constexpr uint32_t scene_b_texts = 0x8028377C;
inline constexpr uint32_t c_two_flag = 0x80282ECC;
// Also set by the draw of a rare scene C, which then stays as drawn.
inline constexpr uint32_t c_one_flag = 0x80282E90;
inline constexpr uint32_t c_zero_flag = 0x80282F30;
inline constexpr uint32_t d_two_flag = 0x80282EBC;
// The code flag words of scene A 0 and 1, the grass field and the turf.
inline constexpr uint32_t a_zero_flag = 0x80282F60;
inline constexpr uint32_t a_one_flag = 0x80282F64;
// The code flag words of scene A 3 and 4, the snow field and the dirt (A 5,
// the asphalt, is the last flag word).
inline constexpr uint32_t a_three_flag = 0x80282F68;
inline constexpr uint32_t a_four_flag = 0x80282F5C;
// The code flag words of scene B, the stadium: 0 to 2 the day, night and
// snow stadiums, 3 none, 4 to 6 the old stadium by day, by night and in
// snow, 7 to 9 the city, future and Roman ones.
inline constexpr uint32_t b_zero_flag = 0x80282F38;
inline constexpr uint32_t b_one_flag = 0x80282F3C;
inline constexpr uint32_t b_two_flag = 0x80282F40;
inline constexpr uint32_t b_three_flag = 0x80282F08;
inline constexpr uint32_t b_four_flag = 0x80282F44;
inline constexpr uint32_t b_five_flag = 0x80282F48;
inline constexpr uint32_t b_six_flag = 0x80282F4C;
inline constexpr uint32_t b_seven_flag = 0x80282F50;
inline constexpr uint32_t b_eight_flag = 0x80282F54;
inline constexpr uint32_t b_nine_flag = 0x80282F58;
inline constexpr uint32_t team_logos = 0x80721880;
inline constexpr uint32_t team_call_lengths = 0x80721900; // f32 ticks
inline constexpr uint32_t right_logo_teams = 0x80722180;  // 32 s16
inline constexpr uint32_t right_logos = 0x80722200;
// The versus screen's tables of the ROM's 31 teams, in the segment's data,
// which the 32-team game keeps in the four above: each team's logo and the
// length of its name call (the announcer's pause after it), and the right
// helmets of up to ten teams by team number (0x7FFF for none) and image id.
// The call lengths end where versus_bank begins.
inline constexpr uint32_t rom_team_logos = 0x802836E4;
inline constexpr uint32_t rom_team_call_lengths = 0x802AAFD8; // 31 f32 ticks
inline constexpr uint32_t rom_right_logo_teams = 0x802836AC;  // ten s16
inline constexpr uint32_t rom_right_logos = 0x802836C0;
inline constexpr uint32_t versus_bank = 0x802AB054;
inline constexpr uint32_t call_bank_a = 0x802837B8;
inline constexpr uint32_t call_bank_b = 0x802837BC;
inline constexpr uint32_t announcer_name = 0x802AB05C;
inline constexpr uint32_t code_entry_name = 0x802AB064;

} // namespace main_segment
