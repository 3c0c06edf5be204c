// The pass-button watcher headless on the real process manager: which
// receivers get the three buttons, which held and pressed buttons force a
// pass in which phase, when the watcher ends, its stop, and a save state
// taken while it waits.
#include "control_console.hpp"
#include "menu_scene.hpp"
#include "resumed_runs.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t watcher_name = 0x80337818;
constexpr uint32_t watcher_id = 0xF82;
constexpr uint32_t pass_cooldown_word = 0x802EA52C;

// Controller 0's pass buttons: the held button is bit 16 of the held pad
// word, the three receiver buttons bits 17-19 of the pressed one.
constexpr uint32_t held_button = 0x10000;
constexpr uint32_t receiver_button(uint32_t k) { return 0x20000u << k; }
constexpr uint32_t selection_mask = 0xE0000;
constexpr uint32_t shift = 16;

// Team 0 with the ball: slots 2, 4 and 5 run routes (z 4, -2 and 9), slot
// 6 too but fourth in line; the quarterback (slot 3) passes on controller 0.
void plant_watch(uint8_t* rdram) {
    const uint32_t modes[] = {3, 3, 10, 5, 6, 7, 7};
    const float zs[] = {0.0f, 0.0f, 4.0f, 0.0f, -2.0f, 9.0f, 0.0f};
    for (uint32_t i = 0; i < 7; ++i) {
        word(rdram, player_at(i) + player::mode) = modes[i];
        single(rdram, player_at(i) + player::pos_z) = zs[i];
    }
    word(rdram, player_at(3) + player::controller) = 0;
    word(rdram, offense_team) = 0;
    word(rdram, play_kind) = kind_scrimmage;
    word(rdram, game_phase) = mode_playing;
    word(rdram, play_state) = phase_live;
    word(rdram, human_slots) = 0x1;
    word(rdram, four_player_mode) = 0;
    word(rdram, pass_cooldown_word) = 0;
    word(rdram, pass_button_map) = held_button;
    word(rdram, pass_button_map + 4) = selection_mask;
    word(rdram, pass_button_map + 8) = shift;
    word(rdram, forced_pass) = 0x55;
    word(rdram, switch_button_mask) = 0x55;
}

// The pad words the watcher reads: the held word is kept inverted.
void press(uint8_t* rdram, uint32_t held, uint32_t pressed) {
    word(rdram, main_segment::system_current) = ~held;
    word(rdram, main_segment::system_presses) = pressed;
}

class PassButtons : public ControlConsole {
protected:
    PassButtons() { plant_watch(rdram); }
    // Starts the watcher, lets it run `passes` passes with `between` done
    // after its first wait, and reports whether it still runs.
    bool watch(uint32_t passes, const std::function<void()>& between = {}) {
        bool running = false;
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {watcher_name, watcher_id, 0x802FE204, 0}, {0, 0, 0});
            menu_test::frames(scheduler, 6);
            if (between)
                between();
            menu_test::frames(scheduler, passes);
            running = watcher_runs();
        });
        return running;
    }
    bool watcher_runs() {
        const std::vector<uint32_t> records = main_test::process_records(rdram);
        return std::any_of(records.begin(), records.end(), [&](uint32_t record) {
            return word(rdram, record + main_segment::process::id) == watcher_id;
        });
    }
    uint32_t slot(uint32_t k) { return word(rdram, receiver_slots + 4 * k); }
};

TEST_F(PassButtons, TheFirstThreeRunnersGetButtonsInOrderAcrossTheField) {
    EXPECT_TRUE(watch(1));
    EXPECT_EQ(slot(0), 4u);
    EXPECT_EQ(slot(1), 2u);
    EXPECT_EQ(slot(2), 5u);
    EXPECT_EQ(word(rdram, switch_button_mask), 0u);
}

TEST_F(PassButtons, FewerRunnersLeaveSlotsEmpty) {
    at(4, player::mode) = 3;
    at(5, player::mode) = 3;
    at(6, player::mode) = 3;
    EXPECT_TRUE(watch(1));
    EXPECT_EQ(slot(0), 2u);
    EXPECT_EQ(slot(1), none);
    EXPECT_EQ(slot(2), none);

    // A button of an empty slot forces -1: no forced pass.
    arrange();
    plant_watch(rdram);
    at(4, player::mode) = 3;
    at(5, player::mode) = 3;
    at(6, player::mode) = 3;
    press(rdram, held_button, receiver_button(2));
    watch(1);
    EXPECT_EQ(word(rdram, forced_pass_on), 1u);
    EXPECT_EQ(word(rdram, forced_pass), none);
}

TEST_F(PassButtons, WhatTheButtonsForce) {
    struct Case {
        const char* name;
        uint32_t phase;
        uint32_t passer_mode;
        uint32_t cooldown;
        uint32_t held;
        uint32_t pressed;
        uint32_t on;
        uint32_t forced;
    };
    const Case cases[] = {
        {"first button", 2, 5, 0, held_button, receiver_button(0), 1, 4},
        {"second button", 2, 5, 0, held_button, receiver_button(1), 1, 2},
        {"third button", 2, 5, 0, held_button, receiver_button(2), 1, 5},
        {"first and third: the higher wins", 2, 5, 0, held_button, receiver_button(0) | receiver_button(2), 1, 5},
        {"held alone", 2, 5, 0, held_button, 0, 1, none},
        {"pressed without the held button", 2, 5, 0, 0, receiver_button(1), 0, none},
        {"while the passer may not throw", 2, 5, 3, held_button, receiver_button(1), 0, none},
        {"before the quarterback has the snap", 2, 4, 0, held_button, receiver_button(1), 0, none},
        {"held in the set-up", 1, 4, 0, held_button, receiver_button(1), 1, none},
        {"held before the set-up", 0, 4, 0, held_button, 0, 1, none},
        {"not held in the set-up", 1, 4, 0, 0, receiver_button(1), 0, none},
    };
    for (const Case& test : cases) {
        arrange();
        plant_watch(rdram);
        word(rdram, play_state) = test.phase;
        at(3, player::mode) = test.passer_mode;
        word(rdram, pass_cooldown_word) = test.cooldown;
        press(rdram, test.held, test.pressed);
        EXPECT_TRUE(watch(1)) << test.name;
        EXPECT_EQ(word(rdram, forced_pass_on), test.on) << test.name;
        EXPECT_EQ(word(rdram, forced_pass), test.forced) << test.name;
    }
}

TEST_F(PassButtons, OnlyAHumanPassersButtonsCount) {
    press(rdram, held_button, receiver_button(0));
    at(3, player::controller) = none;
    EXPECT_TRUE(watch(1));
    EXPECT_EQ(word(rdram, forced_pass_on), 0u) << "the computer's passer";
    EXPECT_EQ(word(rdram, forced_pass), none);

    // Team 0 has no human in the two-port layout: the watcher ends after
    // handing out the buttons.
    arrange();
    plant_watch(rdram);
    press(rdram, held_button, receiver_button(0));
    word(rdram, human_slots) = 0x2;
    EXPECT_FALSE(watch(1));
    EXPECT_EQ(slot(0), 4u);
    EXPECT_EQ(word(rdram, forced_pass_on), 0u);
    EXPECT_EQ(word(rdram, forced_pass), 0x55u) << "not watched";

    // In the four-port layout port 1 plays team 0.
    arrange();
    plant_watch(rdram);
    press(rdram, held_button, receiver_button(0));
    word(rdram, human_slots) = 0x2;
    word(rdram, four_player_mode) = 1;
    EXPECT_TRUE(watch(1));
    EXPECT_EQ(word(rdram, forced_pass), 4u);
}

TEST_F(PassButtons, NoWatchOnAKickoffOrOutsideAMatch) {
    for (uint32_t kind_or_mode : {0u, 1u}) {
        arrange();
        plant_watch(rdram);
        if (kind_or_mode == 0)
            word(rdram, play_kind) = kind_kickoff;
        else
            word(rdram, game_phase) = 0;
        word(rdram, forced_pass_on) = 1;
        EXPECT_FALSE(watch(1));
        EXPECT_EQ(slot(0), none);
        EXPECT_EQ(word(rdram, forced_pass_on), 0u);
        EXPECT_EQ(word(rdram, switch_button_mask), 0u);
    }
}

TEST_F(PassButtons, TheWatchEndsWithThePlay) {
    press(rdram, held_button, 0);
    const std::function<void()> endings[] = {
        [&] { word(rdram, play_flags) |= flag_holder_event; },
        [&] { word(rdram, play_state) = phase_over; },
    };
    for (const auto& ending : endings) {
        arrange();
        plant_watch(rdram);
        press(rdram, held_button, 0);
        EXPECT_FALSE(watch(2, ending));
        EXPECT_EQ(word(rdram, forced_pass_on), 0u);
    }
}

TEST_F(PassButtons, TheStopEndsTheWatcher) {
    press(rdram, held_button, 0);
    bool running = true;
    console.run([&](main_test::Scheduler& scheduler) {
        scheduler.call(func_802740D4, {watcher_name, watcher_id, 0x802FE204, 0}, {0, 0, 0});
        menu_test::frames(scheduler, 6);
        EXPECT_EQ(word(rdram, forced_pass_on), 1u);
        scheduler.call(ovl_a_func_802FE1DC, {});
        menu_test::frames(scheduler, 1);
        running = watcher_runs();
    });
    EXPECT_FALSE(running);
    EXPECT_EQ(word(rdram, forced_pass_on), 0u);
}

// A save state taken while the watcher sleeps between ticks, put back a few
// passes later: the buttons pressed after it force the same receivers.
TEST(PassButtonsResume, TheWatcherResumesBetweenTicks) {
    constexpr uint32_t blocks = 0x806EB000;
    const main_test::Scenario watch_scenario{
        [](main_test::MainConsole& console) {
            uint8_t* rdram = console.rdram();
            game_code::clear_bytes(rdram, player_records, player_records_size);
            for (uint32_t i = 0; i < 14; ++i)
                word(rdram, player_at(i) + player::controller) = none;
            plant_watch(rdram);
            console.ram().write_words(blocks, std::vector<uint32_t>{0, 0, 0, 0});
        },
        {{0x802FE204, blocks}},
        [](uint32_t) {
            return std::pair<uint32_t, uint32_t>{0, 0};
        },
        // Held from pass 8, the receiver buttons in turn every five passes,
        // the first from pass 25 on.
        [](uint8_t* rdram, uint32_t pass) {
            const uint32_t button = receiver_button(pass < 25 ? (pass / 5) % 3 : 0);
            press(rdram, pass >= 8 ? held_button : 0, pass >= 8 ? button : 0);
        },
        {forced_pass, 4},
    };
    for (uint32_t snapshot_at : {9u, 21u}) {
        SCOPED_TRACE(snapshot_at);
        main_test::expect_resumed_run(watch_scenario, snapshot_at, snapshot_at + 3, 31, {ovl_a::section()});
    }
}

} // namespace
