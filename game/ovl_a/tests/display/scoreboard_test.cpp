// The scoreboard's process headless on the real process manager with the
// overlay loaded: what it draws at its start, which changes of the clock,
// the scores and the side with the ball it redraws, the blinking clock, and
// its show and hide.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "scoreboard_data.hpp"
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t process_name = 0x806F0700;
constexpr uint32_t scoreboard_id = 0x700;
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr uint32_t red = 0xFFFF0000;
// Must differ from the last character of whatever the scoreboard prints. Its texts end in a digit
// or a letter, so a '#' at the end can only come from mark().
constexpr char reprint_marker = '#';

// The escapes of a printed text: mode 10 and the colour word as a number.
std::string printed(uint32_t colour, const std::string& rest) {
    // The literal is split after \x1b because a hex escape takes in all the hex digits that
    // follow, so the 1, 0 and c would become part of it. The colour is cast to a signed number to
    // match %d: white comes out as -1, yellow as -256 and red as -65536.
    return "\x1b"
           "10c\x1b" +
           std::to_string(static_cast<int32_t>(colour)) + "c" + rest;
}

// A copy of one text as it stands after a pass. The colour in the string's escapes and the colour
// of the sprite are kept apart because they can differ: the scoreboard may recolour a sprite
// without printing its text again.
struct Printed {
    std::string string; // as printed, escapes and all
    float x;
    float y;
    float z;
    uint32_t colour; // of the sprite that draws it
    bool hidden;
};

// Runs the scoreboard's process on a console with planted data. A test sets words through
// set_clock() and set_score(), steps the process with run() and reads the result back with text().
// mark() and marked() tell a text that was printed again from one that merely still reads the
// same.
class Scoreboard : public testing::Test {
protected:
    Scoreboard() : console({}, {ovl_a::section()}) {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        screen_test::reset_hooks();
        // The section is loaded before the planting below, so that the planted places, formats and
        // names are what remains in RAM.
        console.console().load_section(ovl_a::section());
        screen_test::plant_screen_data(console);
        plant_scoreboard_data(console);
        console.ram().write_string(process_name, "SCORE");
        // Five minutes, period 0 and a kickoff by side 0 with no points: a state in which the
        // clock does not blink. Tests change only the words they are about.
        set_clock(0x050000);
        word(rdram(), period_index) = 0;
        word(rdram(), offense_team) = 0;
        word(rdram(), play_kind) = kind_kickoff;
        set_score(0, 0);
        set_score(1, 0);
        word(rdram(), play_logged) = 0;
    }
    uint8_t* rdram() { return console.rdram(); }
    // Minutes stand from bit 16 up, seconds in bits 8 to 15, and the low byte is a fraction that
    // is not shown. 0x0C0912 is therefore 12:09 and 0x043B00 is 4:59.
    void set_clock(uint32_t clock) { word(rdram(), game_clock) = clock; }
    // All of a side's points in its second period.
    void set_score(uint32_t side, uint32_t points) {
        // The other periods are cleared, so the side's total is exactly `points`. Some tests keep
        // period_index at 0 and still expect these points on the screen, which holds only if the
        // scoreboard looks beyond the current period.
        for (uint32_t period = 0; period < 7; ++period)
            word(rdram(), period_points + score_team_stride * side + 4 * period) = period == 1 ? points : 0;
    }
    // Starts the scoreboard's process and runs `ticks` dispatcher passes:
    // `before` sets the words of each tick, `after` looks at what it drew.
    void run(uint32_t ticks, const std::function<void(main_test::Scheduler&, uint32_t)>& before,
             const std::function<void(uint32_t)>& after) {
        console.run([&](main_test::Scheduler& scheduler) {
            // The process gets its planted name, its id and its entry address 0x8030AE40. It is
            // started before the first tick, so what tick 1 shows includes its opening draw.
            scheduler.call(func_802740D4, {process_name, scoreboard_id, 0x8030AE40, 0}, {0, 0, 0});
            // Ticks count from 1, which is why the tests index their tables with tick - 1. What
            // `before` writes is already in RAM when that tick's pass runs, and `after` sees the
            // result of the same pass. Either may be null and is then skipped.
            for (uint32_t tick = 1; tick <= ticks; ++tick) {
                if (before)
                    before(scheduler, tick);
                menu_test::frames(scheduler, 1);
                if (after)
                    after(tick);
            }
        });
    }
    uint32_t text_of(uint32_t index) { return word(rdram(), scoreboard_texts + 4 * index); }
    Printed text(uint32_t index) {
        const uint32_t object = text_of(index);
        Printed seen{};
        // Collects bytes up to the terminator, escapes included, so the result can be compared
        // directly with printed().
        for (uint32_t i = 0; byte(rdram(), object + main_segment::text::string + i) != 0; ++i)
            seen.string += static_cast<char>(byte(rdram(), object + main_segment::text::string + i));
        const uint32_t state = object + main_segment::text::state;
        seen.x = single(rdram(), state);
        seen.y = single(rdram(), state + 4);
        seen.z = single(rdram(), state + 8);
        // The sprite that draws the text.
        dideve_context ctx{};
        // The routine is called directly, outside the scheduler, with the text object in r4 and
        // the sprite's address coming back in r2.
        ctx.r4 = object;
        func_8027A960(rdram(), &ctx);
        const uint32_t sprite = static_cast<uint32_t>(ctx.r2);
        seen.colour = word(rdram(), sprite + main_segment::sprite::colour);
        const uint32_t node = word(rdram(), sprite + main_segment::sprite::node);
        // The hidden flag belongs to the sprite's node and not to the sprite, hence the extra step
        // through the node pointer.
        seen.hidden = (word(rdram(), node + main_segment::sprite_node::flags) & main_segment::sprite_node::hidden) != 0;
        return seen;
    }
    // A text the process does not print again keeps what the test writes
    // into its last character.
    void mark(uint32_t index) {
        // The text must hold at least one character, since the search for the last one starts at
        // index 0 and looks one ahead. Overwriting a character in place keeps the length, so
        // "5:00" becomes "5:0#" and stays so until the process prints the text again.
        const uint32_t object = text_of(index);
        uint32_t last = 0;
        while (byte(rdram(), object + main_segment::text::string + last + 1) != 0)
            ++last;
        byte(rdram(), object + main_segment::text::string + last) = reprint_marker;
    }
    // Needs a text that is not empty, as back() has no meaning on an empty string.
    bool marked(uint32_t index) { return text(index).string.back() == reprint_marker; }

    main_test::MainConsole console;
};

// Planted places are cut to whole numbers: side 0's name at 20.6, 210.9 is drawn at 20, 210. Side
// 1's row and the period are expected two lower still, so 195.5 gives 193 and 185.75 gives 183.
TEST_F(Scoreboard, ItsStartDrawsTheBoxNamesPeriodClockAndScores) {
    word(rdram(), period_index) = 1;
    set_score(0, 7);
    set_score(1, 3);
    set_clock(0x0C0912);
    run(1, nullptr, nullptr);
    // The fixture set this word to 0, so the 1 was written during the run.
    EXPECT_EQ(word(rdram(), play_logged), 1u);
    EXPECT_EQ(word(rdram(), scoreboard_hidden), 0u);
    ASSERT_NE(word(rdram(), scoreboard_box), 0u);
    EXPECT_EQ(word(rdram(), word(rdram(), scoreboard_box) + main_segment::sprite::tag), 0x702u);
    // On a kickoff of side 0 side 0 is white, side 1 yellow; names and
    // period keep the colours they were printed in.
    const struct {
        const char* name;
        uint32_t index;
        std::string string;
        float x;
        float y;
    } expected[] = {
        {"side 0 name", scoreboard_text::side_0_name, printed(yellow, "HAWKS"), 20.0f, 210.0f},
        {"side 1 name", scoreboard_text::side_1_name, printed(white, "BEARS"), 20.0f, 193.0f},
        {"period", scoreboard_text::period, printed(white, "2ND"), 60.0f, 183.0f},
        {"clock", scoreboard_text::clock, printed(white, "12:09"), 60.0f, 230.0f},
        {"side 0 score", scoreboard_text::side_0_score, printed(white, "7"), 90.0f, 210.0f},
        {"side 1 score", scoreboard_text::side_1_score, printed(yellow, "3"), 90.0f, 193.0f},
    };
    for (const auto& want : expected) {
        SCOPED_TRACE(want.name);
        // Stops the test here when a text was not made, because text() would otherwise follow a
        // null object address.
        ASSERT_NE(text_of(want.index), 0u);
        const Printed got = text(want.index);
        EXPECT_EQ(got.string, want.string);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.z, 1.75f);
    }
    // The string of this name still carries yellow's escape, checked above, while its sprite is
    // white. That shows the colour was changed on the sprite after printing.
    EXPECT_EQ(text(scoreboard_text::side_0_name).colour, white) << "recoloured for the side with the kickoff";
    EXPECT_EQ(text(scoreboard_text::side_1_name).colour, yellow);
}

// Each step changes one thing: from 0x050000 to 0x050017 only the fraction moves and nothing may
// be printed, while 0x000A00 to 0x000900 also goes from two digits of seconds to one, shown as
// 0:10 and 0:09.
TEST_F(Scoreboard, TheClockIsReprintedOnlyWhenItsMinutesOrSecondsChange) {
    const struct {
        uint32_t clock;
        bool reprinted;
        const char* shows;
    } ticks[] = {
        {0x050000, true, "5:00"}, {0x050017, false, "5:00"}, {0x043B00, true, "4:59"}, {0x000A00, true, "0:10"},
        {0x000900, true, "0:09"}, {0x000905, false, "0:09"}, {0x000000, true, "0:00"},
    };
    run(
        std::size(ticks), [&](main_test::Scheduler&, uint32_t tick) { set_clock(ticks[tick - 1].clock); },
        [&](uint32_t tick) {
            SCOPED_TRACE(tick);
            const auto& want = ticks[tick - 1];
            // On the first tick no mark has been set yet, so the opening draw counts as a reprint.
            // From then on the mark left by the previous tick decides.
            EXPECT_EQ(!marked(scoreboard_text::clock), want.reprinted);
            if (want.reprinted) {
                EXPECT_EQ(text(scoreboard_text::clock).string, printed(white, want.shows));
            }
            mark(scoreboard_text::clock);
        });
}

// Blinking needs period index 1, or 3 and above, which takes in the overtimes, and a clock of at
// most 31 whole seconds. 0x001F7F still blinks because the fraction is ignored; 0x002000 is 32
// seconds and does not.
TEST_F(Scoreboard, TheClockBlinksInTheLastHalfMinuteOfTheSecondAndLastQuarters) {
    struct Case {
        int32_t period;
        uint32_t clock;
        bool blinks;
    };
    const Case cases[] = {
        {0, 0x001F00, false}, {1, 0x001F00, true}, {1, 0x001F7F, true}, {1, 0x002000, false},
        {2, 0x000500, false}, {3, 0x000000, true}, {4, 0x001E00, true}, {6, 0x001F00, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.period << " " << std::hex << test.clock);
        word(rdram(), period_index) = static_cast<uint32_t>(test.period);
        set_clock(test.clock);
        std::vector<uint32_t> colours;
        // Thirty ticks take in three flips: white through tick 8, red from 9 to 17, white from 18
        // to 26 and red again from 27. Each case starts the process anew on the same console, and
        // its count has to begin afresh for these numbers to hold.
        run(30, nullptr, [&](uint32_t) { colours.push_back(text(scoreboard_text::clock).colour); });
        for (uint32_t tick = 1; tick <= colours.size(); ++tick) {
            // The count runs down from 8: the ninth tick flips the colour,
            // and every ninth tick after it.
            const bool lit = test.blinks && (tick / 9) % 2 == 1;
            // Compares two truths, so a dark tick only has to show some colour other than red.
            EXPECT_EQ(colours[tick - 1] == red, lit) << "tick " << tick;
        }
    }
}

TEST_F(Scoreboard, AClockSetBackAboveHalfAMinuteTurnsWhite) {
    word(rdram(), period_index) = 3;
    set_clock(0x001F00);
    std::vector<uint32_t> colours;
    // Ticks 1 to 10 stand at 31 seconds and ticks 11 and 12 at 32. Red would otherwise last until
    // tick 17, so white at tick 11 comes from the clock and not from the next flip.
    run(
        12, [&](main_test::Scheduler&, uint32_t tick) { set_clock(tick < 11 ? 0x001F00 : 0x002000); },
        [&](uint32_t) { colours.push_back(text(scoreboard_text::clock).colour); });
    EXPECT_EQ(colours[9], red) << "blinking since the ninth tick";
    EXPECT_EQ(colours[10], white);
    EXPECT_EQ(colours[11], white);
    // Read after the last tick. The clock did not change on tick 12, so this is still the string
    // printed on tick 11, with red in its escape although the sprite is white.
    EXPECT_EQ(text(scoreboard_text::clock).string, printed(red, "0:32"))
        << "reprinted in the colour of the moment, then made white";
}

// On a kickoff the side in offense_team is white, on a scrimmage or a try the other one. A change
// of side alone recolours the sprites and prints nothing: on the fourth tick side 0 turns white
// while its score stays at 6 and keeps its mark.
TEST_F(Scoreboard, TheSideToShowWhiteFollowsThePlayAndScoresAreReprintedOnlyWhenTheyChange) {
    struct Tick {
        uint32_t kind;
        uint32_t offence;
        uint32_t score_0;
        uint32_t score_1;
        bool side_0_white;
        bool reprinted_0;
        bool reprinted_1;
    };
    const Tick ticks[] = {
        {kind_kickoff, 0, 0, 0, true, true, true},      // the kicking side with the ball
        {kind_scrimmage, 0, 0, 0, false, false, false}, // on a scrimmage play the side without it
        {kind_scrimmage, 0, 6, 0, false, true, false},  {kind_scrimmage, 1, 6, 0, true, false, false},
        {kind_kickoff, 1, 6, 3, false, false, true},    {kind_try, 1, 6, 3, true, false, false},
    };
    run(
        std::size(ticks),
        [&](main_test::Scheduler&, uint32_t tick) {
            const Tick& t = ticks[tick - 1];
            // Play, side and scores are all set before the pass, so a score that changes together
            // with the colour is printed in the new colour. On tick 5 side 1's 3 is printed in
            // white.
            word(rdram(), play_kind) = t.kind;
            word(rdram(), offense_team) = t.offence;
            set_score(0, t.score_0);
            set_score(1, t.score_1);
        },
        [&](uint32_t tick) {
            SCOPED_TRACE(tick);
            const Tick& t = ticks[tick - 1];
            const uint32_t colour_0 = t.side_0_white ? white : yellow;
            const uint32_t colour_1 = t.side_0_white ? yellow : white;
            EXPECT_EQ(text(scoreboard_text::side_0_name).colour, colour_0);
            EXPECT_EQ(text(scoreboard_text::side_0_score).colour, colour_0);
            EXPECT_EQ(text(scoreboard_text::side_1_name).colour, colour_1);
            EXPECT_EQ(text(scoreboard_text::side_1_score).colour, colour_1);
            EXPECT_EQ(!marked(scoreboard_text::side_0_score), t.reprinted_0);
            EXPECT_EQ(!marked(scoreboard_text::side_1_score), t.reprinted_1);
            if (t.reprinted_0) {
                EXPECT_EQ(text(scoreboard_text::side_0_score).string, printed(colour_0, std::to_string(t.score_0)));
            }
            if (t.reprinted_1) {
                EXPECT_EQ(text(scoreboard_text::side_1_score).string, printed(colour_1, std::to_string(t.score_1)));
            }
            // Marked again after the checks, so that the next tick starts with both scores marked
            // whether or not they were just printed.
            mark(scoreboard_text::side_0_score);
            mark(scoreboard_text::side_1_score);
        });
}

TEST_F(Scoreboard, HiddenItRedrawsNothingAndShownAgainItCatchesUp) {
    // Starts false and turns true only inside the check on tick 3, so the test also fails if that
    // check is not reached.
    bool all_hidden = false;
    run(
        4,
        [&](main_test::Scheduler& scheduler, uint32_t tick) {
            if (tick == 2) {
                // Argument 0 hides the scoreboard and 1 shows it again. The clock and a score
                // change right after the hiding, which gives the scoreboard something to redraw
                // that it has to leave alone.
                scheduler.call(ovl_a_func_8030AD64, {0});
                set_clock(0x040000);
                set_score(1, 7);
            }
            if (tick == 4)
                scheduler.call(ovl_a_func_8030AD64, {1});
        },
        [&](uint32_t tick) {
            if (tick == 1) {
                // Marks are set once, after the opening draw. They must last through the hidden
                // ticks 2 and 3 and be gone when tick 4 has printed the new values.
                mark(scoreboard_text::clock);
                mark(scoreboard_text::side_1_score);
            }
            if (tick != 3)
                return;
            EXPECT_EQ(word(rdram(), scoreboard_hidden), 1u);
            EXPECT_TRUE(marked(scoreboard_text::clock)) << "nothing redrawn while hidden";
            EXPECT_TRUE(marked(scoreboard_text::side_1_score));
            all_hidden = true;
            for (uint32_t index = 0; index < scoreboard_text::count; ++index)
                all_hidden = all_hidden && text(index).hidden;
            for (const menu_test::Sprite& box : menu_test::sprites_tagged(rdram(), 0x702))
                all_hidden = all_hidden && box.hidden;
        });
    EXPECT_TRUE(all_hidden) << "the box and its six texts";
    EXPECT_EQ(word(rdram(), scoreboard_hidden), 0u);
    EXPECT_EQ(text(scoreboard_text::clock).string, printed(white, "4:00")) << "caught up on the first tick shown";
    EXPECT_EQ(text(scoreboard_text::side_1_score).string, printed(yellow, "7"));
    for (uint32_t index = 0; index < scoreboard_text::count; ++index)
        EXPECT_FALSE(text(index).hidden) << index;
}

} // namespace
