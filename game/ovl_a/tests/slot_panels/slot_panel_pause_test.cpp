// The slot panels while the match holds still, on the headless console:
// a panel for each human slot of the two (or four) shown, with the rows
// that fit the steered player, the other processes held unless their id
// keeps them running, and the humans' players given fresh buttons after
// the last panel closes; and a save state taken while a panel waits.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/play_select_names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

// Four records of 16 bytes, one a slot, reached through the slot_status pointers.
constexpr uint32_t status_records = 0x806E4000;
constexpr uint32_t blink_flag = 0x400;
constexpr uint32_t block = 0x806EB000;
// All four slots get the same panel place, so the expected heights do not depend on the slot.
constexpr float panel_x = 100.0f;
constexpr float panel_y = 150.0f;

// Every text the panels can print, named for its address.
constexpr uint32_t row_texts[] = {0x80337E74, 0x80337E84, 0x80337E94, 0x80337EA8, 0x80337EB8, 0x80337ECC,
                                  0x80337EDC, 0x80337EF0, 0x80337F04, 0x80337F18, 0x80337F28, 0x80337F38,
                                  0x80337F48, 0x80337F5C, 0x80337F70, 0x80337F84, 0x80337F94, 0x80337FA0,
                                  0x80337FAC, 0x80337FBC, 0x80337FD0, 0x80337FE0, 0x80337FF4, 0x80338004,
                                  0x80338018, 0x8033802C, 0x8033803C, 0x8033804C, 0x8033805C};

// The low 12 bits in decimal: 0x80337E74 gives 0xE74, so T3700. The texts lie less than 0x1000
// bytes apart, which keeps the names distinct, and a T with at most four digits and its terminator
// fits the smallest gap of 12 bytes.
std::string name_of(uint32_t text) { return "T" + std::to_string(text & 0xFFF); }

// Sets the whole starting state, so it serves the fixture, the resume scenario and each layout
// case, where it also undoes what the run before has changed.
void plant_panels(main_test::MainConsole& console) {
    screen_test::plant_screen_data(console);
    uint8_t* rdram = console.rdram();
    console.ram().write_string(0x80337E64, "SLOT %d %d");
    for (uint32_t text : row_texts)
        console.ram().write_string(text, name_of(text).c_str());
    word(rdram, tick_rate) = 10;
    word(rdram, four_player_mode) = 0;
    // Only slot 0 is human.
    word(rdram, human_slots) = 1;
    word(rdram, offense_team) = 0;
    word(rdram, ball_carrier) = 0xFFFFFFFF;
    word(rdram, alt_layout_flag) = 0;
    for (uint32_t slot = 0; slot < 4; ++slot) {
        word(rdram, main_segment::slot_status + 4 * slot) = status_records + 16 * slot;
        dideve::memory::half(rdram, status_records + 16 * slot + 10) = 0;
        // Slots 0 to 3 steer players 2 to 5.
        word(rdram, controlled_player + 4 * slot) = 2 + slot;
        // The word is written as raw bits, so the float is reinterpreted rather than converted to
        // an integer.
        word(rdram, 0x803347FC + 8 * slot) = std::bit_cast<uint32_t>(panel_x);
        word(rdram, 0x80334800 + 8 * slot) = std::bit_cast<uint32_t>(panel_y);
        word(rdram, 0x8033481C + 4 * slot) = 0xFF00FF00;
    }
    for (uint32_t index = 0; index < 14; ++index) {
        word(rdram, player_at(index) + player::team) = index < 7 ? 0 : 1;
        word(rdram, player_at(index) + player::draw_flags) = 0;
        // Both button words start at zero, so bits found there after the pause were put there
        // during it.
        word(rdram, player_at(index) + player::ctl_flags) = 0;
        word(rdram, player_at(index) + player::ctl_flags_prev) = 0;
    }
}

class SlotPanelPause : public match_test::OverlayTest {
protected:
    SlotPanelPause() { plant_panels(console); }

    // The pause, with two blinkers beside it watching the panels: one whose
    // id keeps it running (on player 10), one held (on player 11).
    void run_pause(uint32_t passes, const std::function<void(uint32_t)>& each) {
        console.run([&](main_test::Scheduler& scheduler) {
            // The blinkers are created before the pause so that they are already there when it
            // holds the others. They differ in their id, 0x8001 against 0x0123, and only the first
            // has bit 0x8000.
            word(rdram(), block) = 10;
            scheduler.call(func_802740D4, {0x806F0700, 0x8001, 0x8030E01C, 10}, {1, 0xF9A, 0});
            scheduler.call(func_802740D4, {0x806F0700, 0x0123, 0x8030E01C, 11}, {1, 0xF9A, 0});
            scheduler.call(func_802740D4, {0x806F0700, 0, 0x8030CFC0, 0}, {0, 0, 0});
            // Passes count from 1, and the callback sees the state after that pass's frame.
            for (uint32_t pass = 1; pass <= passes; ++pass) {
                menu_test::frames(scheduler, 1);
                each(pass);
            }
            scheduler.call(func_80275058, {0, 0});
        });
    }
    // Each slot's panel tags its texts with 0x34 plus the slot, so the panels can be read apart.
    std::vector<menu_test::Text> panel_texts(uint32_t slot) { return menu_test::texts_of(rdram(), 0x34 + slot); }
};

// Watches one pause from its start to after the close. The handshake word tells when the last
// panel has closed, and the two blinkers' bits show which processes ran meanwhile.
TEST_F(SlotPanelPause, OnlyTheHumanSlotsPanelShowsWhileTheMatchHolds) {
    std::vector<int32_t> handshake;
    size_t slot_0_texts = 0;
    // Starts at 1, so the expected 0 proves that the sample at pass 20 was taken.
    size_t slot_1_texts = 1;
    size_t boxes = 0;
    uint32_t kept_changes = 0;
    uint32_t held_changes = 0;
    uint32_t last_kept = 0;
    uint32_t last_held = 0;
    uint32_t closed_at = 0;
    run_pause(120, [&](uint32_t pass) {
        handshake.push_back(static_cast<int32_t>(word(rdram(), screen_handshake)));
        // Keeps the first pass on which the handshake reads 1; 0 stands for not closed yet, which
        // the checks below rule out.
        if (closed_at == 0 && word(rdram(), screen_handshake) == 1)
            closed_at = pass;
        const uint32_t kept = word(rdram(), player_at(10) + player::draw_flags) & blink_flag;
        const uint32_t held = word(rdram(), player_at(11) + player::draw_flags) & blink_flag;
        // The first three passes are left out while the processes start, and nothing is counted
        // after the close, when the held blinker may run again.
        if (pass > 3 && closed_at == 0) {
            kept_changes += kept != last_kept ? 1 : 0;
            held_changes += held != last_held ? 1 : 0;
        }
        // Updated on the passes that are not counted too, so the first comparison, at pass 4, is
        // with pass 3.
        last_kept = kept;
        last_held = held;
        if (pass == 20) {
            slot_0_texts = panel_texts(0).size();
            slot_1_texts = panel_texts(1).size();
            boxes = menu_test::sprites_tagged(rdram(), 0x810).size();
        }
    });
    EXPECT_EQ(handshake.front(), -1);
    EXPECT_EQ(slot_0_texts, 1u + 11u) << "the heading and the eleven rows of a player of the side with the ball";
    EXPECT_EQ(slot_1_texts, 0u) << "slot 1 is not human";
    EXPECT_EQ(boxes, 1u);
    EXPECT_GT(kept_changes, 10u) << "a process whose id has bit 0x8000 runs on";
    EXPECT_EQ(held_changes, 0u) << "the others are held";
    // Six tenths of the tick rate's seconds: 60 ticks, then the close.
    ASSERT_NE(closed_at, 0u);
    EXPECT_GE(closed_at, 60u);
    EXPECT_TRUE(panel_texts(0).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x810).empty());
    EXPECT_EQ(word(rdram(), player_at(2) + player::ctl_flags), 0x30u) << "slot 0's player";
    // The current and the previous buttons hold the same bits, so comparing the two finds no
    // change after the pause.
    EXPECT_EQ(word(rdram(), player_at(2) + player::ctl_flags_prev), 0x30u);
    EXPECT_EQ(word(rdram(), player_at(3) + player::ctl_flags), 0u) << "slot 1 is not human";
}

TEST_F(SlotPanelPause, TheRowsFitTheSteeredPlayerAndMoveWithTheOtherLayout) {
    struct Case {
        const char* name;
        uint32_t steered;
        uint32_t alt_layout;
        std::vector<std::pair<uint32_t, int32_t>> rows; // text, y
    };
    // The plain layout puts its rows 12 apart, with a gap of 20 before 0x80337F04 (133 to 113).
    // The other one spaces a defender's rows 13 or 14 apart with a gap of 19 there (125 to 106).
    // The holder has eleven rows and a defender ten, and two texts appear in both lists.
    const Case cases[] = {
        {"the holder",
         0,
         1,
         {{0x80337E74, 225},
          {0x80337E84, 205},
          {0x80337E94, 191},
          {0x80337EA8, 173},
          {0x80337EB8, 160},
          {0x80337ECC, 146},
          {0x80337EDC, 129},
          {0x80337EF0, 116},
          {0x80337F04, 97},
          {0x80337F18, 83},
          {0x80337F28, 70}}},
        {"a defender",
         9,
         1,
         {{0x80337FE0, 206},
          {0x80337FF4, 192},
          {0x80338004, 179},
          {0x80338018, 166},
          {0x8033802C, 152},
          {0x8033803C, 139},
          {0x8033804C, 125},
          {0x80337F04, 106},
          {0x8033805C, 92},
          {0x80337F28, 79}}},
        {"a defender, plain layout",
         9,
         0,
         {{0x80337FE0, 205},
          {0x80337FF4, 193},
          {0x80338004, 181},
          {0x80338018, 169},
          {0x8033802C, 157},
          {0x8033803C, 145},
          {0x8033804C, 133},
          {0x80337F04, 113},
          {0x8033805C, 101},
          {0x80337F28, 89}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        plant_panels(console);
        // The run before ended its panel without closing it.
        console.call_on_console_thread(func_8027A010, {0x34, 0xFFFFFFFF});
        // These writes must follow plant_panels, which sets no carrier and the default player.
        // Player 0 now holds the ball for team 0, so steering 0 means the holder, and steering 9,
        // of team 1, a defender.
        word(rdram(), ball_carrier) = 0;
        word(rdram(), controlled_player) = test.steered;
        word(rdram(), alt_layout_flag) = test.alt_layout;
        std::vector<menu_test::Text> texts;
        run_pause(20, [&](uint32_t pass) {
            if (pass == 20)
                texts = panel_texts(0);
        });
        // The heading comes on top of the listed rows, hence the one more.
        ASSERT_EQ(texts.size(), test.rows.size() + 1);
        std::vector<std::pair<std::string, int32_t>> got;
        // The heading is expected first, 90 above the planted panel height of 150; the case's rows
        // follow.
        std::vector<std::pair<std::string, int32_t>> want{{"SLOT 10 1", 240}};
        for (const menu_test::Text& text : texts)
            got.emplace_back(text.string, static_cast<int32_t>(std::lround(text.y)));
        // The addresses are turned into the names planted there, so a row with the wrong text
        // fails even at the right height.
        for (const auto& [text, y] : test.rows)
            want.emplace_back(name_of(text), y);
        // Both lists are sorted by text and then height, since the order in which the texts are
        // found is not what is tested.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(SlotPanelPauseResume, ThePauseAndItsPanelResumeWhileThePanelWaits) {
    // At ten ticks a second the panel waits 60 ticks before it closes. The last pair names the
    // handshake word and 1, the value it has once the panel is gone.
    const main_test::Scenario scenario{plant_panels, {{0x8030CFC0, block}}, no_input, nullptr, {screen_handshake, 1}};
    main_test::expect_resumed_run(scenario, 20, 30, 80, {ovl_a::section()});
}

} // namespace
