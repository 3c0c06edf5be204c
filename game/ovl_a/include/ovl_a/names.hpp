// The match's records and words in console RAM: the fourteen player records,
// the ball record, the play-state words of the main segment's data area, the
// per-team statistics and the match's option words. Words the resident
// segments name already are these names' aliases; words at 0x80333820 and
// above are the overlay's own, valid only while it is loaded.
#pragma once

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <bit>
#include <cstdint>

namespace ovl_a {

// Field geometry: x along the field, 7.8 units a yard, the goal lines at
// -390 and +390; yards count from the goal line of the team with the ball.
// The game's factor from units to yards is a hair below 1/7.8: a whole
// yard's x converts back to the yard before it.
inline constexpr float units_per_yard = 7.8f;
inline constexpr float yards_per_unit = std::bit_cast<float>(0x3E034834u);
inline constexpr float half_field = 390.0f;

using boot::tick_rate;
using main_segment::frame_counter;
using main_segment::frame_step;

// Player records: fourteen of 0xB98 bytes, team 0 at indices 0-6.
using main_segment::player_records;
inline constexpr uint32_t player_size = 0xB98;
inline constexpr uint32_t players_per_team = 7;
inline constexpr uint32_t player_records_size = 0xA250;
using main_segment::player_count;
inline constexpr uint32_t player_at(uint32_t index) { return player_records + player_size * index; }

namespace player {
inline constexpr uint32_t pos_x = 0x00;
inline constexpr uint32_t pos_y = 0x04;
inline constexpr uint32_t pos_z = 0x08;
inline constexpr uint32_t vel_x = 0x0C;
inline constexpr uint32_t vel_y = 0x10;
inline constexpr uint32_t vel_z = 0x14;
inline constexpr uint32_t ground_friction = 0x18;
inline constexpr uint32_t facing = 0x34;
inline constexpr uint32_t facing_target = 0x38;
inline constexpr uint32_t turn_rate = 0x3C;
inline constexpr uint32_t anim_flags = 0x4C;
inline constexpr uint32_t anim_move = 0x5C;
inline constexpr uint32_t mode = 0x19C;
inline constexpr uint32_t team_look_ptr = 0x1A0;
inline constexpr uint32_t draw_flags = 0x1A4;
inline constexpr uint32_t partner = 0x1A8;
// Where the player shows on the screen (f32).
inline constexpr uint32_t screen_x = 0x750;
inline constexpr uint32_t screen_y = 0x754;
// Where the player's ground point lies in the camera's view: across, up
// and in depth (f32).
inline constexpr uint32_t view_x = 0x75C;
inline constexpr uint32_t view_y = 0x760;
inline constexpr uint32_t view_depth = 0x764;
inline constexpr uint32_t hit_kind = 0xAEC;
inline constexpr uint32_t hit_aux = 0xAF0;
inline constexpr uint32_t script_value = 0xAF4;
inline constexpr uint32_t delay_timer = 0xAF8;
inline constexpr uint32_t index = 0xB14;
inline constexpr uint32_t formation_slot = 0xB18;
inline constexpr uint32_t team = 0xB1C;
inline constexpr uint32_t controller = 0xB20;
inline constexpr uint32_t stick_zone = 0xB2C;
inline constexpr uint32_t ctl_flags = 0xB30;
inline constexpr uint32_t stick_zone_prev = 0xB34;
inline constexpr uint32_t ctl_flags_prev = 0xB38;
inline constexpr uint32_t event_flags = 0xB3C;
inline constexpr uint32_t pass_words = 0xB40; // five words, newest first
inline constexpr uint32_t b54 = 0xB54;
inline constexpr uint32_t stick_hold_ticks = 0xB58;
inline constexpr uint32_t backpedal_ticks = 0xB74;
inline constexpr uint32_t b7c = 0xB7C;
inline constexpr uint32_t body_entry = 0xB78;
inline constexpr uint32_t b80 = 0xB80;
inline constexpr uint32_t ball_cooldown = 0xB88;
// Words the line-up clears for each play: the root movement's x and z, the
// second motion channel's state, and four per-play words.
inline constexpr uint32_t root_applied_x = main_segment::player::root_applied;
inline constexpr uint32_t root_applied_z = 0x2C;
inline constexpr uint32_t channel_b = main_segment::player::channel_b;
inline constexpr uint32_t b10 = 0xB10;
inline constexpr uint32_t contact_partner = main_segment::player::partner;
inline constexpr uint32_t b6c = 0xB6C;
inline constexpr uint32_t b84 = 0xB84;
} // namespace player

// The ball record and the flight state behind it.
using main_segment::ball;
namespace ball_field {
inline constexpr uint32_t pos_x = 0x00;
inline constexpr uint32_t pos_y = 0x04;
inline constexpr uint32_t pos_z = 0x08;
inline constexpr uint32_t vel_x = 0x0C;
inline constexpr uint32_t vel_y = 0x10;
inline constexpr uint32_t vel_z = 0x14;
inline constexpr uint32_t spin = 0x34;
inline constexpr uint32_t land_x = 0x1B0;
inline constexpr uint32_t land_y = 0x1B4;
inline constexpr uint32_t land_z = 0x1B8;
// Where the ball lies in the camera's view: across, up and in depth.
inline constexpr uint32_t view_x = 0x1BC;
inline constexpr uint32_t view_y = 0x1C0;
inline constexpr uint32_t view_depth = 0x1C4;
// Where the ball's flight began, x and z.
inline constexpr uint32_t from_x = 0x1C8;
inline constexpr uint32_t from_z = 0x1D0;
inline constexpr uint32_t tumble_angle = 0x1D8; // the sum of the tumble rates
// How the ball is drawn: its pitch and spin (1024 a turn), the alpha in
// the low byte of its word, its radius and its flags (ball_flags).
inline constexpr uint32_t pitch = 0x40;
inline constexpr uint32_t spin_angle = 0x1D4;
inline constexpr uint32_t alpha = 0x1E0;
inline constexpr uint32_t radius = 0x1E4;
inline constexpr uint32_t kind = 0x1FC;
inline constexpr uint32_t flags = 0x200;
inline constexpr uint32_t launch_x = 0x1C8;
inline constexpr uint32_t ticks_in_flight = 0x1EC;
inline constexpr uint32_t planned_ticks = 0x1F0;
inline constexpr uint32_t record_size = 0x20C;
} // namespace ball_field
inline constexpr uint32_t ball_target = 0x80364D20;
inline constexpr uint32_t ball_mode = 0x80364D34;
using main_segment::ball_flags;
using main_segment::match_abort;
inline constexpr uint32_t ball_hot_word = 0x80364B34;

// ball_mode values.
inline constexpr uint32_t ball_pass = 0;
inline constexpr uint32_t ball_pop_up = 1;
inline constexpr uint32_t ball_punt = 2;
inline constexpr uint32_t ball_kickoff = 3;
inline constexpr uint32_t ball_place_kick = 4;
inline constexpr uint32_t ball_deflected = 5;
inline constexpr uint32_t ball_snap_or_pitch = 6;

// The play-state words of the main segment.
inline constexpr uint32_t turbo_meters = 0x802EA0FC; // a float a controller slot
inline constexpr uint32_t turbo_meter_stride = 0x38;
using main_segment::four_player_mode;
using main_segment::game_phase;
using main_segment::human_slots;
using main_segment::period_index;
using main_segment::period_points;
using main_segment::team_id;
using main_segment::situation::game_clock;
inline constexpr uint32_t score_periods = main_segment::periods;
inline constexpr uint32_t score_team_stride = 0x1C;
using main_segment::first_possession;
using main_segment::home_side;
using main_segment::offense_team;
inline constexpr uint32_t snap_offense_team = 0x802EA480;
inline constexpr uint32_t possession_next = 0x802EA484;
inline constexpr uint32_t possession_changed_on_downs = 0x802EA488;
using main_segment::situation::scrimmage_yard;
inline constexpr uint32_t snap_yard = 0x802EA490;
inline constexpr uint32_t ball_spot_z = 0x802EA494;
using main_segment::situation::down;
inline constexpr uint32_t first_down_yard = 0x802EA49C;
using main_segment::situation::scrimmage_display;
inline constexpr uint32_t line_to_gain_display = 0x802EA4A4;
using main_segment::play_state;
inline constexpr uint32_t play_mirrored = 0x802EA4B4; // the offence's lateral offsets mirrored
using main_segment::ball_carrier;
using main_segment::controlled_player;
using main_segment::side_play;
inline constexpr uint32_t team_lead_player = 0x802EA4D8; // two words, -1 no human
inline constexpr uint32_t play_result_column = 0x802EA4E8;
inline constexpr uint32_t ball_spot_x = 0x802EA4EC;
inline constexpr uint32_t dead_ball_z = 0x802EA4F0;
inline constexpr uint32_t play_restart_request = 0x802EA4F4; // two words
inline constexpr uint32_t presnap_ticks = 0x802EA4FC;
inline constexpr uint32_t presnap_play_slot = 0x802EA500; // two words
inline constexpr uint32_t play_kind = 0x802EA508;
inline constexpr uint32_t previous_play_kind = 0x802EA50C;
inline constexpr uint32_t play_flags = 0x802EA510;
inline constexpr uint32_t end_reason = 0x802EA514;
inline constexpr uint32_t play_result_aux = 0x802EA518;
inline constexpr uint32_t release_x = 0x802EA51C;
inline constexpr uint32_t catch_yard = 0x802EA524;
inline constexpr uint32_t kickoff_wait_ticks = 0x802EA528;
using main_segment::sound_start_value;
inline constexpr uint32_t match_exit_pending = 0x802EA53C;
inline constexpr uint32_t team_hot = 0x802EA540;   // two words
inline constexpr uint32_t team_skill = 0x802EA548; // two words
inline constexpr uint32_t team_count_a = 0x802EA550;
inline constexpr uint32_t team_count_b = 0x802EA558;
inline constexpr uint32_t first_down_made = 0x802EA560;
inline constexpr uint32_t fumble_count = 0x802EA564;
inline constexpr uint32_t default_lead_teammate = 0x802EA578; // 0 or 1

// Non-zero (a byte) when the away team wears its alternate uniform.
inline constexpr uint32_t alt_uniform_option = 0x802E2182;
// Whether the streak player's blink and his burst of effects have started
// this play, and how many bursts the hot side without the ball has started.
inline constexpr uint32_t streak_blink_started = 0x8033B998;
inline constexpr uint32_t streak_burst_started = 0x8033B9A4;
inline constexpr uint32_t hot_bursts_started = 0x8033B74C;

// match_mode values.
inline constexpr uint32_t mode_playing = 2;
inline constexpr uint32_t mode_break = 3;
inline constexpr uint32_t mode_over = 4;
// Only the side with the ball is on the field (the other is neither bound
// to its roster nor lined up).
inline constexpr uint32_t mode_offence_only = 8;

// play_phase values.
inline constexpr uint32_t phase_set_up = 1;
inline constexpr uint32_t phase_live = 2;
inline constexpr uint32_t phase_over = 3;
inline constexpr uint32_t phase_match_over = 4;
inline constexpr uint32_t phase_onside = 5;
inline constexpr uint32_t phase_match_start = 6;

// play_kind values.
inline constexpr uint32_t kind_scrimmage = 0;
inline constexpr uint32_t kind_kickoff = 1;
inline constexpr uint32_t kind_try = 4;

// play_result_column values: why the player routines ended the play.
inline constexpr uint32_t column_out_of_bounds = 0;
inline constexpr uint32_t column_carrier_down = 1;
inline constexpr uint32_t column_behind_own_end = 2; // or spotted below yard 1
inline constexpr uint32_t column_end_zone = 3;
// The ball died loose or in the air (a pass falling, a kick, a bat): the
// handlers in this column decide by ball_mode, and a pass play ending here
// credits no pass yards.
inline constexpr uint32_t column_ball_dead_in_air = 4;
inline constexpr uint32_t column_out_of_bounds_early = 5;
inline constexpr uint32_t result_columns = 6;

// play_flags bits.
inline constexpr uint32_t flag_near_own_goal = 0x1;
inline constexpr uint32_t flag_beyond_own_goal = 0x2;
inline constexpr uint32_t flag_kick_good = 0x4;
inline constexpr uint32_t flag_possession_changed = 0x8;
inline constexpr uint32_t flag_forward_pass = 0x40;
inline constexpr uint32_t flag_kick_play_a = 0x100;
inline constexpr uint32_t flag_kick_play_b = 0x200;
inline constexpr uint32_t flag_regular_kickoff = 0x1000;
inline constexpr uint32_t flag_holder_event = 0x4000;
inline constexpr uint32_t flag_onside_kickoff = 0x10000;
inline constexpr uint32_t flag_full_clock_kickoff = 0x40000;

// play_result codes (the result switch of the bookkeeping).
inline constexpr uint32_t result_touchdown = 1;
inline constexpr uint32_t result_new_series = 4;
inline constexpr uint32_t result_incomplete = 5;
inline constexpr uint32_t result_field_goal = 7;
inline constexpr uint32_t result_two_point_try = 11;
inline constexpr uint32_t result_touchback = 15;
inline constexpr uint32_t result_codes = 16;

// Per-team statistics: two 0x90-byte records, copied at the final whistle.
using main_segment::team_stats;
inline constexpr uint32_t team_stats_size = 0x90;
using main_segment::team_stats_copy;
inline constexpr uint32_t team_stats_at(uint32_t team) { return team_stats + team_stats_size * team; }
namespace stats {
inline constexpr uint32_t first_downs = 0x04;
inline constexpr uint32_t touchdowns = 0x08;
inline constexpr uint32_t pass_touchdowns = 0x0C;
inline constexpr uint32_t safeties = 0x10;
inline constexpr uint32_t field_goal_plays = 0x14;
inline constexpr uint32_t field_goals = 0x18;
inline constexpr uint32_t two_point_tries = 0x24;
inline constexpr uint32_t try_counters = 0x28;
inline constexpr uint32_t balls_knocked_loose = 0x40;
inline constexpr uint32_t rushes = 0x48;
inline constexpr uint32_t rush_yards = 0x4C;
inline constexpr uint32_t completions = 0x54;
inline constexpr uint32_t pass_yards = 0x58;
inline constexpr uint32_t returns = 0x5C;
inline constexpr uint32_t return_yards = 0x60;
inline constexpr uint32_t total_yards = 0x64;
inline constexpr uint32_t slot3_plays = 0x68;
inline constexpr uint32_t loss_streak = 0x6C;
inline constexpr uint32_t slot3_losses = 0x70;
inline constexpr uint32_t player_streak_count = 0x74;
inline constexpr uint32_t streak_player = 0x78;
inline constexpr uint32_t balls_tipped = 0x7C;
inline constexpr uint32_t deflections = 0x80;
inline constexpr uint32_t fourth_down_tries = 0x84;
inline constexpr uint32_t fourth_down_conversions = 0x88;
inline constexpr uint32_t possessions = 0x8C;
} // namespace stats

// Match option words, set by the front end before the match.
using main_segment::all_teams_beaten;
using main_segment::sky_set;
inline constexpr uint32_t option_word_74 = 0x80282E74;
inline constexpr uint32_t even_levels_code = 0x80282EA8;
inline constexpr uint32_t paired_codes_word = 0x80282EB8;
inline constexpr uint32_t turbo_stopped_slots = 0x80282EE4;
inline constexpr uint32_t no_first_downs_code = 0x80282EF0;
inline constexpr uint32_t late_hits_off = 0x80282EFC;
inline constexpr uint32_t tournament_code = 0x80282F00;
inline constexpr uint32_t boundary_push_off = 0x80282F24;
inline constexpr uint32_t fg_any_yard = 0x80282F28;
using main_segment::full_game_ports;
using main_segment::lead_request_slots;
using main_segment::second_request_slots;
inline constexpr uint32_t team_rating_average = 0x80283BF4;
// Each team's rating, which is also its base skill level: a word of the
// teams' 100-byte match records.
inline constexpr uint32_t team_rating = 0x802E9414;
inline constexpr uint32_t team_match_record_size = 100;
using main_segment::help_panel_count;

// The ports' profiles and the periods each port played.
using main_segment::match_record_copy;
using main_segment::periods_played_mask;
using main_segment::slot_status;
inline constexpr uint32_t result_copy_word = 0x802BD6F4;

// Play records of the main segment that the play process chooses or tests:
// the kickoffs', the try's kick, and the two kicks of a scrimmage down.
inline constexpr uint32_t opening_kick_plays[2] = {0x802919C8, 0x802919EC};
inline constexpr uint32_t opening_receive_play = 0x80291A34;
inline constexpr uint32_t regular_receive_play = 0x80291AA0;
inline constexpr uint32_t regular_kick_play = 0x80291A7C;
inline constexpr uint32_t onside_kick_play = 0x80291A10;
inline constexpr uint32_t onside_receive_play = 0x80291A58;
inline constexpr uint32_t try_kick_play = 0x802917F4;
inline constexpr uint32_t punt_play = 0x80291764;
inline constexpr uint32_t field_goal_play = 0x802917AC;

// Sound banks the match plays from.
using main_segment::effects_bank;
using main_segment::final_sound_bank;
using main_segment::menu_bank_name;
using main_segment::second_bank;
inline constexpr uint32_t commentary_bank = 0x802E196C;
inline constexpr uint32_t crowd_bank = 0x802EF6D8;
using main_segment::third_bank;

// Words of the overlay's own data and zeroed area.
inline constexpr uint32_t play_result_handlers = 0x80335F20; // six routines a play_kind
inline constexpr uint32_t kick_spot_low = 0x80335CF0;        // a word a team_skill row
inline constexpr uint32_t kick_spot_high = 0x80335D20;
inline constexpr uint32_t ball_spot = 0x80368A34;
inline constexpr uint32_t play_process = 0x80368718;
// The play process: its name, id and entry.
inline constexpr uint32_t play_process_name = 0x803377B0;
inline constexpr uint32_t play_process_id = 0x10;
inline constexpr uint32_t play_process_entry = 0x802FEF08;
inline constexpr uint32_t play_logged = 0x80377B14;
inline constexpr uint32_t late_hit_count = 0x8033B9A0;
inline constexpr uint32_t clock_word_b9cc = 0x8033B9CC;
inline constexpr uint32_t screen_handshake = 0x803344DC;
inline constexpr uint32_t side_port_bonus = 0x80367950;
inline constexpr uint32_t shared_team_humans = 0x80376A80;
inline constexpr uint32_t ball_spot_z_limit = 0x803378A0; // a double
inline constexpr uint32_t carry_streak_holder = 0x80367D94;

// The defenders' reactions, one row a `team_skill` index: six f32 values
// for ordinary defenders and six for role 3, and a (base, range) pair of
// the delay in ticks.
inline constexpr uint32_t reaction_values = 0x803355D0;
inline constexpr uint32_t role3_reaction_values = 0x803356F0;
inline constexpr uint32_t reaction_delays = 0x80335810;

// The player culling process.
inline constexpr uint32_t min_depth = 0x803375E8; // f64
inline constexpr uint32_t hide_holder_option = 0x80282F04;

// The attract mode's demo match.
inline constexpr uint32_t front_end_name = 0x8033784C;

// One play outside a match.
inline constexpr uint32_t play_name = 0x8033A2A0;
inline constexpr uint32_t play_entry = 0x802FE204;

// The clock check after every play and the final whistle's words.
inline constexpr uint32_t period_over_word = 0x80366890;

// The computer's choice on a conversion try.
// Out of ten, the chance to go for two, one word a deficit from 8 down to
// -8 (a lead of 8).
inline constexpr uint32_t go_for_two_odds = 0x80337424;

// The ball's time in the air.
inline constexpr uint32_t seconds_format = 0x803376BC;
inline constexpr uint32_t print_format = 0x803376C4;

// Two short windows in which a controller's two-button combination (bits 0x30 of its byte in the held-button word) is read.
inline constexpr uint32_t pass_words_copy = 0x80367DC8;

// Single sounds the players' actions ask for through the overlay's pointer tables.
inline constexpr uint32_t arrow_masks = 0x80337B04;

// The switch of a human's control to another team-mate (a0 the player the port drives.
inline constexpr uint32_t unblock_chance = 0x80335DE0; // percent a team_skill row
inline constexpr uint32_t partner_let_go_script = 0x8026BE1D;

// Words other sections name.
using main_segment::camera_eye;
using main_segment::draw_records;
using main_segment::season_preview_word;

} // namespace ovl_a
