// The tournament hub headless with scripted input: the seeded bracket and
// its ready-games list for four and three entrants, the item cursor, the
// rename and reseat items with their slot selector and picker, the
// reshuffle, and the start; a snapshot while the picker waits resumes.
#include "resumed_runs.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"

#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_c/functions.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace tournament_test;
using dideve::memory::word;

constexpr uint32_t item_cursor_image = 0x0A0003D2;
constexpr uint32_t waiting_image = 0x0A000104;
constexpr uint32_t seated_image = 0x0A000105;

// A reset tournament of `count` entrants with its bracket, as the set-up
// leaves it before the hub.
void prepare(main_test::MainConsole& console, uint16_t count) {
    console.call(ovl_c_func_802F2490);
    console.ram().write_half(record + 6, count);
    console.call(ovl_c_func_802F263C, {node_base, count});
}

class Hub : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        plant_screen_data(console);
    }
    uint32_t hub(uint16_t count, const Script& script, uint32_t look_at = 0) {
        prepare(console, count);
        each_tick = [&](uint32_t tick) {
            const auto [held, pressed] = script.at(tick);
            hold(held);
            word(rdram(), main_segment::player_presses) = pressed;
            if (tick == look_at) {
                listed = strings_of(0x1044);
                images.clear();
                for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0x6801))
                    images.push_back(sprite.image);
                for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0x6802))
                    if (sprite.image == item_cursor_image)
                        cursor_y = sprite.y;
            }
        };
        return run_call(ovl_c_func_802F1188, {port}, {}, script.end() + 600);
    }
    std::vector<std::string> listed;
    std::vector<uint32_t> images;
    float cursor_y = 0.0f;
};

// Four entrants: the semi-finals (nodes 1 and 2) are ready, their sides the
// leaves 3..6 with the entrants 3, 2, 1, 0 the seeding row gives them.
// Three: node 1's game, then the final, whose first side waits for it.
TEST_F(Hub, TheListShowsTheSeededGamesReadyToPlay) {
    struct Case {
        uint16_t count;
        std::vector<std::string> listed;
        std::vector<uint32_t> images;
    };
    const Case cases[] = {
        {4, {"P4", "P3", "P2", "P1"}, {seated_image, seated_image, seated_image, seated_image}},
        {3, {"P2", "P1", "?", "P3"}, {seated_image, seated_image, waiting_image, seated_image}},
        {2, {"P2", "P1"}, {seated_image, seated_image}},
    };
    for (const Case& test : cases) {
        Script script;
        script(Input::button, back);
        EXPECT_EQ(hub(test.count, script, 5), 0u) << test.count;
        EXPECT_EQ(listed, test.listed) << test.count;
        EXPECT_EQ(images, test.images) << test.count;
        EXPECT_EQ(occupants(console.ram()), seeding_row(test.count)) << test.count;
        EXPECT_TRUE(strings_of(0x1044).empty() && strings_of(0x1045).empty()) << "the hub clears its texts";
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x6801).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x6802).empty());
    }
}

TEST_F(Hub, TheItemCursorStopsAtTheEndsAndIgnoresDiagonals) {
    struct Case {
        const char* what;
        std::vector<uint32_t> directions;
        uint32_t item;
    };
    const Case cases[] = {
        {"up on the first item", {up}, 0},
        {"down three times and on", {down, down, down, down}, 3},
        {"a diagonal", {down | right}, 0},
        {"down then up", {down, down, up}, 1},
    };
    for (const Case& test : cases) {
        Script script;
        for (uint32_t d : test.directions)
            script(Input::direction, d);
        const uint32_t look_at = script.end();
        script(Input::button, back);
        hub(4, script, look_at);
        EXPECT_EQ(cursor_y, item_y(test.item)) << test.what;
    }
}

TEST_F(Hub, StartLeavesTheSeededBracketAndReturnsOne) {
    Script script;
    script(Input::direction, down, 3)(Input::button, confirm);
    EXPECT_EQ(hub(8, script), 1u);
    EXPECT_EQ(occupants(console.ram()), seeding_row(8));
}

TEST_F(Hub, RenameWritesTheSixCharactersOfThePointedEntrant) {
    struct Case {
        const char* what;
        Script script;
        std::vector<std::string> names; // entrants 0..3
    };
    Script renamed;
    renamed(Input::button, confirm)                      // rename
        (Input::direction, down)(Input::button, confirm) // game 0, side 1: entrant 2
        (Input::button, confirm, 6)                      // "AAAAAA"
        (Input::button, back)(Input::button, back);      // leave the selector and the hub
    Script kept;
    kept(Input::button, confirm)(Input::direction, down, 2)(Input::button, confirm) // game 1, side 0: entrant 1
        (Input::button, confirm)(Input::button, back)                               // back out of the name
        (Input::button, back)(Input::button, back);
    Script walked;
    walked(Input::button, confirm)(Input::direction, down, 5)(Input::direction, up) // stops on the last side, up
        (Input::button, confirm)(Input::button, confirm, 6)(Input::button, back)(Input::button, back);
    const Case cases[] = {
        {"side 1 of the first game", renamed, {"P1", "P2", "AAAAAA", "P4"}},
        {"back out of the name entry", kept, {"P1", "P2", "P3", "P4"}},
        {"down stops at the last side, up goes to its first", walked, {"P1", "AAAAAA", "P3", "P4"}},
    };
    for (const Case& test : cases) {
        hub(4, test.script);
        std::vector<std::string> names;
        for (uint32_t i = 0; i < 4; ++i)
            names.push_back(console.ram().read_string(participant(i)));
        EXPECT_EQ(names, test.names) << test.what;
    }
}

// The long default name keeps its bytes beyond the sixth.
TEST_F(Hub, RenameLeavesTheDefaultNamesBytesBeyondTheSixth) {
    console.ram().write_string(0x802F4B30, "ENTRY-%d");
    Script script;
    script(Input::button, confirm)(Input::button, confirm)(Input::button, confirm, 6)(Input::button,
                                                                                      back)(Input::button, back);
    hub(4, script);
    EXPECT_EQ(console.ram().read_string(participant(3)), "AAAAAA4");
}

TEST_F(Hub, ReseatTradesTheSlotsOfTwoEntrants) {
    struct Case {
        const char* what;
        Script script;
        std::vector<std::pair<uint32_t, int8_t>> changed; // node, entrant
    };
    auto reseat = [](std::vector<uint32_t> to_slot, std::vector<uint32_t> picks, uint32_t button = confirm) {
        Script script;
        script(Input::direction, down)(Input::button, confirm);
        for (uint32_t d : to_slot)
            script(Input::direction, d);
        script(Input::button, confirm);
        for (uint32_t d : picks)
            script(Input::direction, d);
        script(Input::button, button)(Input::button, back)(Input::button, back);
        return script;
    };
    const Case cases[] = {
        {"down from the last entrant wraps to entrant 0", reseat({}, {down}), {{3, 0}, {6, 3}}},
        {"up from entrant 0 wraps to the last", reseat({down, down, down}, {up}), {{6, 3}, {3, 0}}},
        {"up then down comes back: nothing changes", reseat({}, {up, down}), {}},
        {"a full cycle comes back: nothing changes", reseat({}, {down, down, down, down}), {}},
        {"back from the picker changes nothing", reseat({}, {up}, back), {}},
        {"up twice from entrant 2", reseat({down}, {up, up}), {{4, 0}, {6, 2}}},
    };
    for (const Case& test : cases) {
        hub(4, test.script);
        std::array<int8_t, 15> expected = seeding_row(4);
        for (const auto& [node, entrant] : test.changed)
            expected[node] = entrant;
        EXPECT_EQ(occupants(console.ram()), expected) << test.what;
    }
}

// The final's first side waits for node 1's winner: the picker on it
// offers no entrant and changes nothing, whatever is pressed.
TEST_F(Hub, TheReseatPickerLeavesAnUndecidedSlotAlone) {
    prepare(console, 3);
    console.call(ovl_c_func_802F25FC, {record});
    console.call(func_8026120C, {1});
    const std::array<int8_t, 15> before = occupants(console.ram());
    Script script;
    script(Input::direction, down)(Input::button, confirm);
    each_tick = [&](uint32_t tick) { word(rdram(), main_segment::player_presses) = script.at(tick).second; };
    run_call(ovl_c_func_802F1618, {port, 1, 0, record}, {}, script.end() + 100);
    EXPECT_EQ(occupants(console.ram()), before);
}

TEST_F(Hub, ReshuffleWithTwoEntrantsOnlyRedrawsTheList) {
    Script script;
    script(Input::direction, down, 2)(Input::button, confirm);
    const uint32_t look_at = script.end();
    script(Input::button, back);
    hub(2, script, look_at);
    EXPECT_EQ(occupants(console.ram()), seeding_row(2));
    EXPECT_EQ(listed, (std::vector<std::string>{"P2", "P1"}));
}

// The hub called by a process; reseat, the first slot (node 3, entrant 3),
// and down to entrant 0, shown in the slot while the picker waits.
const main_test::Scenario picker_scenario{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::tournament);
        plant_screen_data(console);
        prepare(console, 4);
        console.ram().write_words(arguments, std::vector<uint32_t>{0x802F1188, port, 0, 0, 0, 0});
    },
    {{0, arguments}},
    [](uint32_t pass) {
        static const Script script = [] {
            Script s;
            s(Input::direction, down)(Input::button, confirm)(Input::button, confirm)(Input::direction, down);
            return s;
        }();
        return script.at(pass);
    },
    nullptr,
    // Node 2's children 5 and 6 and no wins, and node 3's entrant: 0.
    {0x802B89F8, 0x05060000},
};

TEST(HubResume, ASnapshotWhileThePickerWaitsResumes) {
    for (uint32_t snapshot : {30u, 70u, 120u})
        main_test::expect_resumed_run(picker_scenario, snapshot, snapshot + 4, 200, {});
}

} // namespace
