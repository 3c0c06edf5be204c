// The play-select process on the headless console, one side's human
// steering by scripted switches: the cursor's moves and hiding, the pages
// turned, the picks with their counters, the extra-point kick, and the
// pick made for a side when the menus close; and a save state taken while
// it waits for the next tick.
#include "overlay_console.hpp"
#include "play_menu_fakes.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_select_names.hpp>

#include <main_segment/functions.hpp>

#include <game_code.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t entry = 0x8032DB48;
// Directions and buttons are separate sets that reuse the same low bits, so they travel as two
// values until walk() packs them into one.
constexpr uint32_t up = 1, down = 2, left = 4, right = 8;
constexpr uint32_t flip = 1, pick = 2, next_page = 4;
constexpr uint32_t profile = 0x80600000;
constexpr uint32_t stats = 0x80610000;
constexpr uint32_t cursor_a_image = 0x0A0000B7;
constexpr uint32_t cursor_b_image = 0x0A0000B6;
constexpr uint32_t settle_passes = 24;

// Nine cells in three columns: cell 4 is column 1, row 1, so it lies at x 140, y 80.
float cell_x(uint32_t cell) { return static_cast<float>(100 + 40 * (cell % 3)); }
float cell_y(uint32_t cell) { return static_cast<float>(60 + 20 * (cell / 3)); }
uint32_t slot_class(uint32_t slot) { return 0x700 + slot; }

// The menus' overlay data, one human on each side's first slot, side 0 on
// offence, no custom plays.
void plant_menus(uint8_t* rdram) {
    for (uint32_t side = 0; side < 2; ++side)
        for (uint32_t cell = 0; cell < 9; ++cell) {
            // A place is two halfwords, x and then y, which makes 4 bytes a cell.
            const uint32_t at = menu_cell_places + menu_data::cells_side_stride * side + 4 * cell;
            half(rdram, at) = static_cast<uint16_t>(cell_x(cell));
            half(rdram, at + 2) = static_cast<uint16_t>(cell_y(cell));
        }
    for (uint32_t slot = 0; slot < 4; ++slot) {
        // The class differs by slot, so the cursors of the two sides can be told apart. The
        // profile and the counters are shared by all four slots, so a counter alone doesn't show
        // which slot picked.
        word(rdram, menu_data::slot_class + 4 * slot) = slot_class(slot);
        word(rdram, slot_profile + 4 * slot) = profile;
        word(rdram, slot_play_stats + 4 * slot) = stats;
        word(rdram, slot_own_plays + 4 * slot) = 0;
    }
    word(rdram, menu_data::move_sound) = 1;
    word(rdram, menu_data::move_sound + 4) = 2;
    // Bits 0 and 2: slot 0 steers side 0 and slot 2 steers side 1, matching the port of 2 * side
    // in select().
    word(rdram, human_slots) = 0x5;
    word(rdram, offense_team) = 0;
    word(rdram, default_lead_teammate) = 0;
    word(rdram, main_segment::four_player_mode) = 0;
    half(rdram, play_select_active) = 0;
    half(rdram, play_select_done) = 0;
    word(rdram, play_kind) = 0;
}

// Marks one record of the shared profile as defined and tells slots 0 and 2, the two human ones,
// that they have custom plays. Both are needed: the pages test shows that the slot's word without
// a defined record changes nothing.
void define_own_play(uint8_t* rdram, uint32_t record) {
    word(rdram, slot_own_plays) = 1;
    word(rdram, slot_own_plays + 8) = 1;
    dideve::memory::byte(rdram, profile + profile::own_play_size * record + profile::own_play_defined) = 1;
}

// The input of one pass. The direction stays held until the next step changes it, while the
// buttons are let go after the pass.
struct Step {
    uint32_t direction;
    uint32_t pressed;
};

class PlaySelect : public match_test::OverlayTest {
protected:
    PlaySelect() {
        match_test::reset_menu_fakes();
        plant_menus(rdram());
    }

    // The side's process runs until its cursor is made, then one step a
    // pass with the buttons pressed only in that pass; `close` ends the
    // selection afterwards.
    void select(uint32_t side, const std::vector<Step>& steps, bool close = false) {
        const uint32_t port = 2 * side;
        console.run([&](main_test::Scheduler& scheduler) {
            // The cursors of an earlier run go first.
            scheduler.call(func_80278088, {slot_class(port), 0xFFFFFFFF});
            // The process gets the id 0x1F4 + side and the side as its argument; the same id is
            // used again below to end it, so that select() can be called repeatedly.
            scheduler.call(func_802740D4, {0x806F0700, 0x1F4 + side, entry, side}, {0, 0, 0});
            // The steps must wait until the cursor exists, or the first of them would go unseen.
            menu_test::frames(scheduler, settle_passes);
            for (const Step& step : steps) {
                menu_test::set_switches(rdram(), port, step.direction, step.pressed);
                menu_test::frames(scheduler, 1);
                // No pass runs between this and the next step, so two steps with the same
                // direction are one long press. A second move the same way needs a {0, 0} step in
                // between.
                menu_test::set_switches(rdram(), port, step.direction, 0);
            }
            if (close) {
                // The process has to run on after the flag is set, since the pick for a side that
                // made none happens as the menus close.
                half(rdram(), play_select_done) = 1;
                menu_test::frames(scheduler, 2);
            }
            scheduler.call(func_80275058, {0x1F4 + side, 0xFFFFFFFF});
        });
    }

    // Answers 0 when the side has no sprite with that image; the first test checks for 0 before it
    // reads the sprite's fields.
    uint32_t cursor(uint32_t side, uint32_t image) {
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), slot_class(2 * side)))
            if (image_of(sprite.record) == image)
                return sprite.record;
        return 0;
    }
    uint32_t side_pick(uint32_t side) { return word(rdram(), side_play + 4 * side); }
    uint16_t counter(uint32_t offset) { return half(rdram(), stats + offset); }
};

// Traced from cell 0, the last row goes down to 3, right to 4, up to 1 and right to 2, with no
// release between. In the second row the third press of right finds the cursor on cell 2, the end
// of its row, and leaves it there.
TEST_F(PlaySelect, TheCursorStepsOncePerNewDirectionAndStopsAtTheEdges) {
    struct Case {
        std::vector<Step> steps;
        uint32_t cell;
    };
    const Case cases[] = {
        {{{right, 0}, {right, 0}, {right, 0}}, 1},                         // held: one step
        {{{right, 0}, {0, 0}, {right, 0}, {0, 0}, {right, 0}}, 2},         // the edge stops it
        {{{down, 0}, {0, 0}, {down, 0}, {0, 0}, {down, 0}, {left, 0}}, 6}, // down to the bottom, left at the edge
        {{{down, 0}, {right, 0}, {up, 0}, {right, 0}}, 2},                 // a change of direction is a new step
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.cell);
        match_test::reset_menu_fakes();
        select(0, test.steps);
        const uint32_t a = cursor(0, cursor_a_image);
        const uint32_t b = cursor(0, cursor_b_image);
        ASSERT_NE(a, 0u);
        ASSERT_NE(b, 0u);
        for (uint32_t sprite : {a, b}) {
            EXPECT_EQ(sprite_float(sprite, main_segment::sprite::x), cell_x(test.cell));
            // Both images sit one above the cell's place: cell 6 is at y 100 and its cursor at 99.
            EXPECT_EQ(sprite_float(sprite, main_segment::sprite::y), cell_y(test.cell) - 1);
        }
    }
}

TEST_F(PlaySelect, TwoPressesOfUpOnTheFirstCellHideTheOffencesCursor) {
    select(0, {{up, 0}, {0, 0}});
    EXPECT_FALSE(hidden(cursor(0, cursor_a_image)));
    EXPECT_EQ(word(rdram(), offense_menu_hidden), 0u);
    select(0, {{up, 0}, {0, 0}, {up, 0}, {0, 0}, {up, 0}});
    EXPECT_TRUE(hidden(cursor(0, cursor_a_image)));
    EXPECT_TRUE(hidden(cursor(0, cursor_b_image)));
    EXPECT_EQ(word(rdram(), offense_menu_hidden), 1u);
    // Moving down between the presses starts the count again.
    select(0, {{up, 0}, {down, 0}, {up, 0}, {0, 0}, {up, 0}});
    EXPECT_FALSE(hidden(cursor(0, cursor_a_image)));
}

TEST_F(PlaySelect, TheOffencesPagesTurnThroughTheCustomPageOnlyWhenItHoldsAPlay) {
    struct Case {
        bool own_plays;
        bool defined;
        std::vector<uint32_t> menu_pages;
        size_t own_pages;
    };
    // Four presses in each row. With a defined play the second press opens the custom page, noted
    // in own_pages, so the ordinary pages read 1, 3, 0. A slot that has custom plays but no
    // defined record on this page turns the same pages as one without any.
    const Case cases[] = {
        {false, false, {1, 2, 0, 1}, 0},
        {true, false, {1, 2, 0, 1}, 0},
        {true, true, {1, 3, 0}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.menu_pages.size());
        plant_menus(rdram());
        // plant_menus() doesn't touch the profile's records, so the flag is cleared by hand.
        dideve::memory::byte(rdram(), profile + profile::own_play_size * 4 + profile::own_play_defined) = 0;
        if (test.defined)
            define_own_play(rdram(), 4);
        // define_own_play() has set this word to 1; writing it again lets the two columns vary
        // independently.
        word(rdram(), slot_own_plays) = test.own_plays ? 1 : 0;
        match_test::reset_menu_fakes();
        select(0, {{0, next_page}, {0, 0}, {0, next_page}, {0, 0}, {0, next_page}, {0, 0}, {0, next_page}});
        std::vector<uint32_t> pages;
        for (const auto& drawn : match_test::menu_fakes().pages)
            pages.push_back(drawn[1]);
        EXPECT_EQ(pages, test.menu_pages);
        ASSERT_EQ(match_test::menu_fakes().own_pages.size(), test.own_pages);
        if (test.own_pages != 0) {
            EXPECT_EQ(match_test::menu_fakes().own_pages[0], (std::array<uint32_t, 4>{0, 0, 0, 0}));
        }
    }
}

TEST_F(PlaySelect, ADefenceWithoutCustomPlaysPicksWithAnyButton) {
    for (uint32_t button : {flip, pick, next_page}) {
        SCOPED_TRACE(button);
        plant_menus(rdram());
        match_test::reset_menu_fakes();
        select(1, {{right, 0}, {0, button}});
        EXPECT_EQ(side_pick(1), match_test::cell_play(0, 1, 1));
        // Slot 2, page 0, cell 1 and kind 1, the defence: the step to the right came before the
        // button.
        EXPECT_EQ(match_test::menu_fakes().lookups.back(), (std::array<uint32_t, 4>{2, 0, 1, 1}));
        EXPECT_EQ(half(rdram(), play_select_active) & 0x4, 0) << "slot 2 has picked";
        // Even the button that turns the offence's pages drew none here; it picked.
        EXPECT_TRUE(match_test::menu_fakes().pages.empty());
    }
}

// One step right puts the cursor on cell 1, two page turns reach the custom page, flip mirrors the
// play and pick takes it. The defined record is the one for that cell.
TEST_F(PlaySelect, APickOfACustomPlayCountsItForTheSlotAndCell) {
    define_own_play(rdram(), 1);
    select(0, {{right, 0}, {0, next_page}, {0, 0}, {0, next_page}, {0, 0}, {0, flip}, {0, 0}, {0, pick}});
    EXPECT_EQ(side_pick(0), own_play_records);
    EXPECT_EQ(word(rdram(), play_mirrored), 1u);
    EXPECT_EQ(counter(play_stats::own_offense_picks), 1);
    // The cell counters are halfwords, so an offset of 2 is cell 1.
    EXPECT_EQ(counter(play_stats::own_offense_cell_picks + 2), 1);
    EXPECT_EQ(counter(play_stats::offense_picks), 1);
    EXPECT_EQ(half(rdram(), last_own_play_cell), 1);
    EXPECT_EQ(half(rdram(), play_select_active) & 1, 0);
    // A custom play comes from the profile, so the menus' own lookup is never asked.
    EXPECT_TRUE(match_test::menu_fakes().lookups.empty());
}

TEST_F(PlaySelect, TheExtraPointKickEndsEverySlotsChoice) {
    match_test::menu_fakes().kick_cell = 0;
    // Bits 1 and 3 belong to slots this test doesn't steer. An ordinary pick clears the picking
    // slot's bit; the kick has to clear these as well.
    half(rdram(), play_select_active) = 0xA;
    select(0, {{0, pick}});
    EXPECT_EQ(side_pick(0), try_kick_play);
    EXPECT_EQ(half(rdram(), play_select_active), 0);
    EXPECT_EQ(word(rdram(), pat_kick_chosen), 1u);
}

TEST_F(PlaySelect, ClosingMenusGiveASideThatNeverPickedThePlayUnderItsCursor) {
    struct Case {
        const char* name;
        uint32_t side;
        uint32_t own_record; // defined custom play, or none
        std::vector<Step> steps;
        uint32_t play;
    };
    // Outside the 18 records of the profile, so no row can mean it as a real one.
    const uint32_t none = 99;
    // In the first row the cursor goes 0, 1, 4 and the page turns to 1, which gives cell_play(1,
    // 4, 0). In the custom page rows the cursor is on cell 1 while another record is the defined
    // one, and the side still gets the address of a custom play.
    const Case cases[] = {
        {"offence page 1, cell 4", 0, none, {{right, 0}, {down, 0}, {0, next_page}}, match_test::cell_play(1, 4, 0)},
        {"offence on its custom page, empty cell",
         0,
         3,
         {{right, 0}, {0, next_page}, {0, 0}, {0, next_page}},
         own_play_records},
        {"defence on its custom page, empty cell", 1, 14, {{right, 0}, {0, next_page}}, own_defense_play},
        {"defence on page 0", 1, none, {{down, 0}}, match_test::cell_play(0, 3, 1)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        plant_menus(rdram());
        // The records outlive a row, and a play defined for an earlier one would change which
        // pages the next can reach.
        game_code::clear_bytes(rdram(), profile, 18 * profile::own_play_size);
        if (test.own_record != none)
            define_own_play(rdram(), test.own_record);
        match_test::reset_menu_fakes();
        select(test.side, test.steps, true);
        EXPECT_EQ(side_pick(test.side), test.play);
    }
}

// The first pick is cell 0, the second cell 1. Exactly two lookups show that closing adds no pick
// of its own.
TEST_F(PlaySelect, ALaterPickReplacesAnEarlierOneAndClosingKeepsIt) {
    select(0, {{0, pick}, {right, 0}, {0, pick}}, true);
    EXPECT_EQ(side_pick(0), match_test::cell_play(0, 1, 0));
    EXPECT_EQ(match_test::menu_fakes().lookups.size(), 2u);
}

// A save state while the cursor walks and the pages turn.
void plant_resume(main_test::MainConsole& console) {
    match_test::reset_menu_fakes();
    plant_menus(console.rdram());
    console.ram().write_words(0x806EB000, std::vector<uint32_t>{0, 0, 0, 0});
}

// Right is held for passes 28 to 31 and down for 34 to 37, one step each, so the cursor goes 0, 1,
// 4. The page turns at 40 and the pick comes at 45, which gives the cell_play(1, 4, 0) the
// scenario expects. The buttons are shifted above the four direction bits.
std::pair<uint32_t, uint32_t> walk(uint32_t pass) {
    const uint32_t direction = pass >= 28 && pass < 32 ? right : pass >= 34 && pass < 38 ? down : 0;
    const uint32_t pressed = pass == 40 ? next_page : pass == 45 ? pick : 0;
    return {direction, pressed << 4};
}

TEST(PlaySelectResume, TheProcessResumesWhileItWaitsForTheNextTick) {
    const main_test::Scenario scenario{
        plant_resume, {{entry, 0x806EB000}}, walk, nullptr, {side_play, match_test::cell_play(1, 4, 0)}};
    // The state is saved at pass 35, while down is held, and put back at 38, just after its
    // release. The page turn and the pick then happen in the resumed run too.
    main_test::expect_resumed_run(scenario, 35, 38, 60, {ovl_a::section()});
}

} // namespace
