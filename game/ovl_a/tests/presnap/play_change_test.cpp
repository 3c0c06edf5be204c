// The play change before the snap on crafted console RAM: when a human may
// change, how the stick walks the three shortcuts of his controller's
// profile, the play set up again, and the banner replaced at once.
#include "script_console.hpp"

#include <ovl_a/play_call_names.hpp>

#include <functional>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t profile = 0x80640000;
constexpr uint32_t pad_presses = 0x802BD020;
constexpr uint32_t stick_up = 0x8;
constexpr uint32_t stick_down = 0x4;
// The routine answers 0 when it made a change and 1 when it refused, so the sense is the reverse
// of a truth value.
constexpr uint32_t unchanged = 1;
constexpr uint32_t changed = 0;

class PlayChange : public ScriptConsole {
protected:
    // Player 2 of team 0 (with the ball) is the human of port 1, allowed to
    // change; every shortcut of the profile is empty; the pre-snap counter
    // runs.
    void ready() {
        arrange();
        at(2, player::controller) = 1;
        at(2, player::ctl_flags) = 0x100000;
        // One pointer per port: the second word belongs to port 1, the controller given to player
        // 2 above.
        word(rdram, slot_profile + 4) = profile;
        // Three shortcuts for each of two sides, side 1 starting at byte 3; 0xFF marks an empty
        // one.
        for (uint32_t k = 0; k < 6; ++k)
            byte(rdram, profile + profile::change_plays + k) = 0xFF;
        word(rdram, presnap_ticks) = 30;
        word(rdram, 0x80282F0C) = 0;
        word(rdram, play_flags) = 0;
        // Each team has its own slot word, and -1 means that no shortcut has been picked yet for
        // this play.
        word(rdram, presnap_play_slot) = static_cast<uint32_t>(-1);
        word(rdram, presnap_play_slot + 4) = static_cast<uint32_t>(-1);
        word(rdram, play_restart_request) = 0;
        word(rdram, play_restart_request + 4) = 0;
        press(0);
    }
    // Each port has its byte in this word, port 0 the lowest, so the bits of port 1 move up by 8:
    // a step up becomes 0x800.
    void press(uint32_t bits) { word(rdram, pad_presses) = bits << 8; }
    // Shortcut k of side s names the stock offence play whose formation
    // entry holds `play`.
    void fill(uint32_t side, uint32_t k, uint32_t play) {
        // A play is found through three lookups. For fill(1, 1, play) byte 4 of the shortcuts gets
        // 1, entry 1 of the offence list gets 11, and word 11 of the formation table gets the
        // play. Both sides share the list entry of the same k, so a later fill with that k
        // replaces the play for both.
        byte(rdram, profile + profile::change_plays + 3 * side + k) = static_cast<uint8_t>(k);
        byte(rdram, profile + profile::offense_list + k) = static_cast<uint8_t>(10 + k);
        word(rdram, match_formation_table + 4 * (10 + k)) = play;
    }
    uint32_t change(uint32_t side = 0) { return run(ovl_a_func_802FEA94, 2, side); }
    uint32_t slot(uint32_t team) { return word(rdram, presnap_play_slot + 4 * team); }
};

TEST_F(PlayChange, OnlyAHumanWithAStickStepBeforeTheSnap) {
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"a kickoff", [this] { word(rdram, play_flags) = 0x1000; }},
        {"an onside kick", [this] { word(rdram, play_flags) = 0x10000; }},
        {"changes switched off", [this] { word(rdram, 0x80282F0C) = 1; }},
        {"the pre-snap counter ran out", [this] { word(rdram, presnap_ticks) = 0; }},
        {"a computer's player", [this] { at(2, player::controller) = none; }},
        {"no change asked", [this] { at(2, player::ctl_flags) = 0; }},
        {"no step", [this] { press(0); }},
        {"up and down at once", [this] { press(stick_up | stick_down); }},
        {"another port's step", [this] { word(rdram, pad_presses) = stick_up; }},
    };
    // Each case starts from a state in which a step up would be accepted and spoils one condition
    // of it.
    for (const Case& test : cases) {
        ready();
        fill(0, 0, 0x806F5000);
        press(stick_up);
        // Must come after press(), because some cases overwrite the pad word that press() has just
        // written.
        test.set();
        EXPECT_EQ(change(), unchanged) << test.name;
        EXPECT_EQ(slot(0), none) << test.name;
        EXPECT_EQ(word(rdram, play_restart_request), 0u) << test.name;
    }
}

TEST_F(PlayChange, TheStickWalksTheShortcutsAndWraps) {
    struct Case {
        const char* name;
        uint32_t from;
        uint32_t step;
        std::vector<uint32_t> filled;
        uint32_t to;
    };
    // With all three filled the slot moves by one and wraps at 0 and 2. In the last case the step
    // from 0 meets the empty shortcut 1 and goes on to 2.
    const Case cases[] = {
        {"up from the set-up's -1", none, stick_up, {0, 1, 2}, 0},
        {"down from the set-up's -1 wraps to the last", none, stick_down, {0, 1, 2}, 2},
        {"up past the last", 2, stick_up, {0, 1, 2}, 0},
        {"down past the first", 0, stick_down, {0, 1, 2}, 2},
        {"an empty shortcut skipped", 0, stick_up, {0, 2}, 2},
    };
    for (const Case& test : cases) {
        ready();
        // The plays lie 0x100 apart, so the address in side_play tells which shortcut was taken:
        // slot 2 gives 0x806F5200.
        for (uint32_t k : test.filled)
            fill(0, k, 0x806F5000 + 0x100 * k);
        word(rdram, presnap_play_slot) = test.from;
        press(test.step);
        EXPECT_EQ(change(), changed) << test.name;
        EXPECT_EQ(slot(0), test.to) << test.name;
        EXPECT_EQ(word(rdram, side_play), 0x806F5000 + 0x100 * test.to) << test.name;
        EXPECT_EQ(word(rdram, play_restart_request), 1u) << test.name;
    }
}

TEST_F(PlayChange, NoShortcutFilledLeavesTheSlotWhereItWas) {
    ready();
    // A slot other than -1 shows that a search without a result leaves the old pick alone instead
    // of resetting it.
    word(rdram, presnap_play_slot) = 1;
    press(stick_down);
    EXPECT_EQ(change(), unchanged);
    EXPECT_EQ(slot(0), 1u);
    EXPECT_EQ(word(rdram, play_restart_request), 0u);
}

TEST_F(PlayChange, TheDefenceChangesTheOtherTeamsPlay) {
    ready();
    // Shortcut 1 is the one filled for side 1, so the step up from slot 0 has to end there.
    fill(1, 1, 0x806F5100);
    word(rdram, presnap_play_slot + 4) = 0;
    press(stick_up);
    // Player 2 is still of team 0; the side passed here makes the slot and the restart request of
    // team 1 move, while those of team 0 stay untouched.
    EXPECT_EQ(change(1), changed);
    EXPECT_EQ(slot(1), 1u);
    EXPECT_EQ(slot(0), none);
    EXPECT_EQ(word(rdram, play_restart_request + 4), 1u);
    EXPECT_EQ(word(rdram, play_restart_request), 0u);
}

} // namespace
