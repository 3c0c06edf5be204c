// The way from the front end into a match: the Rumble Pak notice's length
// and its skip setting, and the main segment's match start reaching the
// match overlay's entry with the two teams copied and the clash flag set.
#include "main_console.hpp"
#include "match_overlay_fake.hpp"
#include "menu_scene.hpp"
#include "picker_scene.hpp"
#include "screen_fixture.hpp"
#include "selection_hooks_fake.hpp"

#include <ovl_b/functions.hpp>

#include <main_segment/flow_functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using dideve::memory::word;

constexpr uint32_t title_colours = 0x80283EB4;

// Runs the notice and the match start as test processes. What the match overlay's entry receives
// is kept in match_entries, which is shared between tests and therefore cleared in SetUp.
class MatchStart : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        selection_test::reset_hooks();
        selection_test::match_entries().clear();
        console.load_overlay(main_test::Overlay::front_end);
        selection_test::plant_picker_scene(console);
        console.ram().write_string(0x80339100, "%s");
        console.ram().write_string(0x8033910C, "RUMBLE");
        console.ram().write_string(0x80339118, "LINE ONE");
        console.ram().write_string(0x80339134, "LINE TWO");
        // Each of the fifteen colours carries its own index in the low byte, so a colour read from
        // the title tells which entry it came from.
        for (uint32_t k = 0; k < 15; ++k)
            word(rdram(), title_colours + 4 * k) = 0xFF000000 + k;
    }

    // Returns how many ticks the whole run took, the fixed cost of starting and ending it
    // included, so the figures only mean something compared with each other.
    uint32_t notice_ticks() {
        return run(
            [](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, ovl_b_func_802F8D24, {}); });
    }
};

TEST_F(MatchStart, TheRumbleNoticeStaysItsTimeUnlessAButtonEndsItAfterItsFirstThirtyTicks) {
    selection_test::hooks().skip_rumble_screen = true;
    // With the notice skipped, the run gives the fixed cost that is taken as the base for every
    // case below.
    const uint32_t skipped = notice_ticks();
    EXPECT_EQ(selection_test::calls_starting("skip rumble screen").size(), 1u);
    selection_test::hooks().skip_rumble_screen = false;
    const struct {
        const char* name;
        // Each port has one byte, the first port's lowest. The low four bits are directions and
        // the bits above them buttons, so 0x10 is a button of port one and 0x0F0F0F0F holds only
        // directions, on all four ports.
        uint32_t held;  // buttons held all along
        uint32_t shown; // ticks of the notice, its two closing ticks apart
    } cases[] = {
        {"no button", 0, 300},
        {"a button held from the screen before", 0x10, 31},
        {"a direction is no button", 0x0F0F0F0F, 300},
        {"the fourth port's third button", 0x40u << 24, 31},
    };
    for (const auto& c : cases) {
        hold(c.held);
        std::vector<uint32_t> title_colours_seen;
        each_tick = [&](uint32_t) {
            // Texts are looked up afresh on each tick, and the title counts only once it has a
            // sprite to read a colour from.
            for (const menu_test::Text& text : menu_test::texts_of(rdram(), 0))
                if (text.string == "RUMBLE" && text.sprite != 0)
                    title_colours_seen.push_back(word(rdram(), text.sprite + 0xD0));
        };
        EXPECT_EQ(notice_ticks(), skipped + c.shown + 2) << c.name;
        // Sixteen samples are one more than the table holds, so the last one shows the cycle
        // returning to entry 0. The shortest notice, 31 ticks, is long enough for that.
        ASSERT_GE(title_colours_seen.size(), 16u) << c.name;
        for (uint32_t n = 0; n < 16; ++n)
            EXPECT_EQ(title_colours_seen[n], 0xFF000000 + n % 15) << c.name << ", tick " << n;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0).empty()) << "the notice deletes its texts";
        // The callback refers to this pass's vector, so it is dropped before the vector goes.
        each_tick = nullptr;
    }
}

TEST_F(MatchStart, TheMatchBeginsWithTheTeamCopiesInPlace) {
    const struct {
        uint32_t left;
        uint32_t right;
        // The flag is set through the hook, not worked out from the teams: the test shows that it
        // reaches the entry unchanged, with 0 as well as with 1.
        uint32_t clash;
    } cases[] = {{3, 17, 1}, {5, 5, 0}, {30, 0, 1}};
    for (const auto& c : cases) {
        // Entries pile up over the cases, so without this the size check below would fail from the
        // second case on.
        selection_test::match_entries().clear();
        selection_test::hooks().clash = c.clash;
        word(rdram(), main_segment::team_id) = c.left;
        word(rdram(), main_segment::team_b) = c.right;
        // The match overlay is the loaded one: nothing to copy from the ROM.
        word(rdram(), main_segment::loaded_overlay) = 2;
        run([](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, func_8024922C, {}); });
        ASSERT_EQ(selection_test::match_entries().size(), 1u);
        const selection_test::MatchEntry& entry = selection_test::match_entries()[0];
        EXPECT_EQ(entry.left_team, static_cast<int32_t>(c.left));
        EXPECT_EQ(entry.right_team, static_cast<int32_t>(c.right));
        EXPECT_EQ(entry.left_players, 0x802E2190u);
        EXPECT_EQ(entry.right_players, 0x802E2550u);
        EXPECT_EQ(entry.clash, c.clash);
        // The copies hold the chosen teams' records: their logo words.
        EXPECT_EQ(word(rdram(), 0x802E9408 + 0x5C), word(rdram(), 0x80720000 + 100 * c.left + 0x5C));
        // The two copies lie 100 bytes apart, the size of one team record, which is also the
        // stride of the source table: team 17 is read from 0x80720000 + 1700.
        EXPECT_EQ(word(rdram(), 0x802E946C + 0x5C), word(rdram(), 0x80720000 + 100 * c.right + 0x5C));
    }
}

} // namespace
