// The players' number-and-name labels on the headless dispatcher: who gets
// a formation label, its text by the shirt number's digits, the side's
// input flipping its labels, overlapping labels moved apart, the labels
// gone at the snap, and the ball holder's label.
#include "resumed_runs.hpp"
#include "script_console.hpp"

#include <ovl_a/script_routine_names.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

// Roster entries are 60 bytes apart, so player 4's starts at rosters + 240; the number sits at
// +0xC and the name at +0x1C.
constexpr uint32_t rosters = 0x80660000;
constexpr uint32_t pad_presses = 0x802BD020;

// Every player has a roster entry: number 0x10 + i, name "P<i>"; the
// players stand apart on the screen; the play is being set up.
void plant_labels(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // The two formats differ only in how many digits they take. Number 0x07 prints through the
    // first as 7, and 0x13 through the second as 1 and 3.
    console.ram().write_string(0x80338ADC, "%x:%d %s");
    console.ram().write_string(0x80338AD0, "%x:%d%d %s");
    for (uint32_t threshold : {0x80338AE8u, 0x80338AF0u, 0x80338AF8u, 0x80338B00u})
        game_code::write_double(rdram, threshold, 100.0);
    single(rdram, 0x803668D4) = 0.0f;
    word(rdram, 0x803344DC) = 0;
    word(rdram, play_change_banner) = 0;
    word(rdram, game_phase) = mode_playing;
    word(rdram, play_kind) = kind_scrimmage;
    word(rdram, play_state) = phase_set_up;
    word(rdram, pad_presses) = 0;
    word(rdram, player_count) = 14;
    // The first seven records form team 0 and the next seven team 1, and slots restart at 0 for
    // each team. Slots 3 to 6 are therefore players 3-6 and 10-13.
    for (uint32_t i = 0; i < 14; ++i) {
        const uint32_t record = player_at(i);
        const uint32_t entry = rosters + 60 * i;
        word(rdram, record + player::index) = i;
        word(rdram, record + player::team) = i / 7;
        word(rdram, record + player::body_entry) = entry;
        // The number holds one decimal digit in each half of its low byte. From player 10 on the
        // low half passes 9, so 0x1A prints as 1 then 10, which label_of repeats as "110".
        word(rdram, entry + 0xC) = 0x10 + i;
        console.ram().write_string(entry + 0x1C, "P" + std::to_string(i));
        word(rdram, record + player::formation_slot) = i % 7;
        single(rdram, record + player::screen_x) = 40.0f * static_cast<float>(i);
        single(rdram, record + player::screen_y) = 100.0f;
        single(rdram, record + player::screen_depth) = 2.0f;
    }
}

// The labels' font is the menus' small font.
void plant_label_font(main_test::MainConsole& console) {
    menu_test::plant_menu_data(console);
    console.call_on_console_thread(func_80279100, {0x806F2000, 3});
}

// The font is loaded once, when the fixture is built, while ready() can run again for each case of
// a test. It calls arrange() first, so the values plant_labels writes are the ones that stand.
class Labels : public ScriptConsole {
protected:
    Labels() { plant_label_font(console); }
    void ready() {
        arrange();
        plant_labels(console);
    }
    // Hidden labels are included, because only the string is read. Sorting lets a test compare the
    // set of labels without depending on the order they were made in.
    std::vector<std::string> label_texts() {
        std::vector<std::string> strings;
        for (const menu_test::Text& text : menu_test::texts_of(rdram, 0x708))
            strings.push_back(text.string);
        std::sort(strings.begin(), strings.end());
        return strings;
    }
};

// The label a player's number and name print: one digit or two.
std::string label_of(uint32_t number, uint32_t i) {
    // The number is split by halves of a byte, not by tens: 0x13 gives "13" and 0x07 gives "7".
    // For player 3 the whole label is "ffffff00:13 P3".
    const std::string digits =
        number < 0x10 ? std::to_string(number) : std::to_string(number >> 4) + std::to_string(number & 0xF);
    return "ffffff00:" + digits + " P" + std::to_string(i);
}

TEST_F(Labels, SlotsThreeToSixOfBothTeamsBeforeTheSnap) {
    ready();
    // Player 4 gets a number below 0x10 to exercise the one-digit format beside the two-digit
    // labels of the others.
    word(rdram, rosters + 60 * 4 + 0xC) = 0x07;
    byte(rdram, rosters + 60 * 5 + 0x1C) = 0; // no name: no label
    std::vector<menu_test::Text> shown;
    // The labels are read on pass 8, one pass before the play goes live, so the snapshot shows
    // them before the snap. The passes after 9 give the routine time to remove them and end, which
    // the last two checks look for.
    passes(0x80324FE0, {0, 0, 0, 0}, 12, [&](uint32_t pass) {
        if (pass == 8)
            shown = menu_test::texts_of(rdram, 0x708);
        if (pass == 9)
            word(rdram, play_state) = phase_live;
    });
    std::vector<std::string> strings;
    for (const menu_test::Text& text : shown) {
        strings.push_back(text.string);
        EXPECT_TRUE(text.hidden) << text.string << ": hidden until the side shows them";
    }
    std::sort(strings.begin(), strings.end());
    std::vector<std::string> expected;
    // These are the players in slots 3 to 6 of both teams, less player 5, whose name was emptied.
    for (uint32_t i : {3u, 4u, 6u, 10u, 11u, 12u, 13u})
        expected.push_back(label_of(i == 4 ? 0x07 : 0x10 + i, i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(strings, expected);
    EXPECT_TRUE(label_texts().empty()) << "gone at the snap";
    EXPECT_FALSE(running(test_id));
}

TEST_F(Labels, EachSidesInputFlipsItsLabels) {
    struct Case {
        const char* name;
        uint32_t possession;
        uint32_t four_ports;
        uint32_t input;
        bool team0_flips;
        bool team1_flips;
    };
    // The inputs are one bit moved a byte per port: 0x40, 0x4000, 0x400000. With two ports in use,
    // the first follows possession, so 0x4000 reaches whichever team defends; in four-port mode
    // the same press belongs to team 0.
    const Case cases[] = {
        {"team 0's port, team 0 with the ball", 0, 0, 0x40, true, false},
        {"team 1's port, team 0 with the ball", 0, 0, 0x4000, false, true},
        {"team 1 with the ball: port 1 flips the defence", 1, 0, 0x4000, true, false},
        {"team 1 with the ball: port 2 flips the offence", 1, 0, 0x400000, false, true},
        {"four ports: team 0's second port", 0, 1, 0x4000, true, false},
        {"a negative orbit request clears both", 0, 0, 0x40, false, false},
    };
    for (const Case& test : cases) {
        ready();
        word(rdram, offense_team) = test.possession;
        word(rdram, four_player_mode) = test.four_ports;
        // Equal flags occur only in the last case, where neither side may flip, so they serve as
        // its mark. ready() puts this word back to 0 at the start of each case.
        if (test.team0_flips == test.team1_flips)
            word(rdram, 0x803344DC) = static_cast<uint32_t>(-1);
        std::vector<std::pair<bool, bool>> hidden; // team 0's player 3, team 1's player 10
        passes(0x80324FE0, {0, 0, 0, 0}, 9, [&](uint32_t pass) {
            // The word is written on each pass, so the press is withdrawn after pass 7. Two
            // presses in a row are needed to see the labels both appear and vanish again.
            word(rdram, pad_presses) = pass == 6 || pass == 7 ? test.input : 0;
            if (pass < 6)
                return;
            // A label that isn't found leaves its half false, which reads as shown. The checks on
            // hidden[2] want true, so a label missing on pass 8 fails the test.
            std::pair<bool, bool> seen{false, false};
            for (const menu_test::Text& text : menu_test::texts_of(rdram, 0x708)) {
                if (text.string == label_of(0x13, 3))
                    seen.first = text.hidden;
                if (text.string == label_of(0x1A, 10))
                    seen.second = text.hidden;
            }
            hidden.push_back(seen);
        });
        // Pressed on the ticks after passes 6 and 7: shown, then hidden.
        ASSERT_EQ(hidden.size(), 4u) << test.name;
        // Passes count from 1, so entries 0 to 3 are passes 6 to 9. Entry 1 shows the result of
        // the first press and entry 2 that of the second; a side that doesn't flip stays hidden in
        // both.
        EXPECT_EQ(hidden[1].first, !test.team0_flips) << test.name;
        EXPECT_EQ(hidden[2].first, true) << test.name;
        EXPECT_EQ(hidden[1].second, !test.team1_flips) << test.name;
        EXPECT_EQ(hidden[2].second, true) << test.name;
    }
}

TEST_F(Labels, OverlappingLabelsMoveApart) {
    ready();
    // Slot 0 earns no label, so clearing the slots leaves only the two players set below to
    // compete for the place.
    for (uint32_t i = 0; i < 14; ++i)
        at(i, player::formation_slot) = 0;
    // Players 3 and 4 of team 0 stand at one point; 4 is A and moves down.
    for (uint32_t i : {3u, 4u}) {
        at(i, player::formation_slot) = 3;
        real_at(i, player::screen_x) = 100.0f;
        real_at(i, player::screen_y) = 50.0f;
    }
    std::vector<menu_test::Text> shown;
    passes(0x80324FE0, {0, 0, 0, 0}, 7, [&](uint32_t pass) {
        if (pass == 6)
            shown = menu_test::texts_of(rdram, 0x708);
    });
    // Both elements are indexed below, so the test must stop here if there are not exactly two
    // labels.
    ASSERT_EQ(shown.size(), 2u);
    const auto drawn_y = [&](const menu_test::Text& text) { return single(rdram, text.sprite + 0x28); };
    // The sprite's word at +0x90 is a pointer, and the height is the signed 16-bit value at +0x12
    // of what it points to.
    const auto height = [&](const menu_test::Text& text) {
        return static_cast<float>(
            static_cast<int16_t>(dideve::memory::half(rdram, word(rdram, text.sprite + 0x90) + 0x12)));
    };
    // The labels are told apart by their text, since their order in the list isn't relied on.
    const menu_test::Text& three = shown[0].string == label_of(0x13, 3) ? shown[0] : shown[1];
    const menu_test::Text& four = shown[0].string == label_of(0x13, 3) ? shown[1] : shown[0];
    // (6 + 50) * -1.5 + 384 = 300 for the side with the ball.
    EXPECT_EQ(drawn_y(three), 300.0f);
    // The lower label clears the upper one's height and leaves a gap of 2; a height of 10 would
    // put it at 312.
    EXPECT_EQ(drawn_y(four), 300.0f + height(four) + 2.0f);
}

TEST_F(Labels, APlayerFarOffTheScreenSaturatesHisLabelsPlace) {
    struct Case {
        float screen_x;
        float drawn_x;
    };
    // The place goes through a signed 32-bit integer, which cuts toward zero: -12.7 gives -12,
    // where rounding down would give -13. Values out of range stop at its limits, and 2147483647
    // becomes 2147483648 once it is a float again. NaN gives 0.
    const Case cases[] = {
        {12.7f, 12.0f},
        {-12.7f, -12.0f},
        {1.0e12f, 2147483648.0f},
        {-1.0e12f, -2147483648.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& test : cases) {
        ready();
        for (uint32_t i = 0; i < 14; ++i)
            at(i, player::formation_slot) = i == 3 ? 3 : 0;
        real_at(3, player::screen_x) = test.screen_x;
        // No case expects -1, so a run in which the label never appears fails instead of passing
        // by chance.
        float drawn = -1.0f;
        passes(0x80324FE0, {0, 0, 0, 0}, 8, [&](uint32_t pass) {
            const std::vector<menu_test::Text> shown = menu_test::texts_of(rdram, 0x708);
            if (pass == 6 && shown.size() == 1)
                drawn = single(rdram, shown[0].sprite + 0x24);
            // The snap takes the label away before the next case.
            if (pass == 6)
                word(rdram, play_state) = phase_live;
        });
        EXPECT_EQ(drawn, test.drawn_x) << test.screen_x;
    }
}

TEST_F(Labels, TheHolderLabelFollowsTheCarrierForAtMost49Ticks) {
    struct Case {
        const char* name;
        uint32_t phase;
        // Passes count from 1, so 0 never matches in the callback.
        uint32_t loses_at; // the pass the ball changes hands, 0 never
        uint32_t lasted;
    };
    const Case cases[] = {
        {"held all along", phase_live, 0, 49},
        {"lost on the tenth pass", phase_live, 10, 10},
        {"not a live play", phase_over, 0, 0},
    };
    for (const Case& test : cases) {
        ready();
        word(rdram, play_state) = test.phase;
        give_ball(3);
        uint32_t lasted = 0;
        std::string text;
        // The routine takes the carrier's record as its argument. Sixty passes are more than the
        // 49 a label may last, so the count shows the routine's own limit and not the end of the
        // run.
        passes(0x803256B4, {record(3), 0, 0, 0}, 60, [&](uint32_t pass) {
            if (pass == test.loses_at)
                give_ball(4);
            const std::vector<menu_test::Text> shown = menu_test::texts_of(rdram, 0x708);
            // The ball is handed over before this count, but the label of that pass has already
            // been made. Losing the ball on pass 10 therefore still counts ten passes, and the
            // label is gone by pass 11.
            lasted += shown.empty() ? 0 : 1;
            if (pass == 1 && !shown.empty())
                text = shown[0].string;
        });
        EXPECT_EQ(lasted, test.lasted) << test.name;
        EXPECT_FALSE(running(test_id)) << test.name;
        if (test.lasted != 0) {
            EXPECT_EQ(text, label_of(0x13, 3)) << test.name;
        }
    }
}

TEST_F(Labels, AKickoffOrNoMatchMakesNone) {
    // The first run is a kickoff in a match being played; the second is a scrimmage play with
    // game_phase at 0. Each differs from the ready() state in one word, so that word alone must
    // stop the labels.
    for (uint32_t kickoff : {1u, 0u}) {
        ready();
        if (kickoff)
            word(rdram, play_kind) = kind_kickoff;
        else
            word(rdram, game_phase) = 0;
        // The highest count over the passes is kept, so a label that came and went would be
        // noticed too.
        size_t most = 0;
        passes(0x80324FE0, {0, 0, 0, 0}, 8, [&](uint32_t) { most = std::max(most, label_texts().size()); });
        EXPECT_EQ(most, 0u);
        EXPECT_FALSE(running(test_id));
    }
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(LabelsResume, TheFormationLabelsResumeWhileTheyFollow) {
    // The font is loaded before the labels' data, in the order the Labels fixture uses.
    // plant_labels leaves the play at phase_set_up, and no input is given, so the labels stay up
    // while the players drift.
    const main_test::Scenario scenario{[](main_test::MainConsole& console) {
                                           plant_label_font(console);
                                           plant_labels(console);
                                           // The players drift on the screen, so the labels move each tick.
                                           for (uint32_t i = 0; i < 14; ++i)
                                               single(console.rdram(), player_at(i) + player::vel_x) = 200.0f;
                                       },
                                       {{0x80324FE0, 0x806EB000}},
                                       no_input,
                                       nullptr,
                                       {play_state, phase_set_up}};
    main_test::expect_resumed_run(scenario, 9, 12, 30, {ovl_a::section()});
}

} // namespace
