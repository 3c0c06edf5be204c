// The play editor's name and PIN entries headless on the process manager
// with a scripted press each tick on crafted grids: the name ended early
// with blanks in its text, the end cell before any character, delete at the
// first place, the grid's edges, the PIN ended by its fourth digit with the
// value of its digits and a direction in the same tick still moving the
// highlight, backing out with the line typed so far; and a
// snapshot while the name entry waits resumes into the same entry.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using Bytes = std::vector<uint8_t>;
using dideve::memory::word;

constexpr uint32_t port = 1;

// Presses: a direction code, or a button code shifted to the buttons' bits.
constexpr uint8_t up = 1;
constexpr uint8_t down = 2;
constexpr uint8_t left = 4;
constexpr uint8_t right = 8;
constexpr uint8_t type = 1 << 4;
constexpr uint8_t back = 2 << 4;

void plant_entries(main_test::MainConsole& console) {
    console.load_overlay(main_test::Overlay::front_end);
    play_editor_test::plant_user_entries(console, port);
}

class UserEntry : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        plant_entries(console);
    }

    // Runs an entry with one press a tick from `presses`; the line shown
    // when the last press has been read is noted.
    void enter(dideve_func_t* entry, const Bytes& presses) {
        word(rdram(), ovl_b::sign_in_cancelled) = 0;
        word(rdram(), main_segment::player_presses) = 0;
        each_tick = [&](uint32_t tick) {
            const uint8_t press = tick <= presses.size() ? presses[tick - 1] : 0;
            word(rdram(), main_segment::player_presses) = static_cast<uint32_t>(press) << (8 * port);
        };
        run_call(entry, {});
    }

    std::string bytes_at(uint32_t address, uint32_t size) {
        const Bytes bytes = console.ram().read_bytes(address, size);
        return std::string(bytes.begin(), bytes.end());
    }
};

Bytes repeated(uint8_t press, size_t count) { return Bytes(count, press); }
Bytes then(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(UserEntry, TheNameFollowsTheGridsRules) {
    struct Case {
        const char* name;
        Bytes presses;
        std::string entry; // six bytes, zeros after the end
        std::string text;
        bool cancelled;
    };
    const Bytes to_end = then(repeated(down, 7), repeated(right, 3)); // from cell 0 to 31
    const Case cases[] = {
        {"three characters then end", then({type, right, type, right, type}, then(repeated(down, 7), {right, type})),
         std::string("ABC\0\0\0", 6), "ABC   ", false},
        {"end before any character does nothing",
         then(then(to_end, {type}), then(then(repeated(left, 5), {type}), then(repeated(right, 5), {type}))),
         std::string("0\0\0\0\0\0", 6), "0     ", false},
        {"delete at the first place shows a dash there", then(repeated(down, 7), {right, right, type, back}), "------",
         "------", true},
        {"left on cell 4 goes to the row above's end", {down, left, type, back}, "DD----", "DD----", true},
        {"right on the last cell stays", then(to_end, {right, right, type, left, back}), "<-----", "<-----", true},
        {"diagonals move sideways, 3 and 7 not at all",
         {down, 5, 3, 7, type, 10, type, back},
         "DEE---",
         "DEE---",
         true},
        {"six characters end the name", repeated(type, 6), "AAAAAA", "AAAAAA", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        console.ram().write_bytes(ovl_b::user_name_entry, Bytes(6, 0xEE));
        console.ram().write_bytes(ovl_b::user_name_text, Bytes(6, 0xEE));
        enter(ovl_b_func_80304840, test.presses);
        EXPECT_EQ(bytes_at(ovl_b::user_name_entry, 6), test.entry);
        EXPECT_EQ(bytes_at(ovl_b::user_name_text, 6), test.text);
        EXPECT_EQ(word(rdram(), ovl_b::sign_in_cancelled), test.cancelled ? 1u : 0u);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC05).empty());
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1040).empty());
    }
}

TEST_F(UserEntry, ThePinEndsOnItsFourthDigitAndKeepsWhatWasTypedOnBack) {
    struct Case {
        const char* name;
        Bytes presses;
        std::string entry;
        uint32_t number;
        bool cancelled;
    };
    const Case cases[] = {
        {"a leading zero", then(repeated(down, 3), {type, up, up, up, type, right, type, right, type}), "0123", 123,
         false},
        {"back after two digits", {type, right, type, back}, "122-", 122, true},
        {"delete steps back",
         {type, right, type, left, left, up, down, down, down, right, right, type, type, back},
         "1---",
         1,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        enter(ovl_b_func_80304D20, test.presses);
        EXPECT_EQ(bytes_at(ovl_b::user_pin_entry, 4), test.entry);
        EXPECT_EQ(word(rdram(), ovl_b::user_pin_number), test.number);
        EXPECT_EQ(word(rdram(), ovl_b::sign_in_cancelled), test.cancelled ? 1u : 0u);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC05).empty());
    }
}

// A direction pressed in the tick of the PIN's fourth digit still moves the
// highlight, as a direction alone moves it, and the PIN keeps its four
// digits.
TEST_F(UserEntry, ADirectionWithTheFourthDigitMovesTheHighlight) {
    const auto last_highlight = [&](const Bytes& presses) {
        uint32_t shown = 0;
        word(rdram(), ovl_b::sign_in_cancelled) = 0;
        word(rdram(), main_segment::player_presses) = 0;
        each_tick = [&](uint32_t tick) {
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0xC05))
                if (sprite.z > 4.35f && sprite.z < 4.45f)
                    shown = sprite.image;
            const uint8_t press = tick <= presses.size() ? presses[tick - 1] : 0;
            word(rdram(), main_segment::player_presses) = static_cast<uint32_t>(press) << (8 * port);
        };
        run_call(ovl_b_func_80304D20, {});
        return shown;
    };
    const uint32_t on_cell_0 = last_highlight({back});
    const uint32_t on_cell_1 = last_highlight({right, back});
    ASSERT_NE(on_cell_0, on_cell_1);
    EXPECT_EQ(last_highlight({type, type, type, static_cast<uint8_t>(type | right)}), on_cell_1);
    EXPECT_EQ(word(rdram(), ovl_b::sign_in_cancelled), 0u);
    EXPECT_EQ(bytes_at(ovl_b::user_pin_entry, 4), "1111");
    EXPECT_EQ(word(rdram(), ovl_b::user_pin_number), 1111u);
}

// The line being typed shows under the grid as the entry goes.
TEST_F(UserEntry, TheLineShowsTheCharacterUnderTheHighlight) {
    std::vector<std::string> lines;
    const Bytes presses{type, right, right, back};
    word(rdram(), main_segment::player_presses) = 0;
    each_tick = [&](uint32_t tick) {
        const auto texts = strings_of(0x1040);
        if (!texts.empty() && (lines.empty() || lines.back() != texts.front()))
            lines.push_back(texts.front());
        const uint8_t press = tick <= presses.size() ? presses[tick - 1] : 0;
        word(rdram(), main_segment::player_presses) = static_cast<uint32_t>(press) << (8 * port);
    };
    run_call(ovl_b_func_80304840, {});
    EXPECT_EQ(lines, (std::vector<std::string>{"A-----", "AA----", "AB----", "AC----"}));
}

constexpr uint32_t routine_block = 0x806E0400;

const main_test::Scenario waiting_name{
    [](main_test::MainConsole& console) {
        plant_entries(console);
        console.ram().write_words(routine_block, std::vector<uint32_t>{0x80304840, 0, 0, 0, 0, 0});
    },
    {{0, routine_block}},
    [](uint32_t pass) {
        const uint32_t press = pass == 30 ? type : pass == 34 ? right : pass == 38 ? type : pass == 42 ? back : 0;
        return std::pair<uint32_t, uint32_t>{0, press << (8 * port)};
    },
    {},
    {ovl_b::user_name_entry, 0x4142422D}, // "ABB-"
};

TEST(UserEntryResume, ResumesWhileTheNameEntryWaits) { main_test::expect_resumed_run(waiting_name, 20, 24, 60); }

} // namespace
