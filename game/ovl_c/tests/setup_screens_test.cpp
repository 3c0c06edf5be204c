// The set-up's screens one by one with scripted input: the name entry's
// typing, deleting, ending and edges, the entrant count's moves and the
// series option's flips.
#include "screen_data.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_c/functions.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tournament_test;
using dideve::memory::word;

constexpr uint32_t destination = 0x806EA000;

class SetUpScreens : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        plant_screen_data(console);
    }
    // Runs a screen with the script's input; `watch` sees every tick.
    uint32_t screen(dideve_func_t* function, const Script& script, std::function<void(uint32_t)> watch = nullptr) {
        // The callback borrows script and watch by reference, so it is good only while this call
        // runs. The input is written before watch is called, so watch sees the tick with its input
        // already in place.
        each_tick = [&](uint32_t tick) {
            const auto [held, pressed] = script.at(tick);
            hold(held);
            word(rdram(), main_segment::player_presses) = pressed;
            if (watch)
                watch(tick);
        };
        // The extra 400 leaves the screen time to finish after the script's last event.
        return run_call(function, {port, destination}, {}, script.end() + 400);
    }
    // Returns exactly size bytes, with no search for a terminator, so padding spaces and the byte
    // after a name can be compared too.
    std::string written(uint32_t size) {
        const std::vector<uint8_t> bytes = console.ram().read_bytes(destination, size);
        return {bytes.begin(), bytes.end()};
    }
};

// The grid has four columns and eight rows, so down adds 4 to the cell and right adds 1. Repeated
// held events each move the cursor because the script lets go between them.
TEST_F(SetUpScreens, TheNameEntryTypesDeletesAndEnds) {
    struct Case {
        const char* what;
        Script script;
        uint32_t result;
        std::string name; // the destination's first seven bytes
    };
    Script six;
    // The cursor opens on cell 0, so six confirms type six times A; the sixth ends the entry
    // without a visit to the end cell.
    six(Input::button, confirm, 6);
    Script deleted;
    // From B in cell 1, seven rows down is cell 29, one right is delete at 30, and one more is end
    // at 31.
    deleted(Input::button, confirm)(Input::held, right)(Input::button, confirm) // A, B
        (Input::held, down, 7)(Input::held, right)(Input::button, confirm)      // delete at cell 30
        (Input::held, right)(Input::button, confirm);                           // end
    Script end_at_once;
    // Cell 28 plus 3 is the end cell, which is ignored while the name is empty. The cursor stays
    // there, so seven up and two left lead to cell 1, B.
    end_at_once(Input::held, down, 7)(Input::held, right, 3)(Input::button, confirm) // end, nothing typed
        (Input::held, up, 7)(Input::held, left, 2)(Input::button, confirm)           // B
        (Input::held, down, 7)(Input::held, right, 2)(Input::button, confirm);       // end
    Script backed_out;
    backed_out(Input::button, confirm)(Input::held, right)(Input::button, back);
    Script edges;
    // Nine steps down from cell 0 stop after seven, at cell 28, which holds '2'. Five steps right
    // stop after three, at cell 31.
    edges(Input::held, left)(Input::held, up)(Input::button, confirm)      // stays on A
        (Input::held, down, 9)(Input::button, confirm)                     // stops in the last row: '2'
        (Input::held, right, 5)(Input::held, down)(Input::button, confirm) // stops on the end cell
        ;
    const Case cases[] = {
        {"six characters end the entry at once, without spaces", six, 1, "AAAAAAZ"},
        {"delete takes back the last character", deleted, 1, "A     Z"},
        {"end before any character does nothing", end_at_once, 1, "B     Z"},
        {"back leaves the destination as it was", backed_out, 0, "xxxxxxZ"},
        {"the cursor stops at the grid's edges", edges, 1, "A2    Z"},
    };
    for (const Case& test : cases) {
        // The Z is a guard behind the six characters of a name: it must survive in every case, and
        // the x's show whether anything was stored. Writing it anew keeps one case's name out of
        // the next.
        console.ram().write_string(destination, "xxxxxxZ");
        EXPECT_EQ(screen(ovl_c_func_802F0498, test.script), test.result) << test.what;
        EXPECT_EQ(written(7), test.name) << test.what;
        EXPECT_TRUE(strings_of(0x1040).empty()) << test.what;
    }
}

TEST_F(SetUpScreens, DeleteAtTheFirstPlaceMarksItAndKeepsTheLengthAtNothing) {
    Script script;
    script(Input::held, down, 7)(Input::held, right, 2)(Input::button, confirm); // delete at length 0
    // Taken before back is added, so it is the very tick of that press: the delete falls on tick
    // 46 and the look on tick 86.
    const uint32_t look_at = script.end();
    script(Input::button, back);
    std::vector<std::string> shown;
    screen(ovl_c_func_802F0498, script, [&](uint32_t tick) {
        if (tick == look_at)
            shown = strings_of(0x1040);
    });
    // The hyphen marks the first place and the five dots are the places still empty.
    EXPECT_EQ(shown, std::vector<std::string>{"-....."});
}

// A direction held down moves the cursor once; it moves again only after
// the held field has changed.
TEST_F(SetUpScreens, AHeldDirectionMovesTheNameCursorOnce) {
    std::vector<std::string> shown;
    each_tick = [&](uint32_t tick) {
        // Script events last one tick, so a long hold is written by hand. Right stays down from
        // tick 3 to 29, and the strings are read on the last of these ticks.
        hold(tick >= 3 && tick < 30 ? right << (8 * port) : 0);
        word(rdram(), main_segment::player_presses) = tick == 40 ? (back << 4) << (8 * port) : 0;
        if (tick == 29)
            shown = strings_of(0x1040);
    };
    run_call(ovl_c_func_802F0498, {port, destination}, {}, 400);
    EXPECT_EQ(shown, std::vector<std::string>{"B....."});
}

// The counts stand three to a row from two: 2 3 4, 5 6 7, 8. Down from 6 would need a 9, so it
// stays on 6, and down, right, up goes 2, 5, 6, 3.
TEST_F(SetUpScreens, TheCountMovesInItsGridAndConfirmStoresIt) {
    struct Case {
        const char* what;
        Script script;
        uint32_t result;
        uint16_t count;
    };
    auto moves = [](std::vector<uint32_t> directions, uint32_t button = confirm) {
        Script script;
        for (uint32_t d : directions)
            script(Input::direction, d);
        script(Input::button, button);
        return script;
    };
    const Case cases[] = {
        {"it opens on two", moves({}), 1, 2},
        {"right runs up to eight and stops", moves({right, right, right, right, right, right, right, right}), 1, 8},
        {"down moves by three", moves({down, down}), 1, 8},
        {"down from the last row does nothing", moves({right, right, right, right, down}), 1, 6},
        {"up from the first row does nothing, left stops at two", moves({up, left, left}), 1, 2},
        {"up moves back by three", moves({down, right, up}), 1, 3},
        {"left diagonals step left", moves({right, right, up | left}), 1, 3},
        {"back stores nothing", moves({right}, back), 0, 0x7777},
    };
    for (const Case& test : cases) {
        // No case expects confirm to store 0x7777, so finding it afterwards means that nothing was
        // written.
        console.ram().write_half(destination, 0x7777);
        EXPECT_EQ(screen(ovl_c_func_802F09B8, test.script), test.result) << test.what;
        EXPECT_EQ(console.ram().read_half(destination), test.count) << test.what;
        EXPECT_TRUE(strings_of(0x1041).empty()) << test.what;
    }
}

TEST_F(SetUpScreens, TheSeriesOptionOpensOnSingleGamesAndFlipsWithLeftOrRight) {
    struct Case {
        const char* what;
        std::vector<uint32_t> directions;
        uint32_t button;
        uint32_t result;
        uint8_t flag;
    };
    // A diagonal counts as one flip through its left or right bit, so the two diagonals go from 0
    // to 1 and back to 0.
    const Case cases[] = {
        {"confirm at once stores single games", {}, confirm, 1, 0},
        {"right flips to series", {right}, confirm, 1, 1},
        {"a left diagonal flips too, twice flips back", {up | left, down | right}, confirm, 1, 0},
        {"up and down do not flip", {up, down}, confirm, 1, 0},
        {"back stores nothing", {right}, back, 0, 0x55},
    };
    for (const Case& test : cases) {
        // The option stores 0 or 1, so 0x55 can remain only if the screen wrote nothing.
        console.ram().write_byte(destination, 0x55);
        Script script;
        for (uint32_t d : test.directions)
            script(Input::direction, d);
        script(Input::button, test.button);
        EXPECT_EQ(screen(ovl_c_func_802F0F10, script), test.result) << test.what;
        EXPECT_EQ(console.ram().read_byte(destination), test.flag) << test.what;
        EXPECT_TRUE(strings_of(0x1042).empty()) << test.what;
    }
}

} // namespace
