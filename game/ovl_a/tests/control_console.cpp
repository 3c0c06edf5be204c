/*
 * Builds the state in console RAM that the control tests start from, and offers small helpers to
 * change it. arrange() resets the fakes, loads the overlay section, clears the records and then
 * fills in tables, players and match words. The helpers write into the same RAM, so they must be
 * called after arrange(), and again after each further call of it. hold_script() is planted as a
 * native handler in the console's command table.
 */
#include "control_console.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace match_test {

namespace {

using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using namespace ovl_a;

constexpr uint32_t run_speed_table = 0x80333A18;
constexpr uint32_t run_move_table = 0x803339B8;
constexpr uint32_t run_script_table = 0x803339D8;
constexpr uint32_t run_script_table_b = 0x803339F8;
constexpr uint32_t speed_entries = 80;
constexpr uint32_t run_classes = 8;
// Steering tests use these addresses and the two below as plain numbers, so moving them means
// changing those tests too.
constexpr uint32_t play_records[2] = {0x80610000, 0x80610100};
constexpr uint32_t formation_lists[2] = {0x80610200, 0x80610300};
// The ball record and its flight words up to the flags.
constexpr uint32_t ball_words = 0x204;

constexpr uint32_t channel_wait = 0x18;
constexpr uint32_t long_hold = 1000;

} // namespace

// Gives the channel in r5 a wait of 1000, which keeps a started script in place while a test looks
// at it. The cast keeps the low 32 bits of the register, the RAM address.
void hold_script(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, static_cast<uint32_t>(ctx->r5) + channel_wait) = long_hold;
}

void ControlConsole::arrange() {
    reset_fakes();
    reset_control_fakes();
    console.console().load_section(ovl_a::section());
    game_code::clear_bytes(rdram, player_records, player_records_size);
    game_code::clear_bytes(rdram, game_phase, main_segment::match_record_size);
    game_code::clear_bytes(rdram, ball, ball_words);
    game_code::clear_bytes(rdram, turbo_meters, 4 * turbo_meter_stride);
    // These words are zeroed one by one in addition to the blocks above, so a yaw, boost or human
    // mask set by one case doesn't reach the next.
    for (uint32_t address : {human_mask_c, speed_boost, camera_yaw, alt_reaction_set, 0x80367D9Cu})
        word(rdram, address) = 0;
    word(rdram, frame_step) = 1;
    word(rdram, main_segment::command_table) = console.address_of(hold_script);
    // A quarter wave with both ends: entry 0 is 0 and entry 256 is sin(pi / 2) = 1, hence the <=
    // in the loop.
    for (uint32_t k = 0; k <= 256; ++k)
        single(rdram, main_segment::sine_table + 4 * k) =
            static_cast<float>(std::sin(static_cast<double>(k) * std::numbers::pi / 512.0));
    for (uint32_t i = 0; i < speed_entries; ++i)
        single(rdram, run_speed_table + 4 * i) = table_speed(i);
    for (uint32_t c = 0; c < run_classes; ++c) {
        word(rdram, run_move_table + 4 * c) = run_move(c);
        word(rdram, run_script_table + 4 * c) = run_script(c);
        word(rdram, run_script_table_b + 4 * c) = alternative_run_script(c);
    }
    for (uint32_t team = 0; team < 2; ++team) {
        word(rdram, side_play + 4 * team) = play_records[team];
        word(rdram, play_records[team] + play_record::entries) = formation_lists[team];
    }
    // Seven players to a team: player 9 is team 1, slot 2. Each starts as a computer player on
    // screen, stick centred, with no man to face.
    for (uint32_t i = 0; i < 2 * players_per_team; ++i) {
        at(i, player::index) = i;
        at(i, player::team) = i / players_per_team;
        at(i, player::controller) = 0xFFFFFFFF;
        at(i, player::stick_zone) = zone_centred;
        at(i, player::stick_zone_prev) = zone_centred;
        at(i, player::face_target) = 0xFFFFFFFF;
        at(i, player::mode) = 7;
        at(i, player::draw_flags) = 0x2; // on screen
        real_at(i, player::pos_x) = i < players_per_team ? -10.0f : 10.0f;
        // Far apart unless a test brings them together.
        for (uint32_t j = 0; j < 2 * players_per_team; ++j)
            single(rdram, matrix_cell(player_distance, i, j)) = i == j ? 0.0f : 1000.0f;
    }
    word(rdram, player_count) = 2 * players_per_team;
    word(rdram, offense_team) = 0;
    word(rdram, ball_carrier) = 0xFFFFFFFF;
    word(rdram, play_state) = phase_live;
    // Yard 50 is the middle of the field, x = 50 * 7.8 - 390 = 0, between the two teams.
    word(rdram, scrimmage_yard) = 50;
}

// A script's flags lie in the byte just before its first command. The whole byte is replaced, not
// only its top bit.
void ControlConsole::allow_on_channel_b(uint32_t script) { byte(rdram, script - 1) = 0x80; }

// The direction belongs to the zone, not to the player: two players steered through one zone share
// the direction set last.
void ControlConsole::steer(uint32_t i, uint32_t direction, uint32_t zone) {
    word(rdram, zone_direction + 4 * zone) = direction;
    at(i, player::stick_zone) = zone;
}

// Writes both cells of the pair, as either player may look up the other. Positions are left alone,
// and neither bearing is derived from the other.
void ControlConsole::apart(uint32_t i, uint32_t j, float yards, uint32_t bearing_ij, uint32_t bearing_ji) {
    single(rdram, matrix_cell(player_distance, i, j)) = yards * units_per_yard;
    single(rdram, matrix_cell(player_distance, j, i)) = yards * units_per_yard;
    word(rdram, matrix_cell(player_bearing, i, j)) = bearing_ij;
    word(rdram, matrix_cell(player_bearing, j, i)) = bearing_ji;
}

void ControlConsole::plant_field() {
    const std::pair<uint32_t, double> bounds[] = {
        {0x80337570, 180.0}, {0x80337578, 470.0}, {0x80337580, 180.0}, {0x80337588, 470.0},
        {0x80337590, 390.0}, {0x80337598, 170.0}, {0x803375A0, 180.0}, {0x803375A8, 390.0},
        {0x803375B0, 180.0}, {0x803375B8, 390.0}, {0x803375C0, 470.0},
    };
    for (const auto& [address, bound] : bounds)
        game_code::write_double(rdram, address, bound);
}

// Entry k points at base + 0x10 * k, so entry 3 reads as base + 0x30 and a test can tell the
// entries apart.
void ControlConsole::plant_table(uint32_t table, uint32_t entries, uint32_t base) {
    for (uint32_t k = 0; k < entries; ++k)
        word(rdram, table + 4 * k) = base + 0x10 * k;
}

} // namespace match_test
