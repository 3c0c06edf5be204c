// The big announcements on the headless console, whose dispatcher counts two
// ticks a frame: a result message's pictures zoom past 1.8, settle at 1.0,
// the burst covers them, they stand and shrink away; the flashing messages
// and the one that waits for the snap; the end of a period with its end
// pictures, the tied game's and the third overtime's caption, or the
// winner's picture, all taken down after the button wait; and save states
// taken while a message zooms and while the period's end waits.
#include "match_fakes.hpp"
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"
#include "started_processes.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>

#include <boot/console_library_names.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// The winner's pop-in picture has tests of its own: here its process only
// notes that it was started.
extern "C" void ovl_a_func_8030EC8C(uint8_t*, dideve_context*) {
    // The name is what the game-over test counts to see that the process was started once per
    // case.
    match_test::fakes().calls.emplace_back("pop-in process");
}

namespace {

using namespace ovl_a;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

constexpr uint32_t message_entry = 0x8030B990;
constexpr uint32_t period_end_entry = 0x8030C91C;
// Eight bytes per message: the first picture's image, then the second's, or 0 for a message with
// one picture.
constexpr uint32_t message_images = 0x8033458C;
constexpr uint32_t snap_message_image = 0x803345AC;
constexpr uint32_t team_pictures = 0x80721980;
constexpr uint32_t period_captions = 0x80334704;
constexpr uint32_t overtime_format = 0x80337E44;
constexpr uint32_t overtime_blinker = 0x80334758;
constexpr uint32_t period_end_presentations = 0x80285208;
constexpr uint32_t block = 0x806EB000;
// The id under which the tests start the message process, so that running() can tell when it has
// ended.
constexpr uint32_t own_id = 0x777;
// Durations the game counts in ticks are divided by this to get frames of the test: 100 ticks are
// 50 frames.
constexpr uint32_t frame_ticks = 2;
// One wait of the tick rate lasts this many frames in these tests, so expected waits are written
// as multiples of it.
constexpr uint32_t wait_unit = 4; // the tick rate the screens plant

// Each role has its own range of picture numbers: first pictures from 0, second ones from 20,
// puffs from 40, teams from 50, captions from 55 and the snap message at 60. The tests tell
// sprites apart by image alone, so the ranges must not overlap; more than ten puff frames would
// run into the teams.
uint32_t first_picture(uint32_t message) { return picture(message); }
uint32_t second_picture(uint32_t message) { return picture(20 + message); }
uint32_t puff_picture(uint32_t frame) { return picture(40 + frame); }

// Shared by the fixture and the resume test, which builds its own consoles, so whatever both need
// to find in RAM belongs here.
void plant_announcements(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    for (uint32_t message = 0; message < 16; ++message) {
        word(rdram, message_images + 8 * message) = first_picture(message);
        // Messages 1 and 2 have a second picture.
        word(rdram, message_images + 8 * message + 4) = message == 1 || message == 2 ? second_picture(message) : 0;
    }
    word(rdram, snap_message_image) = picture(60);
    for (uint32_t frame = 0; frame < puff_frames; ++frame)
        word(rdram, puff_images + 4 * frame) = puff_picture(frame);
    // A nonzero word here is how the zoom test sees that a burst is up, so both start at zero.
    word(rdram, burst_buffers) = 0;
    word(rdram, burst_buffers + 4) = 0;
    // Not live, so that message 4 keeps waiting until a test makes the ball live.
    word(rdram, play_state) = phase_over;
    word(rdram, main_segment::match_abort) = 0;
    // The table is indexed by team id, eight bytes per team, not by side.
    for (uint32_t team = 0; team < 4; ++team)
        word(rdram, team_pictures + 8 * team) = picture(50 + team);
    for (uint32_t period = 0; period < 3; ++period)
        word(rdram, period_captions + 4 * period) = picture(55 + period);
    // Ids that differ from the side numbers, so that a lookup by side instead of by team would
    // give the wrong winner's picture.
    word(rdram, team_id) = 2;
    word(rdram, team_id + 4) = 3;
    console.ram().write_string(overtime_format, "%d THIRD OVERTIME");
    // The period's end picks from a list of one entry.
    console.ram().write_words(period_end_presentations, std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF});
    // Nobody holds the ball, which makes the period's end aim the camera at the last holder,
    // player 9.
    word(rdram, ball_carrier) = 0xFFFFFFFF;
    word(rdram, last_ball_holder) = 9;
}

class Announcements : public match_test::OverlayTest {
protected:
    Announcements() {
        match_test::reset_fakes();
        plant_announcements(console);
    }

    // Puts the whole score into period 0 and clears the other periods, so that the total is
    // exactly the number given and nothing of an earlier case is left in it.
    void set_scores(int32_t side_0, int32_t side_1) {
        for (uint32_t period = 0; period < score_periods; ++period) {
            word(rdram(), period_points + 4 * period) = period == 0 ? static_cast<uint32_t>(side_0) : 0;
            word(rdram(), period_points + score_team_stride + 4 * period) =
                period == 0 ? static_cast<uint32_t>(side_1) : 0;
        }
    }
    // The announcement's own pictures (the burst's puffs share their class).
    std::vector<menu_test::Sprite> pictures() {
        std::vector<menu_test::Sprite> found;
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), result_box_class)) {
            const uint32_t image = image_of(sprite.record);
            // The comparison relies on the puffs' images lying in one unbroken range of addresses,
            // from the first frame to the last.
            if (image < puff_picture(0) || image > puff_picture(puff_frames - 1))
                found.push_back(sprite);
        }
        return found;
    }
    bool running(uint32_t id) { return !menu_test::started(rdram(), id).arguments.empty(); }
    // Matches both the id and the entry routine, so that another process running under the same id
    // is not counted.
    uint32_t processes(uint32_t id, uint32_t entry) {
        uint32_t found = 0;
        for (uint32_t record : main_test::process_records(rdram()))
            found += word(rdram(), record + main_segment::process::id) == id &&
                     word(rdram(), record + main_segment::process::entry) == entry;
        return found;
    }
    // Starts nothing by itself: it leaves the message number in the block, where run_message picks
    // it up, so it has to come first.
    void start_message(uint32_t message) { word(rdram(), block) = message; }
    // Runs the message process with its argument block.
    void run_message(uint32_t ticks, const std::function<void(uint32_t)>& before,
                     const std::function<void(uint32_t)>& after) {
        // Runs the console one frame at a time, with ticks counted from 1. The before hook can
        // change RAM ahead of a frame and the after hook sees what the frame left, so a value
        // pushed by the after hook at index k belongs to tick k + 1.
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {0x806F0700, own_id, message_entry, word(rdram(), block)}, {0, 0, 0});
            for (uint32_t tick = 1; tick <= ticks; ++tick) {
                if (before)
                    before(tick);
                menu_test::frames(scheduler, 1);
                if (after)
                    after(tick);
            }
            scheduler.call(func_80275058, {0, 0});
        });
    }
};

TEST_F(Announcements, AMessageZoomsInSettlesAtItsSizeStandsUnderTheBurstAndShrinksAway) {
    struct Case {
        const char* name;
        uint32_t message;
        bool second;
        float second_x;
        // How far the burst's vertical range is shifted from its usual place.
        int32_t raise;
        // Frames between the burst's end and the first smaller scale; message 12 stands for two
        // waits, 8 frames, the others for 4.
        uint32_t stand;
    };
    const Case cases[] = {
        {"a message of two pictures", 2, true, 256.0f, 0, wait_unit},
        {"the second picture of message 1 a unit to the left", 1, true, 255.0f, 0, wait_unit},
        {"message 12 bursts higher and stands longer", 12, false, 0.0f, 15, 2 * wait_unit},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        start_message(test.message);
        std::vector<float> scales;
        std::vector<float> second_scales;
        // One flag for each tick, 1 while the burst has a buffer; the end of the burst is found
        // from it after the run.
        std::vector<uint32_t> burst_open;
        uint32_t first = 0;
        uint32_t second = 0;
        bool burst_in_place = true;
        uint32_t burst_entries = 0;
        run_message(120, nullptr, [&](uint32_t tick) {
            const std::vector<menu_test::Sprite> shown = pictures();
            if (tick == 1) {
                // A failed ASSERT leaves just this lambda, so the run goes on and the checks after
                // it are still reached.
                ASSERT_EQ(shown.size(), test.second ? 2u : 1u);
                for (const menu_test::Sprite& sprite : shown) {
                    EXPECT_FLOAT_EQ(sprite.y, 262.0f);
                    EXPECT_FLOAT_EQ(sprite.z, 91.0f);
                    // Told apart by image, so the order in which the sprites are listed does not
                    // matter. The records are kept for reading the scales in later frames.
                    if (image_of(sprite.record) == first_picture(test.message)) {
                        first = sprite.record;
                        EXPECT_FLOAT_EQ(sprite.x, 256.0f);
                    } else {
                        second = sprite.record;
                        EXPECT_EQ(image_of(sprite.record), second_picture(test.message));
                        EXPECT_FLOAT_EQ(sprite.x, test.second_x);
                    }
                }
                // A wider first picture, so that the burst has columns.
                half(rdram(), first + main_segment::sprite::image_width) = 100;
            }
            // Stops sampling once the pictures are gone, because the kept records no longer stand
            // for them.
            if (first != 0 && !shown.empty()) {
                scales.push_back(sprite_float(first, main_segment::sprite::scale_x));
                EXPECT_FLOAT_EQ(sprite_float(first, main_segment::sprite::scale_y), scales.back());
                if (second != 0)
                    second_scales.push_back(sprite_float(second, main_segment::sprite::scale_x));
            }
            const uint32_t buffer = word(rdram(), burst_buffers);
            burst_open.push_back(buffer != 0);
            // Looks at the puffs on the first frame with a buffer; burst_entries then blocks a
            // second look.
            if (buffer != 0 && burst_entries == 0) {
                // Width 100 plus the second picture's 16: five columns of
                // two puffs, each within its column right of the first
                // picture's left edge and within its height below its top.
                const float left =
                    256.0f -
                    static_cast<float>(static_cast<int16_t>(half(rdram(), first + main_segment::sprite::anchor_x)));
                const float top =
                    262.0f +
                    static_cast<float>(static_cast<int16_t>(half(rdram(), first + main_segment::sprite::anchor_y)));
                // With a width of 100 + 16 = 116 and columns 20 wide, five whole columns fit,
                // which makes ten entries.
                for (uint32_t entry = 0; entry < 10; ++entry) {
                    const int32_t x = static_cast<int16_t>(half(rdram(), buffer + burst_entry_size * entry + 8));
                    const int32_t y = static_cast<int16_t>(half(rdram(), buffer + burst_entry_size * entry + 10));
                    // Entries come in pairs per column: entries 4 and 5 are in column 2, which
                    // starts at left + 40 + 27.
                    const int32_t column_left = static_cast<int32_t>(left) + 20 * static_cast<int32_t>(entry / 2) + 27;
                    // The range is 16 high. With no raise it runs from top - 20 to top - 5;
                    // message 12's raise of 15 moves it to top - 5 up to top + 10.
                    const int32_t y_top = static_cast<int32_t>(top) + test.raise - 20;
                    burst_in_place =
                        burst_in_place && x >= column_left && x < column_left + 20 && y >= y_top && y < y_top + 16;
                }
                burst_entries = 10;
            }
        });
        ASSERT_FALSE(scales.empty());
        // Steps of 0.06 a tick, two ticks a frame: past 1.8 by less than a
        // step, back to 1.2 or below, then exactly 1.0.
        const float peak = *std::max_element(scales.begin(), scales.end());
        // A frame adds 0.12, so the first scale at or past 1.8 must still be below 1.92.
        EXPECT_GE(peak, 1.8f);
        EXPECT_LT(peak, 1.8f + 0.12f);
        // An exact comparison, since the scale has to be set to 1.0 and not merely come near it.
        const auto at_size = std::find(scales.begin(), scales.end(), 1.0f);
        ASSERT_NE(at_size, scales.end());
        EXPECT_LE(*(at_size - 1), 1.2f);
        // The sample before 1.0 must lie between 1.08 and 1.2. This also rules out a match on the
        // way up, where the sample before would be about 0.88. The extra 0.0001 allows for
        // rounding.
        EXPECT_GT(*(at_size - 1), 1.2f - 0.12f - 0.0001f);
        // After the stand it shrinks by 0.2 a tick to 0.25 or less, and the
        // pictures go.
        EXPECT_LE(scales.back(), 0.25f);
        // A frame takes off 0.4, so the scale goes 1.0, 0.6, 0.2 and the last one seen is about
        // 0.2.
        EXPECT_GT(scales.back(), 0.05f);
        if (test.second) {
            // The second picture must have had the first one's scale in every frame sampled.
            EXPECT_EQ(second_scales, std::vector<float>(scales.begin(), scales.begin() + second_scales.size()));
        }
        EXPECT_TRUE(pictures().empty());
        EXPECT_FALSE(running(own_id));
        EXPECT_TRUE(burst_in_place);
        // burst_in_place starts out true and would pass without a burst; this shows that the
        // entries were really looked at.
        EXPECT_EQ(burst_entries, 10u);
        // The stand: from the burst's end to the first shrink.
        const auto burst_end = std::find(burst_open.rbegin(), burst_open.rend(), 1u).base();
        // The reverse search's base lies one past the last open flag. If the burst was last open
        // on tick 30, at index 29, base gives index 30 and the added 1 makes it tick 31, the first
        // without the burst.
        const size_t burst_ended = static_cast<size_t>(burst_end - burst_open.begin()) + 1;
        // Turned from an index into a tick; used as an index again below, it is the sample right
        // after the first 1.0.
        const size_t at_size_tick = static_cast<size_t>(at_size - scales.begin()) + 1;
        size_t first_shrink = 0;
        for (size_t k = at_size_tick; k < scales.size(); ++k)
            if (scales[k] < 1.0f) {
                // Kept as a tick, like burst_ended, so that the two can be subtracted.
                first_shrink = k + 1;
                break;
            }
        EXPECT_EQ(first_shrink - burst_ended, test.stand);
    }
}

TEST_F(Announcements, FlashingMessagesFlashTheirPictureAndEndWithOrWithoutIt) {
    struct Case {
        const char* name;
        uint32_t message;
        bool picture;
        // The first tick on which the process is gone: 1 + 100 / 2 = 51 for the messages that last
        // 100 ticks.
        uint32_t ends_after; // ticks
        bool kept;           // the picture stays when the process ends
        bool draws;          // the crowd's call is drawn
    };
    const Case cases[] = {
        {"message 6 ends at once and leaves its picture", 6, true, 1, true, false},
        {"message 8 calls the crowd and goes after 100 ticks", 8, true, 1 + 100 / frame_ticks, false, true},
        {"message 13 goes after 100 ticks", 13, true, 1 + 100 / frame_ticks, false, false},
        {"message 15 shows nothing", 15, false, 1 + 100 / frame_ticks, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Message 6 leaves its picture up, and the next case would count it with its own.
        console.call_on_console_thread(func_80278088, {result_box_class, 0xFFFFFFFF});
        // A known state, so that any draw shows as a change at the end of the case.
        word(rdram(), boot::rand_state) = 0x2468;
        start_message(test.message);
        std::vector<size_t> shown;
        std::vector<bool> alive;
        uint32_t flashes = 0;
        run_message(60, nullptr, [&](uint32_t tick) {
            const std::vector<menu_test::Sprite> made = pictures();
            shown.push_back(made.size());
            alive.push_back(running(own_id));
            if (tick == 1) {
                // Taken on the first tick, while the flash process started for the picture is
                // still there.
                flashes = processes(big_message_id, box_flash_entry);
                for (const menu_test::Sprite& sprite : made) {
                    EXPECT_EQ(image_of(sprite.record), first_picture(test.message));
                    EXPECT_FLOAT_EQ(sprite.x, 256.0f);
                    EXPECT_FLOAT_EQ(sprite.y, 247.0f);
                }
            }
        });
        EXPECT_EQ(shown[0], test.picture ? 1u : 0u);
        EXPECT_EQ(flashes, test.picture ? 1u : 0u);
        // Index ends_after - 2 is the tick before the end. Message 6 ends on tick 1 and has no
        // such tick, so the index would wrap around.
        if (test.ends_after > 1) {
            EXPECT_TRUE(alive[test.ends_after - 2]);
        }
        // For the long messages this is index 50, tick 51, while index 49 above must still be
        // alive.
        EXPECT_FALSE(alive[test.ends_after - 1]);
        EXPECT_EQ(shown[test.ends_after - 1], test.kept ? 1u : 0u);
        // A changed state means that a number was drawn, which is expected of message 8 alone.
        EXPECT_EQ(word(rdram(), boot::rand_state) != 0x2468, test.draws);
    }
}

TEST_F(Announcements, TheSnapMessageStaysUntilTheBallIsLive) {
    struct Case {
        const char* name;
        uint32_t live_before; // 0: never
        // The last tick with the picture up. Without a snap that is 1 + 2 * 4 = 9; with the ball
        // made live just before tick 5 it is 4, so the message goes in the very frame that sees
        // the snap.
        uint32_t last_up;
    };
    // One wait, then up to two tick rates of waits.
    for (const Case& test : {Case{"no snap", 0, 1 + 2 * wait_unit}, Case{"a snap", 5, 4}}) {
        SCOPED_TRACE(test.name);
        word(rdram(), play_state) = phase_over;
        start_message(4);
        std::vector<size_t> shown;
        run_message(
            20,
            [&](uint32_t tick) {
                // Ticks start at 1, so a live_before of 0 does not match any of them.
                if (tick == test.live_before)
                    word(rdram(), play_state) = phase_live;
            },
            [&](uint32_t) { shown.push_back(pictures().size()); });
        // Index last_up - 1 is tick last_up itself, and index last_up is the tick after it.
        EXPECT_EQ(shown[test.last_up - 1], 1u);
        EXPECT_EQ(shown[test.last_up], 0u);
        EXPECT_FALSE(running(own_id));
    }
}

class PeriodEnd : public Announcements {
protected:
    // What one run showed: most of it is taken on a single chosen tick, the picture counts on each
    // tick, and ended on the last.
    struct Seen {
        std::vector<menu_test::Sprite> pictures;
        std::vector<uint32_t> images;
        std::vector<std::string> captions;
        uint32_t blinkers = 0;
        uint32_t flashes = 0;
        std::vector<uint32_t> pictures_by_tick;
        bool ended = false;
    };
    // look_at must fall while the display is up, and ticks must reach past its wait, or ended is
    // false.
    Seen run_period_end(uint32_t period, uint32_t look_at, uint32_t ticks = 30) {
        word(rdram(), period_index) = period;
        Seen seen;
        run(period_end_entry, 0xF9C, ticks, nullptr, [&](uint32_t tick) {
            seen.pictures_by_tick.push_back(static_cast<uint32_t>(pictures().size()));
            if (tick == look_at) {
                seen.pictures = pictures();
                for (const menu_test::Sprite& sprite : seen.pictures)
                    seen.images.push_back(image_of(sprite.record));
                for (const menu_test::Text& text : menu_test::texts_of(rdram(), 0x7654))
                    seen.captions.push_back(text.string);
                seen.blinkers = processes(0xFD1, text_blink_entry);
                seen.flashes = processes(big_message_id, box_flash_entry);
            }
            // Ended means that the process, the pictures, the caption, its blinker and the flashes
            // are all gone, so anything left behind fails the run.
            if (tick == ticks)
                seen.ended = !running(0xF9C) && pictures().empty() && processes(0xFD1, text_blink_entry) == 0 &&
                             processes(big_message_id, box_flash_entry) == 0 &&
                             menu_test::texts_of(rdram(), 0x7654).empty();
        });
        return seen;
    }
};

TEST_F(PeriodEnd, ThePeriodsEndPicturesFlashUntilTheButtonWaitIsOver) {
    struct Picture {
        uint32_t image;
        float x, y;
    };
    struct Case {
        const char* name;
        uint32_t period;
        int32_t side_0, side_1;
        std::vector<Picture> pictures;
        std::vector<std::string> captions;
    };
    // Period 0 takes caption picture 55 and period 2 takes 57, so the caption follows the period
    // index. A tie from the fourth quarter on shows one picture instead of three, with a caption
    // text in period 6.
    const std::vector<Case> cases = {
        {"the first quarter", 0, 7, 0, {{0x0A00040C, 256, 262}, {picture(55), 106, 197}, {0x0A000412, 316, 192}}, {}},
        {"the third quarter", 2, 0, 3, {{0x0A00040C, 256, 262}, {picture(57), 106, 197}, {0x0A000412, 316, 192}}, {}},
        {"a tie after the fourth quarter", 3, 10, 10, {{0x0A000411, 256, 242}}, {}},
        {"a tie after the third overtime", 6, 3, 3, {{0x0A000411, 256, 242}}, {"10 THIRD OVERTIME"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        set_scores(test.side_0, test.side_1);
        const Seen seen = run_period_end(test.period, 2);
        ASSERT_EQ(seen.pictures.size(), test.pictures.size());
        for (size_t k = 0; k < test.pictures.size(); ++k) {
            EXPECT_EQ(seen.images[k], test.pictures[k].image) << k;
            EXPECT_FLOAT_EQ(seen.pictures[k].x, test.pictures[k].x) << k;
            EXPECT_FLOAT_EQ(seen.pictures[k].y, test.pictures[k].y) << k;
            EXPECT_FLOAT_EQ(seen.pictures[k].z, 1.001f) << k;
        }
        // The flashes are separate processes, one for each picture.
        EXPECT_EQ(seen.flashes, test.pictures.size()) << "each picture flashes";
        EXPECT_EQ(seen.captions, test.captions);
        EXPECT_EQ(seen.blinkers, test.captions.size());
        if (!test.captions.empty()) {
            EXPECT_NE(word(rdram(), overtime_blinker), 0u) << "the blinker's record is kept";
        }
        // Four waits of the tick rate without a button; then all of it goes.
        EXPECT_EQ(seen.pictures_by_tick[4 * wait_unit - 1], test.pictures.size());
        // Four waits are 16 frames: index 15 is tick 16, still up, and index 17 is tick 18, all
        // gone. Tick 17 in between is left open.
        EXPECT_EQ(seen.pictures_by_tick[4 * wait_unit + 1], 0u);
        EXPECT_TRUE(seen.ended);
        EXPECT_EQ(word(rdram(), camera_subject), player_at(9)) << "the last holder, as nobody holds the ball";
    }
}

TEST_F(PeriodEnd, AGameOverZoomsTheWinnersPictureIn) {
    struct Case {
        const char* name;
        uint32_t period;
        int32_t side_0, side_1;
        uint32_t winner_team;
    };
    // Side 1 wins 10 to 3 and has team 3, so picture 53 is expected; side 0 wins 13 to 10 with
    // team 2, so picture 52.
    for (const Case& test :
         {Case{"side 1 wins the fourth quarter", 3, 3, 10, 3}, Case{"side 0 wins in overtime", 5, 13, 10, 2}}) {
        SCOPED_TRACE(test.name);
        // Clears the recorded calls, so that the pop-in process is counted for this case alone.
        match_test::reset_fakes();
        set_scores(test.side_0, test.side_1);
        std::vector<float> scales;
        uint32_t shown = 0;
        uint32_t image = 0;
        word(rdram(), period_index) = test.period;
        run(period_end_entry, 0xF9C, 60, nullptr, [&](uint32_t) {
            const std::vector<menu_test::Sprite> made = pictures();
            // Frames without a picture are skipped, so the last scale kept is the one the picture
            // had just before it was taken down.
            if (made.empty())
                return;
            // Keeps the highest count of the run, so a second picture would be noticed even if it
            // were up for a single frame.
            shown = std::max<uint32_t>(shown, static_cast<uint32_t>(made.size()));
            image = image_of(made[0].record);
            scales.push_back(sprite_float(made[0].record, main_segment::sprite::scale_x));
        });
        EXPECT_EQ(shown, 1u) << "no end pictures";
        EXPECT_EQ(image, picture(50 + test.winner_team));
        EXPECT_EQ(match_test::count("pop-in process"), 1u);
        ASSERT_FALSE(scales.empty());
        EXPECT_GE(*std::max_element(scales.begin(), scales.end()), 1.8f);
        // Unlike a result message, the winner's picture goes at full size, without shrinking
        // first.
        EXPECT_FLOAT_EQ(scales.back(), 1.0f);
        EXPECT_TRUE(pictures().empty());
    }
}

TEST_F(PeriodEnd, ItWaitsForTheBigAnnouncementsAtMostSixWaitsOfTheTickRate) {
    struct Case {
        const char* name;
        uint32_t flashes; // of the announcement still up; 0 for none
        uint32_t first_up;
    };
    // A flash of n flashes lasts 8n ticks; the display looks every tick.
    for (const Case& test : {Case{"none up", 0, 1}, Case{"a short one", 1, 9}, Case{"a long one", 10, 6 * wait_unit}}) {
        SCOPED_TRACE(test.name);
        set_scores(0, 0);
        word(rdram(), period_index) = 0;
        std::vector<size_t> shown;
        // Given a class of its own, so that pictures() does not count it among the period's end
        // pictures.
        const uint32_t sprite = make_sprite(picture(1), 0, 0, 0, 0x999);
        console.run([&](main_test::Scheduler& scheduler) {
            // The flash is started before the display, so it is already up when the display first
            // looks for one.
            if (test.flashes != 0)
                scheduler.call(func_802740D4, {0x806F0700, big_message_id, box_flash_entry, sprite},
                               {test.flashes, 4, 0});
            scheduler.call(func_802740D4, {0x806F0700, 0xF9C, period_end_entry, 0}, {0, 0, 0});
            for (uint32_t tick = 1; tick <= 40; ++tick) {
                menu_test::frames(scheduler, 1);
                shown.push_back(pictures().size());
            }
            scheduler.call(func_80275058, {0, 0});
        });
        // The flash and the display may take their turns in either order
        // on the tick the flash ends.
        const size_t first_up = static_cast<size_t>(std::find(shown.begin(), shown.end(), 3u) - shown.begin()) + 1;
        EXPECT_GE(first_up, test.first_up);
        EXPECT_LE(first_up, test.first_up + (test.flashes == 1 ? 1 : 0));
    }
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

constexpr uint32_t resume_seed = 0x1357;

// Message 2's burst is a column of two puffs, two draws each; the end of
// the period draws its one entry.
uint32_t state_after_pick() {
    match_test::Generator generator{resume_seed};
    generator.draw(1);
    return generator.state;
}

// Each puff draws its place within the column's 20 and then within the height of 16, the ranges
// the zoom test checks. The first picture is not widened here, so there is one column instead of
// five.
uint32_t state_after_burst() {
    match_test::Generator generator{resume_seed};
    for (uint32_t entry = 0; entry < 2; ++entry) {
        generator.draw(20);
        generator.draw(16);
    }
    return generator.state;
}

void plant_resume(main_test::MainConsole& console) {
    screen_test::plant_screen_data(console);
    plant_announcements(console);
    uint8_t* rdram = console.rdram();
    // Period 6 with all scores at zero is a tie, so the resumed run has the caption and its
    // blinker as well as the picture.
    word(rdram, period_index) = 6;
    for (uint32_t period = 0; period < score_periods; ++period) {
        word(rdram, period_points + 4 * period) = 0;
        word(rdram, period_points + score_team_stride + 4 * period) = 0;
    }
    // The message number, read by the message process from its block; message 2 has two pictures.
    word(rdram, block) = 2;
    // Has to be the seed that the expected states are worked out from.
    word(rdram, boot::rand_state) = resume_seed;
}

// Each case takes a save state at one tick and puts it back a few ticks later. The random state at
// the end shows whether the run drew as many numbers as an uninterrupted one: a draw lost or
// repeated by the restore would leave another value.
TEST(AnnouncementsResume, AMessageResumesWhileItZoomsAndThePeriodsEndWhileItWaits) {
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t snapshot_at;
        uint32_t restore_at;
        uint32_t random_state;
    };
    for (const Case& test : {Case{"the message growing", message_entry, 5, 7, state_after_burst()},
                             Case{"the message under its burst", message_entry, 24, 25, state_after_burst()},
                             Case{"the third overtime's end", period_end_entry, 6, 9, state_after_pick()}}) {
        SCOPED_TRACE(test.name);
        const main_test::Scenario scenario{
            plant_resume, {{test.entry, block}}, no_input, nullptr, {boot::rand_state, test.random_state}};
        main_test::expect_resumed_run(scenario, test.snapshot_at, test.restore_at, 70, {ovl_a::section()});
    }
}

} // namespace
