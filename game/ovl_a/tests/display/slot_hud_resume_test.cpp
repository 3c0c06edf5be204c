// Save states taken while the controller slots' processes wait: the panels
// spending turbo, stepping a state sprite and blinking a join hint, and the
// markers placing a pointer and an edge arrow, put back passes later; from
// there on every pass sees the console RAM of a run that was never
// interrupted.
#include "main_console.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"
#include "slot_hud_data.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>

#include <game_code.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

constexpr uint32_t blocks = 0x806EB000;
constexpr uint32_t own_tag = 0x603;
constexpr uint32_t turbo_bit = 0x40;

uint32_t make_sprite(main_test::MainConsole& console, uint32_t image, float x, float z) {
    word(console.rdram(), boot_test::test_stack_top + 0x10) = own_tag;
    return console.call_on_console_thread(
        func_8027785C, {image, std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(20.0f), std::bit_cast<uint32_t>(z)});
}

void plant_slots(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    match_test::plant_slot_hud_data(console.ram());
    for (uint32_t slot = 0; slot < 4; ++slot) {
        const uint32_t panel = slot_panels + slot_panel_size * slot;
        const uint32_t marker = slot_markers + slot_marker_size * slot;
        const auto x = static_cast<float>(match_test::slot_row_xs[slot]);
        word(rdram, panel + slot_panel::frame) = make_sprite(console, picture(0), x, 11.0f);
        word(rdram, panel + slot_panel::bar) = make_sprite(console, picture(1), x, 10.0f);
        word(rdram, panel + slot_panel::state) = make_sprite(console, picture(20), x, 11.5f);
        word(rdram, panel + slot_panel::hint) = 0;
        word(rdram, panel + slot_panel::hint_stopped) = 0;
        single(rdram, panel + slot_panel::turbo) = 100.0f;
        single(rdram, panel + slot_panel::turbo_drawn) = -1.0f;
        single(rdram, panel + slot_panel::bar_width) = 40.0f;
        word(rdram, panel + slot_panel::state_frame) = 0;
        word(rdram, panel + slot_panel::state_countdown) = 2;
        word(rdram, marker + slot_marker::arrow) = make_sprite(console, picture(4), 0.0f, 2.1f);
        word(rdram, marker + slot_marker::pointer) = make_sprite(console, picture(5), 0.0f, 2.1f);
        word(rdram, marker + slot_marker::player_index) = slot < 2 ? 3 + 7 * slot : 0xFFFFFFFF;
        word(rdram, marker + slot_marker::seen_index) = 0xFFFFFFFF;
        word(rdram, marker + slot_marker::player_record) = player_at(3 + 7 * slot);
        word(rdram, marker + slot_marker::flags) = marker_flag::pointer_wanted;
        word(rdram, marker + slot_marker::hold) = 0;
    }
    // Slot 0's player in the picture, slot 1's far to the right of it.
    single(rdram, slot_markers + slot_marker::view_depth) = 100.0f;
    single(rdram, slot_markers + slot_marker_size + slot_marker::view_x) = -200.0f;
    single(rdram, slot_markers + slot_marker_size + slot_marker::view_depth) = 100.0f;
    single(rdram, screen_width) = 512.0f;
    game_code::write_double(rdram, marker_side_factor, 0.75);
    game_code::write_double(rdram, marker_bottom, 400.0);
    single(rdram, camera_distance) = 300.0f;
    word(rdram, player_at(3) + player::team) = 0;
    word(rdram, player_at(10) + player::team) = 1;
    word(rdram, controlled_player) = 3;
    word(rdram, controlled_player + 4) = 10;
    word(rdram, controlled_player + 8) = 0xFFFFFFFF;
    word(rdram, controlled_player + 12) = 0xFFFFFFFF;
    word(rdram, human_slots) = 0x1;
    word(rdram, four_player_mode) = 0;
    word(rdram, play_state) = phase_live;
    word(rdram, game_phase) = mode_playing;
    word(rdram, period_index) = 1;
    word(rdram, offense_team) = 0;
    word(rdram, ball_carrier) = 5;
    word(rdram, team_hot) = 0;
    word(rdram, team_hot + 4) = 1;
    word(rdram, slot_hud_enabled) = 1;
    console.ram().write_words(blocks, std::vector<uint32_t>{0, 0, 0, 0});
}

// Port 0 holds turbo for ten passes, then lets go for ten, and again.
std::pair<uint32_t, uint32_t> turbo_held(uint32_t pass) { return {(pass / 10) % 2 == 0 ? turbo_bit : 0, 0}; }

const main_test::Scenario slot_hud{
    plant_slots, {{0x80308B8C, blocks}, {0x803094BC, blocks}}, turbo_held,
    nullptr,     {slot_markers + slot_marker::seen_index, 3},
};

TEST(SlotHudResume, BothSlotProcessesResumeWhileTheyDraw) {
    struct Case {
        uint32_t snapshot_at;
        uint32_t restore_at;
    };
    // While turbo drains, and when the join hint has just been made again.
    for (const Case& test : {Case{12, 15}, Case{38, 40}}) {
        SCOPED_TRACE(test.snapshot_at);
        main_test::expect_resumed_run(slot_hud, test.snapshot_at, test.restore_at, 60, {ovl_a::section()});
    }
}

} // namespace
