// The game's own season in console RAM, as the front-end overlay's season
// code reads and writes it: the persistent block in the main segment's data
// (beside the team and week the flow names), the overlay's schedule tables
// from its image, the per-week tables in its BSS, which every load of the
// overlay clears, and the work areas of the main segment the season uses.
#pragma once

#include <cstdint>

namespace ovl_b {

// The persistent block (0x774 bytes from the player's team).
inline constexpr uint32_t season_team_averages = 0x802EF6F4; // 7 f32 a team, teams 0-30
inline constexpr uint32_t team_average_size = 28;
inline constexpr uint32_t season_highs = 0x802EFA58;      // 7 u16
inline constexpr uint32_t season_high_teams = 0x802EFA66; // 7 u8
inline constexpr uint32_t skill_seed_bytes = 0x802EFA6D;  // the 47 bytes the skill flips are seeded from
inline constexpr uint32_t skill_seed_length = 47;
inline constexpr uint32_t season_results = 0x802EFA6F; // result cells: 47 bytes a week, 3 a game
inline constexpr uint32_t week_results_size = 47;
inline constexpr uint32_t result_cell_size = 3;
inline constexpr uint32_t playoff_seeds = 0x802EFE48;      // six a conference
inline constexpr uint32_t divisional_teams = 0x802EFE54;   // four a conference
inline constexpr uint32_t championship_teams = 0x802EFE5C; // two a conference, home first
inline constexpr uint32_t final_teams = 0x802EFE60;        // home, away
// The 32-team season keeps team 31's averages where week 19's two games
// leave room.
inline constexpr uint32_t last_team_averages = 0x802EFDF4;
// The 32-team season's result recorder puts a cell's game byte at
// boot::expansion_memory instead.

// The season run's words in the main segment.
inline constexpr uint32_t season_port = 0x8028BFD4; // the player's port value

// The overlay's data, from its image.
inline constexpr uint32_t week_game_lists = 0x8032E844;  // 21 addresses of 5-byte game records
inline constexpr uint32_t week_row_table = 0x8032E010;   // 18 rows of 100 bytes, a row a week
inline constexpr uint32_t team_alignment = 0x8032E898;   // division, slot a team
inline constexpr uint32_t win_chance_table = 0x8032E8D8; // 17 words, away minus home skill -8..8
inline constexpr uint32_t skill_flip_seed = 0x8032E91C;
inline constexpr uint32_t season_sim_rest = 0x8032E920;
inline constexpr uint32_t conversion_table = 0x803393F0; // 17 words
// The format of the season notices' and closing screens' lines.
inline constexpr uint32_t season_line_format = 0x80339BF8;
// The routines of a schedule tab's name and of the week's CPU skills.
inline constexpr uint32_t schedule_name_routine = 0x803015AC;
inline constexpr uint32_t week_skill_routine = 0x802FBAAC;

// The overlay's BSS.
inline constexpr uint32_t division_slot_table = 0x8033BB00; // six words a division
inline constexpr uint32_t division_row_size = 24;
inline constexpr uint32_t week_cpu_skill = 0x8033B988; // 32 words

// Work areas of the main segment.
inline constexpr uint32_t week_game_table = 0x802E9508;  // 18 team schedule entries
inline constexpr uint32_t game_stat_blocks = 0x802EA1D0; // 0x90 bytes a game

// A season's shape.
inline constexpr uint32_t regular_weeks = 17;
inline constexpr uint32_t season_weeks = 21; // regular weeks and the four playoff rounds
inline constexpr uint32_t wild_card_week = 17;
inline constexpr uint32_t divisional_week = 18;
inline constexpr uint32_t championship_week = 19;
inline constexpr uint32_t final_week = 20;
inline constexpr uint32_t week_rows = 18;
inline constexpr uint32_t season_teams = 31;
inline constexpr uint32_t season_teams_32 = 32;
inline constexpr uint32_t divisions = 6;
inline constexpr uint32_t division_slots = 6;
inline constexpr uint32_t seeds_per_conference = 6;
inline constexpr uint8_t none = 0xFF; // no team, no score, not played

// A game record of a week's list (5 bytes): away division and slot, home
// division and slot, flags. Playoff records carry a conference code in the
// division bytes and bracket indexes in the slot bytes.
namespace game_record {
inline constexpr uint32_t size = 5;
inline constexpr uint32_t away_division = 0;
inline constexpr uint32_t away_slot = 1;
inline constexpr uint32_t home_division = 2;
inline constexpr uint32_t home_slot = 3;
inline constexpr uint32_t flags = 4;
inline constexpr uint8_t first_conference_code = 6;
} // namespace game_record

// A row of a week's table or of a team's list (6 bytes).
namespace schedule_entry {
inline constexpr uint32_t size = 6;
inline constexpr uint32_t home = 0;
inline constexpr uint32_t away = 1;
inline constexpr uint32_t home_score = 2;
inline constexpr uint32_t away_score = 3;
inline constexpr uint32_t flags = 4; // u16
inline constexpr uint16_t game = 0x0001;
inline constexpr uint16_t bye = 0x0080;
inline constexpr uint16_t same_division = 0x0600;
inline constexpr uint16_t same_conference = 0x0400;
} // namespace schedule_entry

// One side of a game's statistics block (0x48 bytes, all words); a block holds
// the home side, then the away side.
namespace side_stats {
inline constexpr uint32_t size = 0x48;
inline constexpr uint32_t block_size = 2 * size;
inline constexpr uint32_t periods = 0x00; // seven words
inline constexpr uint32_t period_count = 7;
inline constexpr uint32_t total = 0x1C;
// Three counters of changes of the ball: gained, and lost (counted twice).
inline constexpr uint32_t ball_gained = 0x20;
inline constexpr uint32_t ball_lost = 0x24;
inline constexpr uint32_t ball_lost_again = 0x28;
// The seven statistics the season averages, k = 0..6.
inline constexpr uint32_t averaged = 0x2C;
inline constexpr uint32_t averaged_count = 7;
inline constexpr uint32_t plays = 0x2C;
inline constexpr uint32_t first_share = 0x30; // split off the distance
inline constexpr uint32_t first_share_count = 0x34;
inline constexpr uint32_t first_share_rate = 0x38;
inline constexpr uint32_t distance = 0x3C;
inline constexpr uint32_t distance_count = 0x40;
inline constexpr uint32_t gains = 0x44;
} // namespace side_stats

// A team record's words the season reads.
namespace team_record {
inline constexpr uint32_t rating_a = 0x0;  // s16
inline constexpr uint32_t rating_b = 0x2;  // s16
inline constexpr uint32_t cpu_skill = 0xC; // s32
} // namespace team_record

// The closing screens after a championship.
inline constexpr uint32_t rating_format = 0x80339FC4;

// The season menu's team leaders.
// The overlay's data.
inline constexpr uint32_t last_category = 0x803394D0;       // s8
inline constexpr uint32_t category_statistics = 0x8032E9E0; // s8 a category
inline constexpr uint32_t category_titles = 0x8032E9E8;     // a text address a category
inline constexpr uint32_t leaders_screen_title_format = 0x80339590;
inline constexpr uint32_t club_format = 0x8033959C;
inline constexpr uint32_t value_format = 0x803395AC;

// A live season match's result as a season game's statistics block.
// The match keeps each side's statistics 0x90 bytes apart, side 0 first.
inline constexpr uint32_t match_statistics = 0x802CA80C;

// The playoff seeds at the end of the regular season.
// Work areas in the overlay's BSS: every club of a conference, and the
// three division leaders.
inline constexpr uint32_t conference_pool = 0x8033B690;
inline constexpr uint32_t division_leaders = 0x8033B910;

// The season menu's schedule, on two tabs.
// The overlay's data.
inline constexpr uint32_t tab_images = 0x8032EC20; // two image ids
inline constexpr uint32_t tab_places = 0x8032EC28; // two x, y, z float triples
inline constexpr uint32_t tab_labels = 0x8032EC40; // two text addresses
inline constexpr uint32_t club_limit = 0x8032EC48; // the highest club of the 31-team league
inline constexpr uint32_t week_limit = 0x8032EC4C; // the highest week

// What the schedule screen and its two tabs share.
namespace season_schedule {
inline constexpr uint32_t name_format = 0x8033A040;
} // namespace season_schedule

// The schedule's two tabs.
// The overlay's data.
inline constexpr uint32_t week_names = 0x8032EC50; // a text address a week
inline constexpr uint32_t away_marker = 0x8033A128;
inline constexpr uint32_t empty_row = 0x8033A134;
inline constexpr uint32_t score_format = 0x8033A11C;
inline constexpr uint32_t heading_format = 0x8033A140;
inline constexpr uint32_t bye_text = 0x8033A150;
// Clubs 19 and 20 go by these names on the schedule instead of their
// records'.
inline constexpr uint32_t club_19_name = 0x8033A108;
inline constexpr uint32_t club_20_name = 0x8033A114;

// The notice between season weeks that tells the player what the week meant for the player's club.
// The overlay's data: one title a message, five lines a message (20 bytes a
// row, 0 for an empty line), four backgrounds, the formats and the sound
// processes' names.
inline constexpr uint32_t title_table = 0x8032EA10;
inline constexpr uint32_t line_table = 0x8032EA3C;
inline constexpr uint32_t background_table = 0x8032EB18;
inline constexpr uint32_t prompt_left_format = 0x80339C04;
inline constexpr uint32_t prompt_right_format = 0x80339C14;
inline constexpr uint32_t sad_process_name = 0x80339BE8;
inline constexpr uint32_t plain_process_name = 0x80339BF0;
inline constexpr uint32_t sad_process = 0x802FFFB0;
inline constexpr uint32_t plain_process = 0x80300024;
inline constexpr uint32_t screen_width = 0x8002B674;

// The champion's season rating.
// The week table the rating reads, in the overlay's BSS.
inline constexpr uint32_t rating_week_table = 0x8033BA10;
inline constexpr uint32_t fanfare_bank = 0x80339FD8;

// The division standings screen's four column headers.
inline constexpr uint32_t header_texts = 0x8032E99C;
inline constexpr uint32_t header_places = 0x8032E9AC;

// A row of a division's standings (40 bytes).
namespace standings_row {
// The standings order's comparator, handed to the game's sort by address.
inline constexpr uint32_t comparator = 0x802FE880;
} // namespace standings_row

// The season menu's division standings.
// The overlay's data.
inline constexpr uint32_t division_names = 0x8032E978;
inline constexpr uint32_t label_places = 0x8032E930; // x, y, z floats a division
inline constexpr uint32_t record_columns = 0x8032E990;
inline constexpr uint32_t record_format = 0x803394A4;

// What the division standings screen and its column headers share.
namespace standings_screen {
inline constexpr uint32_t name_format = 0x80339498;
} // namespace standings_screen

// One week of the game's own season.
inline constexpr uint32_t champion_sequence = 0x80300BA4;
// The routine that plays out a season week's games and shows its notice.
inline constexpr uint32_t week_driver_routine = 0x802FBBE4;

} // namespace ovl_b
