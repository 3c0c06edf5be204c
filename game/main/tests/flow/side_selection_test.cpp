// Side selection headless on the process manager with scripted ports: the
// moves into the team columns, full columns, the confirm of a player on a
// team, league mode, a cancel during a match and a player joining a match.
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"

#include <boot/names.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using Words = std::array<uint32_t, 4>;

// Indexed by port: 0 is the left column, 1 the centre and 2 the right one. {2, 2, 0, 1} thus puts
// ports 0 and 1 on the right team and port 2 on the left, with port 3 in the centre.
constexpr uint32_t sides = 0x802942B0;
// Indexed by player slot, not by port: the word holds the port that took the slot, or free_slot.
// Slots 0 and 1 are the left team's, 2 and 3 the right team's.
constexpr uint32_t slots = 0x802942A0;
// Bit n stands for slot n, so slots 0, 2 and 3 taken give 0b1101.
constexpr uint32_t slot_mask = 0x8029429C;
constexpr uint32_t result = 0x802942C0;
constexpr uint32_t first_human_slots = 0x80283C68;
constexpr uint32_t buffers = 0x806E9000;
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t confirm = 0x8000;
constexpr uint32_t cancel = 0x4000;
constexpr uint32_t free_slot = 0xFFFFFFFF;

// What a port holds from one script entry until the next. Nothing is released by itself, so a
// short push needs a second entry with {0, 0}.
struct Input {
    uint32_t direction;
    uint32_t buttons;
};

class SideSelection : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        velmor_test::ConsoleView& ram = console.ram();
        // The x of the three columns, left, centre and right; the tests tell an icon's column by
        // comparing with these numbers.
        single(rdram(), 0x80294290) = 128.0f;
        single(rdram(), 0x80294294) = 256.0f;
        single(rdram(), 0x80294298) = 384.0f;
        single(rdram(), 0x802942C4) = 250.0f;
        single(rdram(), 0x802942C8) = 180.0f;
        for (uint32_t port = 0; port < 4; ++port) {
            // A different picture for each port is what lets icons_of find a port's icon among
            // sprites that share one tag.
            word(rdram(), 0x80294280 + 4 * port) = picture(1 + port);
            byte(rdram(), boot::port_flags + port) = port < 3 ? 1 : 0; // no controller in port 3
            // The table starts as the identity, so a changed order at the end must come from the
            // screen.
            word(rdram(), boot::port_players + 4 * port) = port;
            word(rdram(), main_segment::slot_status + 4 * port) = buffers + 60 * port;
            word(rdram(), main_segment::port_selections + 4 * port) = 10 + port;
            ram.write_string(main_segment::port_player_records + 60 * port,
                             std::string("PLAYR") + char('0' + port) + "0000");
        }
        // In the format the percent sign ends the hex escape, so \x1b stays a single byte before
        // the number.
        const std::pair<uint32_t, const char*> strings[] = {
            {0x802AC700, "LEFT 1"},  {0x802AC714, "LEFT 2"}, {0x802AC728, "RIGHT 1"},
            {0x802AC73C, "RIGHT 2"}, {0x802AC750, "SIDES"},  {0x802AC76C, "\x1b%dc\x1b%dc%s"},
            {0x802AC778, "BACK"},    {0x802AC784, "OK"},     {0x802AC78C, "SIDE"},
        };
        for (auto [address, text] : strings)
            ram.write_string(address, text);
        // The tests of a running match set 2 here after this set-up.
        word(rdram(), main_segment::game_phase) = 1;
    }

    // Each port's input from the listed ticks on.
    uint32_t play(std::map<uint32_t, std::map<uint32_t, Input>> inputs, std::function<void(uint32_t)> observe = nullptr,
                  dideve_func_t* screen = func_80265150) {
        // The script and the observer are captured by value because each_tick stays set after play
        // has returned, when the parameters are gone.
        each_tick = [this, inputs, observe](uint32_t tick) {
            for (const auto& [port, script] : inputs) {
                // upper_bound finds the first entry later than this tick, so the one before it is
                // in force. With entries at 10 and 11, tick 9 gives no input, tick 10 the first
                // entry and tick 11 or later the second.
                auto at = script.upper_bound(tick);
                const Input input = at == script.begin() ? Input{0, 0} : std::prev(at)->second;
                set_switches(port, input.direction, 0);
                word(rdram(), boot::last_buttons + 4 * port) = input.buttons;
            }
            // The observer runs after this tick's inputs are written.
            if (observe)
                observe(tick);
        };
        // The screen's own return value goes back to the test: 1 after a confirm that counts,
        // 0xFFFFFFFF after a cancel.
        return run_call(screen, {}, {}, 3000);
    }
    Words words(uint32_t address) {
        Words list{};
        for (uint32_t i = 0; i < 4; ++i)
            list[i] = word(rdram(), address + 4 * i);
        return list;
    }
    // Returns an empty list when the port has no icon; the callers use at(0), which then throws
    // instead of reading past the end.
    std::vector<menu_test::Sprite> icons_of(uint32_t port) {
        std::vector<menu_test::Sprite> found;
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0x5F69))
            if (sprite.image == picture(1 + port))
                found.push_back(sprite);
        return found;
    }
};

TEST_F(SideSelection, PlayersTakeFreeSlotsAndAPlayerOnATeamConfirmsForEveryone) {
    // Port 0 right, port 1 right, port 2 right into a full team (stays),
    // confirm in the centre (nothing), then left; port 3 has no controller
    // and pushes right in vain; port 1 confirms.
    std::vector<uint32_t> results_before_confirm;
    float port_2_x = 0.0f;
    menu_test::Sprite port_3_icon{};
    // Ports 0 and 1 fill slots 2 and 3 by tick 14, so port 2's push at tick 20 finds no room. Its
    // confirm at tick 30 comes while it is still in the centre, and its push at tick 40 takes slot
    // 0. Port 1 confirms at tick 60, once the checks in between are done.
    const uint32_t returned =
        play({{0, {{10, {right, 0}}, {11, {0, 0}}}},
              {1, {{14, {right, 0}}, {15, {0, 0}}, {60, {0, confirm}}, {62, {0, 0}}}},
              {2, {{20, {right, 0}}, {21, {0, 0}}, {30, {0, confirm}}, {32, {0, 0}}, {40, {left, 0}}, {41, {0, 0}}}},
              {3, {{20, {right, 0}}, {21, {0, 0}}}}},
             [&](uint32_t tick) {
                 // After the push into the full team and before the push to the left, so the x
                 // shows the result of the refused move alone.
                 if (tick == 25)
                     port_2_x = icons_of(2).at(0).x;
                 // Between port 2's confirm from the centre and port 1's valid one: a result other
                 // than 0 here would mean the first one had counted.
                 if (tick == 50) {
                     results_before_confirm.push_back(word(rdram(), result));
                     port_3_icon = icons_of(3).at(0);
                 }
             });
    EXPECT_EQ(port_2_x, 256.0f) << "a full team leaves the third player in the centre";
    EXPECT_EQ(results_before_confirm, std::vector<uint32_t>{0}) << "a confirm from the centre does not end it";
    EXPECT_EQ(port_3_icon.x, 256.0f);
    EXPECT_EQ(port_3_icon.y, 85.0f) << "265 - 60 x 3";
    EXPECT_EQ(returned, 1u);
    EXPECT_EQ(words(sides), (Words{2, 2, 0, 1}));
    // Port 2 is in slot 0, port 0 in slot 2 and port 1 in slot 3, in the order in which they
    // pushed; slot 1 stays free.
    EXPECT_EQ(words(slots), (Words{2, free_slot, 0, 1}));
    EXPECT_EQ(word(rdram(), slot_mask), 0b1101u);
    EXPECT_EQ(word(rdram(), main_segment::human_slots), 0b1101u);
    EXPECT_EQ(word(rdram(), main_segment::menu_entry_word), 0b1101u);
    // Of the bits 0, 2 and 3 the lowest one of each team remains: 0 for the left and 2 for the
    // right.
    EXPECT_EQ(word(rdram(), first_human_slots), 0b0101u) << "each team's first human slot";
    // Slot 0 is port 2's, slot 3 port 1's: the table is brought in line.
    EXPECT_EQ(words(boot::port_players), (Words{2, 3, 0, 1}));
    // The screen must take its texts and icons away before it returns.
    EXPECT_TRUE(strings_of(0x693).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x5F69).empty());
}

TEST_F(SideSelection, InLeagueModeConfirmWaitsForBothTeamsAndTheTeamsAreNamed) {
    word(rdram(), 0x8028B998) = 1; // league rules
    // The league block: the current game's entries 1 (left) and 2 (right)
    // are team records 4 and 6.
    const uint32_t block = 0x802B8800;
    const uint32_t game = 0x806EA000;
    // This index picks the second pointer of the table below, hence the offset of 4 bytes.
    word(rdram(), 0x8028BF4C) = 1; // the open match chosen
    word(rdram(), 0x802EF6C8 + 4) = game;
    byte(rdram(), game + 2) = 1;
    byte(rdram(), game + 3) = 2;
    // The entries are 5 bytes apart and start with the number of the team record, so entry 1 leads
    // to record 4 and entry 2 to record 6. The records are 60 bytes apart with the name at byte
    // 12.
    byte(rdram(), block + 492 + 5) = 4;
    byte(rdram(), block + 492 + 10) = 6;
    console.ram().write_string(block + 60 * 4 + 12, "OWLS");
    console.ram().write_string(block + 60 * 6 + 12, "BEARS");
    std::vector<std::string> texts;
    // Starts at a value the screen is not expected to give, so a sample that was never taken
    // cannot pass for the 0.
    uint32_t result_after_lone_confirm = 9;
    // Port 0 confirms twice from the same place. Between the two, port 1 joins the left team at
    // tick 30, which is the one difference that lets the second confirm end the screen.
    const uint32_t returned =
        play({{0, {{10, {right, 0}}, {11, {0, 0}}, {20, {0, confirm}}, {22, {0, 0}}, {40, {0, confirm}}, {42, {0, 0}}}},
              {1, {{30, {left, 0}}, {31, {0, 0}}}}},
             [&](uint32_t tick) {
                 if (tick == 5)
                     texts = strings_of(0x693);
                 if (tick == 28)
                     result_after_lone_confirm = word(rdram(), result);
             });
    EXPECT_EQ(result_after_lone_confirm, 0u) << "no one on the left team yet";
    EXPECT_EQ(returned, 1u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "OWLS"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "BEARS"), texts.end());
}

// The two hints' texts, centred on their places as the screen's 10 asks
// of the format, carry their button pictures outside them: after the left
// text and before the right one, 5 points away.
TEST_F(SideSelection, TheHintPicturesStandBesideTheirCentredTexts) {
    // The first code now ends in j, the justification, where the set-up's format has a colour
    // code; without it the texts would not be centred.
    console.ram().write_string(0x802AC76C, "\x1b%dj\x1b%dc%s");
    float left_end = 0, right_start = 0;
    std::vector<float> pictures;
    play({{0, {{10, {0, cancel}}, {14, {0, 0}}}}}, [&](uint32_t tick) {
        // The sample must come before the cancel at tick 10 ends the screen.
        if (tick != 5)
            return;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), 0x693)) {
            // Where the text's justification put the image it is drawn into.
            const float x = single(rdram(), text.sprite + main_segment::sprite::x);
            const auto width =
                static_cast<int16_t>(console.ram().read_half(text.sprite + main_segment::sprite::image_width));
            if (text.string == "BACK")
                left_end = x + width;
            if (text.string == "OK")
                right_start = x;
        }
        // Kept in the order of the sprite list, which the comparison below relies on: the left
        // hint's picture first.
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0x5F69))
            if (sprite.image == 0x0A000444 || sprite.image == 0x0A000445)
                pictures.push_back(sprite.x);
    });
    EXPECT_LT(right_start, 384.0f) << "the right hint is centred on its place";
    // A sprite's x is its left edge, so the right picture's 16 points of width and the gap of 5
    // both come off the text's start: a text at 376 has its picture at 355.
    EXPECT_EQ(pictures, (std::vector<float>{left_end + 5.0f, right_start - 16.0f - 5.0f}));
}

TEST_F(SideSelection, CancellingDuringAMatchRestoresThePreviousTeams) {
    word(rdram(), main_segment::game_phase) = 2;
    console.ram().write_words(sides, std::vector<uint32_t>{0, 2, 1, 1});
    console.ram().write_words(slots, std::vector<uint32_t>{0, free_slot, 1, free_slot});
    word(rdram(), slot_mask) = 0b0101;
    // Differs from the slot mask above, so a copy from one to the other during the cancel would
    // show in the checks at the end.
    word(rdram(), main_segment::human_slots) = 0b0011;
    // Port 2 (not in the match) moves to the right team's second slot, then
    // cancels.
    float port_2_x = 0.0f;
    const uint32_t returned =
        play({{2, {{10, {right, 0}}, {11, {0, 0}}, {30, {0, cancel}}, {34, {0, 0}}}}}, [&](uint32_t tick) {
            if (tick == 20)
                port_2_x = icons_of(2).at(0).x;
        });
    // Proves that the move took place; otherwise the unchanged tables below would say nothing
    // about restoring them.
    EXPECT_EQ(port_2_x, 384.0f);
    EXPECT_EQ(returned, 0xFFFFFFFFu);
    EXPECT_EQ(words(sides), (Words{0, 2, 1, 1}));
    EXPECT_EQ(words(slots), (Words{0, free_slot, 1, free_slot}));
    EXPECT_EQ(word(rdram(), slot_mask), 0b0101u);
    EXPECT_EQ(word(rdram(), main_segment::human_slots), 0b0011u);
}

TEST_F(SideSelection, APlayerJoinsARunningMatchAndTheMatchGoesOn) {
    word(rdram(), main_segment::game_phase) = 2;
    word(rdram(), main_segment::pause_enabled) = 1;
    console.ram().write_words(sides, std::vector<uint32_t>{0, 2, 1, 1});
    console.ram().write_words(slots, std::vector<uint32_t>{0, free_slot, 1, free_slot});
    word(rdram(), slot_mask) = 0b0101;
    word(rdram(), main_segment::human_slots) = 0b0011;
    // Enters by the join function instead of the plain screen. Port 0 already has the left team's
    // slot 0, so port 2 gets slot 1 and the mask becomes 0b0111.
    play({{2, {{10, {left, 0}}, {11, {0, 0}}, {20, {0, confirm}}, {22, {0, 0}}}}}, nullptr, func_8026646C);
    EXPECT_EQ(words(slots), (Words{0, 2, 1, free_slot}));
    EXPECT_EQ(word(rdram(), main_segment::human_slots), 0b0111u);
    EXPECT_EQ(word(rdram(), main_segment::pause_enabled), 1u) << "pausing is back";
    EXPECT_EQ(hooks().calls, (std::vector<std::string>{"match clean-up", "match clean-up 2", "score display 1"}));

    // The handlers were taken away meanwhile: the join ends at once.
    hooks().calls.clear();
    // A 0 here stands for the handlers being gone. The list of calls was emptied first, since it
    // still held the three from the first join.
    word(rdram(), main_segment::pause_enabled) = 0;
    play({}, nullptr, func_8026646C);
    EXPECT_TRUE(hooks().calls.empty());
}

} // namespace
