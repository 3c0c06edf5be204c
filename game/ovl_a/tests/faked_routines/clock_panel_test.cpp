// The clock panel and the down banner on the headless console: the panel's
// rows (one fewer in overtime), its big digits side by side, names and
// scores, and no panel on the screens that keep it away; the banner's goal
// and distance lines, none for a kick, its stay until the snap or four waits
// of the tick rate, and everything of class 0x701 and owner 9 gone when it
// ends; and a save state taken while the banner waits.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/play_call_names.hpp>
#include <ovl_a/result_names.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

// Runs the clock panel and the down banner as console processes and reads back the sprites and
// texts they leave in RAM. plant_between_plays writes the pictures, places, formats and match
// words that both draw from, and the fixture finds their output by one shared sprite class and one
// text owner. Because the two share these tags, a case that follows another must first clear what
// is still up. Lists are captured inside the run's tick callback, while the display is known to be
// there. The last test runs the banner again through a save state, with the ball going live later
// on.
constexpr uint32_t panel_entry = 0x8030A728;
constexpr uint32_t banner_entry = 0x8030ABD0;
constexpr uint32_t row_images = 0x803344FC;
constexpr uint32_t row_places = 0x80337A60;
constexpr uint32_t extra_row_place = 0x80337AE0;
constexpr uint32_t period_images = 0x803344E0;
constexpr uint32_t digit_images = 0x8033479C;
constexpr uint32_t distance_format = 0x80337D38;
constexpr uint32_t play_record = 0x806E2000;
constexpr uint32_t down_strings = 0x806F1000;
constexpr uint32_t upper_decoration = 0x0A00061E;
constexpr uint32_t strip = 0x0A000622;
constexpr uint32_t banner_strip = 0x0A000619;

// The picture numbers are kept in separate ranges, rows from 0, periods from 10 and digits from
// 20, so an image found on a sprite tells which table it came from.
uint32_t row_picture(uint32_t row) { return picture(row); }
uint32_t period_picture(uint32_t period) { return picture(10 + period); }
uint32_t digit_picture(uint32_t digit) { return picture(20 + digit); }

void put(uint8_t* rdram, uint32_t at, float x, float y) {
    single(rdram, at) = x;
    single(rdram, at + 4) = y;
}

// The panel's pictures and places, the formats it prints with (the mode
// and the colour first), the teams' names, two scores and the screen words
// of a match being played.
void plant_between_plays(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // Seven places of 8 bytes fill the table from 0x80337A60 up to 0x80337A98, where the period's
    // own place begins. Each row has its own x, which the panel test uses to find it.
    for (uint32_t row = 0; row < 7; ++row) {
        word(rdram, row_images + 4 * row) = row_picture(row);
        put(rdram, row_places + 8 * row, 100.0f + 10.0f * static_cast<float>(row), 50.0f + static_cast<float>(row));
    }
    put(rdram, extra_row_place, 300.0f, 60.0f);
    for (uint32_t period = 0; period < 7; ++period)
        word(rdram, period_images + 4 * period) = period_picture(period);
    for (uint32_t digit = 0; digit < 10; ++digit)
        word(rdram, digit_images + 4 * digit) = digit_picture(digit);
    put(rdram, 0x80337A98, 200.0f, 80.0f);  // the period's picture
    put(rdram, 0x80337AA0, 210.0f, 90.0f);  // the minutes digit
    put(rdram, 0x80337AA8, 240.0f, 0.0f);   // the seconds digits' x
    put(rdram, 0x80337AB0, 220.0f, 100.0f); // the upper decoration
    put(rdram, 0x80337AB8, 230.0f, 110.0f); // the strip
    // The names and scores get fractional places so that the cut to whole numbers can be seen:
    // 40.5 has to come out as 40 and 420.9 as 420.
    put(rdram, 0x80337AC0, 40.5f, 120.7f);  // side 0's name
    put(rdram, 0x80337AC8, 60.9f, 130.2f);  // side 0's score
    put(rdram, 0x80337AD0, 400.5f, 120.7f); // side 1's name
    put(rdram, 0x80337AD8, 420.9f, 130.2f); // side 1's score
    // The planted formats print the mode and colour in front of the text, so comparing one string
    // checks all three.
    console.ram().write_string(name_format, "%d %X %s");
    console.ram().write_string(score_format, "%d %X %d");
    console.ram().write_string(team_names + 0x20, "RAVENS");
    console.ram().write_string(team_names + team_names_size + 0x20, "OWLS");
    // Side 0 has its 14 points in period 1 and side 1 its 3 in period 0. The panel must still show
    // 14 and 3 in periods 3 and 4, so a score taken from the current period alone would fail.
    for (uint32_t period = 0; period < score_periods; ++period) {
        word(rdram, period_points + 4 * period) = period == 1 ? 14 : 0;
        word(rdram, period_points + score_team_stride + 4 * period) = period == 0 ? 3 : 0;
    }
    word(rdram, game_phase) = mode_playing;
    // Both flags start at 1: the panel has to put the layout flag back to 1 and turn the slots'
    // display to 0, and either change would go unseen from another start.
    word(rdram, alt_layout_flag) = 1;
    word(rdram, slot_hud_enabled) = 1;

    console.ram().write_string(result_format::goal_to_go, "%d %X %s AND GOAL");
    console.ram().write_string(distance_format, "%d %X %s AND %d");
    // The name table is indexed by the down itself, 1 to 4, so entry 0 is not written. Strings 8
    // bytes apart leave ample room for two letters and the terminator.
    for (uint32_t d = 1; d <= 4; ++d) {
        console.ram().write_string(down_strings + 8 * d, std::to_string(d) + "D");
        word(rdram, down_names + 4 * d) = down_strings + 8 * d;
    }
    // Side 1 has the ball, so its entry in side_play is the one that points at the play record.
    // The record's second word holds the flags that mark a kick, none set here.
    word(rdram, offense_team) = 1;
    word(rdram, side_play + 4) = play_record;
    word(rdram, play_record + 4) = 0;
    // The banner stays up while this phase lasts; the tests end it by writing phase_live.
    word(rdram, play_state) = phase_set_up;
}

class BetweenPlays : public match_test::OverlayTest {
protected:
    BetweenPlays() { plant_between_plays(console); }

    // A copy of what a sprite showed at one tick. Depth is kept as bits for exact comparison, and
    // the record's address lets a test read further fields later, as long as the sprite is still
    // up.
    struct Shown {
        uint32_t image;
        float x;
        float y;
        uint32_t depth_bits;
        uint32_t record;
    };
    std::vector<Shown> panel() {
        std::vector<Shown> shown;
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), clock_panel_class))
            shown.push_back(
                {image_of(sprite.record), sprite.x, sprite.y, std::bit_cast<uint32_t>(sprite.z), sprite.record});
        return shown;
    }
    // Returns the first match, or null, as a pointer into the caller's vector, so it lasts only as
    // long as that vector is unchanged. Row 0's picture is on two sprites, so rows are looked up
    // by place as well.
    const Shown* find(const std::vector<Shown>& shown, uint32_t image) {
        for (const Shown& sprite : shown)
            if (sprite.image == image)
                return &sprite;
        return nullptr;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> strings;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), clock_panel_owner))
            strings.push_back(text.string);
        return strings;
    }
};

TEST_F(BetweenPlays, ThePanelShowsThePeriodTheClockInDigitsTheNamesAndTheScores) {
    struct Case {
        const char* name;
        uint32_t period;
        // The minutes sit above bit 16 and the seconds in the byte below: 0x030700 is 3:07, and
        // 0x003B10 is 0:59, as 0x3B is 59 and the lowest byte does not show.
        uint32_t clock;
        uint32_t rows;
        uint32_t minutes, tens, ones;
    };
    const Case cases[] = {
        {"the second quarter at 3:07", 1, 0x030700, 7, 3, 0, 7},
        {"the fourth quarter at 0:59", 3, 0x003B10, 7, 0, 5, 9},
        {"overtime at 9:40", 4, 0x092800, 6, 9, 4, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Takes down the sprites and texts of the case before; otherwise they would add to the
        // counts below. The slots' display is turned on again for the same reason, since the panel
        // turns it off.
        console.call_on_console_thread(func_80278088, {clock_panel_class, 0xFFFFFFFF});
        console.call_on_console_thread(func_8027A010, {clock_panel_owner, 0xFFFFFFFF});
        word(rdram(), period_index) = test.period;
        word(rdram(), game_clock) = test.clock;
        word(rdram(), slot_hud_enabled) = 1;
        std::vector<Shown> shown;
        run(panel_entry, 0x777, 2, nullptr, [&](uint32_t tick) {
            if (tick == 1)
                shown = panel();
        });
        // The rows, the first row's second sprite, the period, three digits
        // and two decorations.
        EXPECT_EQ(shown.size(), test.rows + 1 + 1 + 3 + 2);
        // All seven rows are looked for even in overtime, so that the missing one is known to be
        // the last and not another.
        for (uint32_t row = 0; row < 7; ++row) {
            SCOPED_TRACE(row);
            const Shown* sprite = nullptr;
            for (const Shown& made : shown)
                if (made.image == row_picture(row) && made.x == 100.0f + 10.0f * static_cast<float>(row))
                    sprite = &made;
            if (row >= test.rows) {
                EXPECT_EQ(sprite, nullptr);
                continue;
            }
            ASSERT_NE(sprite, nullptr);
            EXPECT_FLOAT_EQ(sprite->y, 50.0f + static_cast<float>(row));
            // The step is taken off again and again rather than multiplied, because the bits are
            // compared and each subtraction rounds. Row 2 takes two steps, to about 1.48.
            float depth = 1.5f;
            for (uint32_t step = 0; step < row; ++step)
                depth -= 0.01f;
            EXPECT_EQ(sprite->depth_bits, std::bit_cast<uint32_t>(depth));
        }
        uint32_t extra_rows = 0;
        for (const Shown& sprite : shown) {
            if (sprite.image != row_picture(0) || sprite.x != 300.0f)
                continue;
            extra_rows += 1;
            // The second sprite of row 0's picture sits 2 below its planted y of 60.
            EXPECT_FLOAT_EQ(sprite.y, 62.0f);
            EXPECT_EQ(word(rdram(), sprite.record + main_segment::sprite::flags), 16u);
        }
        EXPECT_EQ(extra_rows, 1u);
        // Seven steps of 0.01 down from 1.5, in single precision, skipped
        // row or not.
        const Shown* period = find(shown, period_picture(test.period));
        ASSERT_NE(period, nullptr);
        // About 1.43, but one unit in the last place above the float nearest to it, so a depth
        // worked out in one step from 1.43 would fail.
        EXPECT_EQ(period->depth_bits, 0x3FB70A3Eu);
        EXPECT_FLOAT_EQ(period->x, 200.0f);

        const Shown* minutes = nullptr;
        std::vector<const Shown*> seconds;
        for (const Shown& sprite : shown) {
            // Digits are found by picture and x together. The minutes stand at 210 - 5 = 205, the
            // tens at 240 - 20 = 220 and the ones 16 further on at 236.
            if (sprite.image == digit_picture(test.minutes) && sprite.x == 205.0f)
                minutes = &sprite;
            else if (sprite.image == digit_picture(test.tens) && sprite.x == 220.0f)
                seconds.insert(seconds.begin(), &sprite);
            else if (sprite.image == digit_picture(test.ones) && sprite.x == 236.0f)
                seconds.push_back(&sprite);
        }
        ASSERT_NE(minutes, nullptr) << "the minutes 5 left of their place";
        ASSERT_EQ(seconds.size(), 2u) << "the tens 20 left of the seconds' place, the ones a picture's width on";
        for (const Shown* digit : {minutes, seconds[0], seconds[1]}) {
            // All three digits stand at 90 + 4, from the y of the minutes' place; the seconds'
            // place was planted with y 0 and gives only its x.
            EXPECT_FLOAT_EQ(digit->y, 94.0f);
            EXPECT_EQ(digit->depth_bits, std::bit_cast<uint32_t>(1.2f));
        }
        const Shown* decoration = find(shown, upper_decoration);
        ASSERT_NE(decoration, nullptr);
        EXPECT_EQ(decoration->depth_bits, std::bit_cast<uint32_t>(1.3f));
        const Shown* strip_sprite = find(shown, strip);
        ASSERT_NE(strip_sprite, nullptr);
        EXPECT_EQ(strip_sprite->depth_bits, std::bit_cast<uint32_t>(1.7f));
        EXPECT_FLOAT_EQ(sprite_float(strip_sprite->record, main_segment::sprite::scale_x), 29.0f);
        EXPECT_FLOAT_EQ(sprite_float(strip_sprite->record, main_segment::sprite::scale_y), 1.3125f);

        // The order is part of the check: both names first, then both scores, side 0 before side
        // 1. placed[3] below is therefore side 1's score.
        EXPECT_EQ(texts(),
                  (std::vector<std::string>{"8 FFFFFF00 RAVENS", "8 FFFFFF00 OWLS", "9 FFFFFF00 14", "9 FFFFFF00 3"}));
        const std::vector<menu_test::Text> placed = menu_test::texts_of(rdram(), clock_panel_owner);
        ASSERT_EQ(placed.size(), 4u);
        EXPECT_FLOAT_EQ(placed[0].x, 40.0f) << "places truncated to whole numbers";
        EXPECT_FLOAT_EQ(placed[0].y, 120.0f);
        EXPECT_FLOAT_EQ(placed[3].x, 420.0f);
        EXPECT_EQ(word(rdram(), alt_layout_flag), 1u) << "the layout flag is put back";
        EXPECT_EQ(word(rdram(), slot_hud_enabled), 0u) << "the slots' display is hidden";
    }
}

TEST_F(BetweenPlays, NoPanelWhileOneSideIsAloneOnTheFieldOrAfter) {
    for (const uint32_t phase : {mode_offence_only, 9u}) {
        SCOPED_TRACE(phase);
        word(rdram(), game_phase) = phase;
        // Starts at 1 so that a callback that never ran would fail the check for 0.
        size_t made = 1;
        run(panel_entry, 0x777, 2, nullptr, [&](uint32_t) { made = panel().size() + texts().size(); });
        EXPECT_EQ(made, 0u);
        // Still 1, so the panel gave up before hiding the slots' display.
        EXPECT_EQ(word(rdram(), slot_hud_enabled), 1u);
    }
}

TEST_F(BetweenPlays, TheBannerShowsTheDownAndWhatIsToGoUntilTheSnap) {
    struct Case {
        const char* name;
        int32_t down;
        // The line to gain decides the wording: at 100 it is goal to go, though 5 yards are left
        // from 95. Below that the distance is the difference, so 99 from 80 reads 19 and 45 from
        // 35 reads 10.
        int32_t to_gain;
        int32_t scrimmage;
        const char* line;
    };
    const Case cases[] = {
        {"goal to go at exactly 100", 2, 100, 95, "10 FFFFFF00 2D AND GOAL"},
        {"99 is a distance", 3, 99, 80, "10 FFFFFF00 3D AND 19"},
        {"first and ten", 1, 45, 35, "10 FFFFFF00 1D AND 10"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram(), down) = static_cast<uint32_t>(test.down);
        word(rdram(), first_down_yard) = static_cast<uint32_t>(test.to_gain);
        word(rdram(), scrimmage_yard) = static_cast<uint32_t>(test.scrimmage);
        word(rdram(), play_state) = phase_set_up;
        // The banner ended early leaves its strip and line up.
        console.call_on_console_thread(func_80278088, {clock_panel_class, 0xFFFFFFFF});
        console.call_on_console_thread(func_8027A010, {clock_panel_owner, 0xFFFFFFFF});
        std::vector<std::string> line;
        std::vector<Shown> shown;
        uint32_t hud_while_up = 1;
        // Three ticks end the run while the banner still waits, so the line, the strip and the
        // hidden slots' display are captured at tick 1.
        run(banner_entry, 0x800, 3, nullptr, [&](uint32_t tick) {
            if (tick != 1)
                return;
            line = texts();
            shown = panel();
            hud_while_up = word(rdram(), slot_hud_enabled);
        });
        EXPECT_EQ(line, std::vector<std::string>{test.line});
        // Stops the test here if there is no sprite, as the lines below index the first one.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].image, banner_strip);
        EXPECT_FLOAT_EQ(shown[0].x, 69.0f);
        EXPECT_FLOAT_EQ(shown[0].y, 75.0f);
        EXPECT_EQ(hud_while_up, 0u);
    }
}

TEST_F(BetweenPlays, AKickPlayShowsNoBanner) {
    // Each of these bits alone must be enough to keep the banner away. The bits of 0x41 are set
    // beside it, so a comparison with the whole word, such as 0x43 for the first case, would not
    // do.
    for (const uint32_t flags : {0x02u, 0x04u, 0x10u, 0x20u}) {
        SCOPED_TRACE(flags);
        word(rdram(), play_record + 4) = flags | 0x41;
        size_t made = 1;
        run(banner_entry, 0x800, 1, nullptr, [&](uint32_t) { made = panel().size() + texts().size(); });
        EXPECT_EQ(made, 0u);
        EXPECT_EQ(word(rdram(), slot_hud_enabled), 1u) << "the slots' display is left alone";
    }
}

TEST_F(BetweenPlays, TheBannerGoesWithTheSnapOrAfterFourWaitsTakingThePanelWithIt) {
    struct Case {
        const char* name;
        // Ticks count from 1, so 0 matches none of them.
        uint32_t snap_before; // the tick before which the ball goes live (0 never)
        uint32_t last_up;     // the last tick after which the banner is up
    };
    // Four waits of four ticks.
    for (const Case& test : {Case{"no snap", 0, 16}, Case{"a snap", 6, 5}}) {
        SCOPED_TRACE(test.name);
        word(rdram(), play_state) = phase_set_up;
        word(rdram(), first_down_yard) = 45;
        word(rdram(), scrimmage_yard) = 35;
        word(rdram(), down) = 1;
        // A clock panel still up from the result before.
        make_sprite(picture(50), 10.0f, 10.0f, 1.0f, clock_panel_class);
        // The owner is set before the text is made, so that PANEL counts among the texts that
        // texts() finds and the banner has to clear.
        console.call_on_console_thread(func_80279748, {clock_panel_owner});
        console.ram().write_string(0x806F1100, "PANEL");
        console.call_on_console_thread(func_8027A374, {0x806F1100});
        std::vector<size_t> up;
        std::vector<uint32_t> hud;
        // Twenty ticks run past the longest stay of 16. The first callback acts before a tick and
        // the second records after it, so a snap before tick 6 already shows in that tick's
        // record.
        run(
            banner_entry, 0x800, 20,
            [&](uint32_t tick) {
                if (tick == test.snap_before)
                    word(rdram(), play_state) = phase_live;
            },
            [&](uint32_t) {
                up.push_back(panel().size() + texts().size());
                hud.push_back(word(rdram(), slot_hud_enabled));
            });
        // Tick n is stored at index n - 1. With no snap, index 15 still holds the two sprites and
        // two texts and index 16 holds none; with the snap, the change comes between indexes 4 and
        // 5.
        EXPECT_EQ(up[test.last_up - 1], 4u) << "the banner's strip and line beside the panel's";
        EXPECT_EQ(up[test.last_up], 0u);
        EXPECT_EQ(hud[test.last_up - 1], 0u);
        EXPECT_EQ(hud[test.last_up], 1u) << "the slots' display shown again";
    }
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

// Pass 12 comes after the snapshot and before the four waits would run out, so it is the snap that
// ends the banner.
void snap_at_twelve(uint8_t* rdram, uint32_t pass) {
    if (pass == 12)
        word(rdram, play_state) = phase_live;
}

TEST(BetweenPlaysResume, TheBannerResumesWhileItWaitsForTheSnap) {
    const main_test::Scenario scenario{
        [](main_test::MainConsole& console) {
            screen_test::plant_screen_data(console);
            plant_between_plays(console);
            word(console.rdram(), down) = 3;
            word(console.rdram(), first_down_yard) = 60;
            word(console.rdram(), scrimmage_yard) = 52;
        },
        {{banner_entry, 0x806EB000}},
        no_input,
        snap_at_twelve,
        {slot_hud_enabled, 1},
    };
    // The snapshot at 5 falls while the banner is still waiting, and the run of 20 goes on past
    // the snap. The scenario's last pair names the slots' display, which the banner turns back to
    // 1 when it ends.
    main_test::expect_resumed_run(scenario, 5, 7, 20, {ovl_a::section()});
}

} // namespace
