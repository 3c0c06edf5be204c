// The play's name entry headless on the process manager: the cell moves of
// the user port's presses (the grid's edges, both ways at once, the held
// repeat), typing, delete and end across the two lines, the name written
// as characters, the rename question; and a snapshot while it waits
// resumes into the same entry.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t port = 1;
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t select_button = 0x10;

// Cell c types 'A' + c up to 'Z', then digits.
char character(uint32_t cell) { return static_cast<char>(cell < 26 ? 'A' + cell : '0' + (cell - 26)); }

void plant_entry(main_test::MainConsole& console, const std::string& name) {
    uint8_t* rdram = console.rdram();
    for (uint32_t cell = 0; cell < 32; ++cell) {
        byte(rdram, 0x8032F6DC + cell) = static_cast<uint8_t>(character(cell));
        word(rdram, 0x8032F65C + 4 * cell) = picture(cell);
    }
    for (uint32_t i = 0; i < 18; ++i)
        byte(rdram, 0x8033B144 + i) = 0;
    console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    console.ram().write_string(0x806E2000, "RENAME?");
    console.ram().write_words(0x8032FA0C, std::vector<uint32_t>{0x806E2000, 0});
    word(rdram, ovl_b::user_port) = port;
    PlayBuilder play(rdram);
    console.ram().write_string(ovl_b::play_edit_buffer, name);
    word(rdram, ovl_b::play_changed) = 0;
}

// Presses one after another: two ticks apart, and after a select (whose
// flash takes eight) twelve.
class Script {
public:
    Script& operator()(uint32_t pressed, uint32_t times = 1) {
        for (uint32_t i = 0; i < times; ++i) {
            presses[tick] = pressed;
            tick += (pressed & select_button) != 0 ? 12 : 2;
        }
        return *this;
    }
    std::map<uint32_t, uint32_t> presses;
    uint32_t tick = 1;
};

class NameEntry : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
    }
    // Runs the entry; the lines shown at `look_at` are kept.
    void enter(const std::map<uint32_t, uint32_t>& presses, uint32_t look_at = 0, uint32_t held = 0,
               uint32_t hold_from = 0, uint32_t hold_until = 0) {
        word(rdram(), main_segment::player_presses) = 0;
        hold(0);
        each_tick = [=, this](uint32_t tick) {
            press_for_tick(rdram(), presses, tick, port);
            if (tick == hold_from)
                hold(held << (8 * port));
            if (tick == hold_until)
                hold(0);
            if (tick == look_at)
                lines = strings_of(0x1040);
        };
        run_call(ovl_b_func_80304238, {0});
    }
    std::string name_line(uint32_t line) {
        std::string found;
        for (uint32_t i = 0; i < 9 && byte(rdram(), ovl_b::play_edit_buffer + 9 * line + i) != 0; ++i)
            found += static_cast<char>(byte(rdram(), ovl_b::play_edit_buffer + 9 * line + i));
        return found;
    }
    std::vector<std::string> lines;
};

TEST_F(NameEntry, TheCellMovesByTheGridsRules) {
    struct Case {
        const char* name;
        Script script;
        std::string line;
    };
    const Case cases[] = {
        {"up and right on cell 2 go right", Script()(right, 2)(up | right)(select_button), "D-------"},
        {"up and right on cell 6 go up", Script()(down)(right, 2)(up | right)(select_button), "C-------"},
        {"down and left on the last row go left", Script()(down, 7)(down | left)(select_button), "1-------"},
        {"left off the grid stays", Script()(left)(select_button), "A-------"},
        {"right from the row's end goes on to the next row", Script()(right, 4)(select_button), "E-------"},
        {"select with a move off the grid types the cell", Script()(up | select_button), "A-------"},
    };
    for (Case test : cases) {
        plant_entry(console, "new");
        const uint32_t look_at = test.script.tick;
        test.script(select_button, 16); // ends the entry
        enter(test.script.presses, look_at);
        ASSERT_EQ(lines.size(), 2u) << test.name;
        EXPECT_EQ(lines[0], test.line) << test.name;
        EXPECT_EQ(lines[1], "--------") << test.name;
    }
}

TEST_F(NameEntry, AHeldDirectionRepeatsEveryFourthTickFromTheSixteenth) {
    // Pressed and held right for so many ticks: a move on the press and on
    // the hold's ticks 16 and 20.
    const std::pair<uint32_t, std::string> cases[] = {
        {16, "B-------"}, {17, "C-------"}, {20, "C-------"}, {21, "D-------"}, {22, "D-------"}};
    for (const auto& [ticks, line] : cases) {
        plant_entry(console, "new");
        Script script;
        script.presses = {{1, right}, {ticks + 3, select_button}};
        script.tick = ticks + 17;
        script(select_button, 16); // ends the entry
        enter(script.presses, ticks + 16, right, 1, 1 + ticks);
        ASSERT_EQ(lines.size(), 2u) << ticks;
        EXPECT_EQ(lines[0], line) << ticks;
    }
}

TEST_F(NameEntry, TypingDeletingAndEndingFillTheTwoLines) {
    struct Case {
        const char* name;
        Script script;
        std::string line_1, line_2;
    };
    const Case cases[] = {
        // A, B, end; C, end.
        {"two short lines",
         Script()(select_button)(right)(select_button)(down, 7)(right, 2)(select_button)(up, 7)(
             left)(select_button)(down, 7)(right)(select_button),
         "AB", "C"},
        {"eight characters end each line", Script()(select_button, 16), "AAAAAAAA", "AAAAAAAA"},
        // A, A, end; delete at line 1's first place goes back to line 0's
        // place 1, where B replaces the second A; end, end.
        {"delete back onto line 0",
         Script()(select_button, 2)(down, 7)(right, 3)(select_button)(left)(select_button)(up, 7)(
             left)(select_button)(down, 7)(right, 2)(select_button, 2),
         "AB", ""},
    };
    for (const Case& test : cases) {
        plant_entry(console, "new");
        enter(test.script.presses);
        EXPECT_EQ(name_line(0), test.line_1) << test.name;
        EXPECT_EQ(name_line(1), test.line_2) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), 1u) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::edit_view_flag), 0u) << test.name;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC05).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1040).empty()) << test.name;
    }
}

TEST_F(NameEntry, OnlyANewPlayEntersWithoutTheQuestion) {
    // Declined: the name and the play stay as they were.
    plant_entry(console, "OLD");
    enter({{1, select_button}});
    EXPECT_EQ(name_line(0), "OLD");
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC05).empty());
    // One of the three letters of "new" in its place is enough.
    for (const char* name : {"nXX", "XeX", "XXw"}) {
        plant_entry(console, name);
        enter(Script()(select_button, 16).presses);
        EXPECT_EQ(name_line(0), "AAAAAAAA") << name;
    }
}

// A snapshot while the entry waits, between typed characters, resumes into
// the same run.
const main_test::Scenario waiting_entry{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_entry(console, "new");
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x80304238, 0, 0, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        const uint32_t pressed = pass == 6 ? select_button : pass == 24 ? right : pass == 30 ? select_button : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {ovl_b::edit_view_flag, 1},
};

TEST(NameEntryResume, ResumesWhileTheEntryWaits) { main_test::expect_resumed_run(waiting_entry, 20, 26, 50); }

} // namespace
