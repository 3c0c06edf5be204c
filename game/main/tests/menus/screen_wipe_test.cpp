// The screen wipe on the real process manager: a screen closes the wipe
// and waits, then opens it; the wipe process slides the four sprites in
// either direction, stops early when the wipe is forced open, and the
// waiting entry functions give up after twice the animation's steps.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"

#include <boot/console_libraries.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace main_segment;

// SetUp writes the screen process's name at this address, and start() passes the address on.
constexpr uint32_t process_name = 0x806F0100;
// The first of three consecutive image numbers; SetUp lists all three for the wipe and registers
// each at 256 by 192.
constexpr uint32_t picture = 0x0A000200;

// A screen that closes the wipe, then opens it and waits.
void closing_screen(uint8_t* rdram, dideve_context* ctx) {
    // This call returns once the wipe is closed or its wait has run out, so the note records the
    // frame in which the screen got control back.
    func_80261CB4(rdram, ctx);
    note("closed");
    // The argument chooses whether the opening call waits: 1 holds the screen until the wipe is
    // open, 0 lets it go on at once.
    ctx->r4 = 1;
    func_80261DD4(rdram, ctx);
    note("opened");
}

// A screen that opens the wipe without waiting.
void opening_screen(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = 0;
    func_80261DD4(rdram, ctx);
    note("open asked");
}

struct Place {
    float x, y;
};

class ScreenWipe : public testing::Test {
protected:
    void SetUp() override {
        // The fakes and the journal are shared between tests, so they are reset before anything is
        // written for this one.
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        // The tick rate sets the length of the animation: 60 gives 18 steps and 50 gives 15, three
        // tenths of the rate.
        ram().write_word(boot::tick_rate, 60);
        ram().write_words(wipe_pictures, std::vector<uint32_t>{picture, picture + 1, picture + 2});
        menu_test::start_pictures(console, {{picture, 256, 192}, {picture + 1, 256, 192}, {picture + 2, 256, 192}});
    }

    uint8_t* rdram() { return console.rdram(); }
    velmor_test::ConsoleView& ram() { return console.ram(); }
    // The state is 0 when open, 1 while closing, 2 when closed and -1 while opening, hence the
    // signed read. Tests that set a state by hand write the copy as well, to keep the two words
    // equal.
    int32_t state() { return static_cast<int32_t>(ram().read_word(wipe_state)); }
    int32_t state_copy() { return static_cast<int32_t>(ram().read_word(wipe_state_copy)); }

    // Seeds the random numbers so that the next wipe goes the chosen way.
    void seed_direction(bool horizontal) {
        // Tries seeds from 1 upwards until the first number drawn falls on the wanted side: a
        // remainder below 50 means horizontal. Another draw between this call and the wipe would
        // shift the sequence and could turn the direction.
        for (uint32_t seed = 1;; ++seed) {
            console.call(srand_dideve, {seed});
            if ((console.call(rand_dideve) % 100 < 50) == horizontal) {
                // The trial used up the first number, so the same seed is set again for the wipe
                // to draw it.
                console.call(srand_dideve, {seed});
                return;
            }
        }
    }

    // Follows the four sprite words to their records, in the order A, B, C, D. Use it only while a
    // wipe's sprites exist, since the words are zero once it has opened.
    std::array<Place, 4> places() {
        std::array<Place, 4> found{};
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t record = ram().read_word(wipe_sprites + 4 * i);
            found[i] = {dideve::memory::single(rdram(), record + sprite::x),
                        dideve::memory::single(rdram(), record + sprite::y)};
        }
        return found;
    }

    // This only creates the process; the screen runs when the next frame is played.
    void start(Scheduler& scheduler, dideve_func_t* screen) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(screen), 0}, {0, 0, 0});
    }

    // Both screens are handed to the console so that address_of can give start() an address for
    // them.
    MainConsole console{{closing_screen, opening_screen}};
};

// Sprites A and B start at -256 and C and D at 768 and move 256/18 a step.
TEST_F(ScreenWipe, AHorizontalWipeClosesInEighteenStepsAndOpensAgainWithTheScreenWaiting) {
    seed_direction(true);
    // Each pair has 256 to cover, A and B from -256 to 0 and C and D from 768 to 512, so a step is
    // about 14.2.
    const float speed = 256.0f / 18.0f;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, closing_screen);
        // The first frame already includes one step, which is why the places below are one step in
        // from the start.
        menu_test::frames(scheduler, 1);
        EXPECT_EQ(state(), 1);
        EXPECT_EQ(state_copy(), 1);
        const auto sprites = menu_test::sprites_tagged(rdram(), wipe_tag);
        ASSERT_EQ(sprites.size(), 4u);
        for (const auto& sprite : sprites) {
            EXPECT_EQ(sprite.image, ram().read_word(wipe_picture));
            EXPECT_EQ(sprite.z, 0.5f);
        }
        const auto first = places();
        EXPECT_EQ(first[0].x, -256.0f + speed);
        EXPECT_EQ(first[1].x, -256.0f + speed);
        EXPECT_EQ(first[2].x, 768.0f - speed);
        EXPECT_EQ(first[3].x, 768.0f - speed);
        EXPECT_EQ(first[0].y, 0.0f);
        EXPECT_EQ(first[1].y, 384.0f);
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t record = ram().read_word(wipe_sprites + 4 * i);
            EXPECT_EQ(ram().read_half(record + sprite_wipe_half), 8u);
            EXPECT_EQ(ram().read_byte(record + sprite::transparency_byte), 0u);
        }
        EXPECT_EQ(ram().read_half(ram().read_word(wipe_sprites) + sprite::anchor_y), 192u);
        EXPECT_EQ(ram().read_half(ram().read_word(wipe_sprites + 8) + sprite::anchor_x), 256u);
        EXPECT_EQ(ram().read_word(display_enabled), 1u);

        // One step plus these 16 makes 17, still closing; the eighteenth closes the wipe.
        menu_test::frames(scheduler, 16);
        EXPECT_EQ(state(), 1) << "17 steps taken";
        menu_test::frames(scheduler, 1);
        EXPECT_EQ(state(), 2);
        const auto closed = places();
        EXPECT_EQ(closed[0].x, 0.0f);
        EXPECT_EQ(closed[2].x, 512.0f);
        EXPECT_TRUE(journal().events.empty()) << "the screen sees it at its next turn";
        menu_test::frames(scheduler, 1);
        EXPECT_EQ(journal().events, (std::vector<std::string>{"19 closed"}));
        EXPECT_EQ(state(), -1) << "the opening wipe started in the same pass";
        // The opening took its first step in frame 19, so 17 more finish its 18 steps in frame 36.
        // The waiting screen notices in frame 37, which needs the extra frame below.
        menu_test::frames(scheduler, 17);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), wipe_tag).empty());
        EXPECT_EQ(state(), 0);
        menu_test::frames(scheduler, 1);
    });
    EXPECT_EQ(journal().events, (std::vector<std::string>{"19 closed", "37 opened"}));
    EXPECT_EQ(ram().read_words(wipe_sprites, 4), (std::vector<uint32_t>{0, 0, 0, 0}));
}

TEST_F(ScreenWipe, AShortVerticalWipeStartsCloserAndSnapsToItsClosedPlaces) {
    seed_direction(false);
    ram().write_word(alt_layout_flag, 1);
    ram().write_word(boot::tick_rate, 50); // 15 steps
    // In the alternate layout the vertical distance is 128, so a step is about 8.5. A and C come
    // down from -128 to 0, and B and D come up from 512 to 384.
    const float speed = 128.0f / 15.0f;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, closing_screen);
        menu_test::frames(scheduler, 1);
        const auto first = places();
        EXPECT_EQ(first[0].y, -128.0f + speed);
        EXPECT_EQ(first[2].y, -128.0f + speed);
        EXPECT_EQ(first[1].y, 512.0f - speed);
        EXPECT_EQ(first[3].y, 512.0f - speed);
        EXPECT_EQ(first[2].x, 512.0f);
        // With the first frame these make the 15 steps of the 50-tick rate.
        menu_test::frames(scheduler, 14);
        EXPECT_EQ(state(), 2);
        const auto closed = places();
        EXPECT_EQ(closed[0].y, 0.0f);
        EXPECT_EQ(closed[3].y, 384.0f);
    });
}

TEST_F(ScreenWipe, ClosingAClosedWipeAndOpeningAnOpenOneReturnAtOnce) {
    console.run([&](Scheduler& scheduler) {
        // The function answers whether the wipe is in the state passed to it, so 0 holds for the
        // open wipe here and 2 for the closed one below.
        EXPECT_EQ(scheduler.call(func_80261CA0, {0}), 1u);
        scheduler.call(func_80261DD4, {1});
        EXPECT_EQ(process_records(rdram()).size(), 0u) << "no wipe process";
        // The closed state is written by hand, with no animation run, so a process found
        // afterwards could only come from the closing call.
        ram().write_word(wipe_state, 2);
        ram().write_word(wipe_state_copy, 2);
        scheduler.call(func_80261CB4, {});
        EXPECT_EQ(process_records(rdram()).size(), 0u);
        EXPECT_EQ(scheduler.call(func_80261CA0, {2}), 1u);
        EXPECT_EQ(scheduler.call(func_80261CA0, {0}), 0u);
    });
}

TEST_F(ScreenWipe, AnOpenWithoutWaitingReadsOpenAtOnceThenOpeningThenOpen) {
    seed_direction(true);
    console.run([&](Scheduler& scheduler) {
        // No closing wipe has run to choose a picture or make sprites, so both are set up by hand
        // before the state is declared closed.
        ram().write_word(wipe_picture, picture);
        scheduler.call(func_80261EBC, {});
        ram().write_word(wipe_state, 2);
        ram().write_word(wipe_state_copy, 2);
        start(scheduler, opening_screen);
        menu_test::frames(scheduler, 1);
        // The screen set the state to open before the process it started
        // ran; the process then marks it opening.
        EXPECT_EQ(journal().events, (std::vector<std::string>{"1 open asked"}));
        EXPECT_EQ(state(), -1);
        // One step ran in the first frame; these 17 complete the 18, after which the process
        // deletes its sprites.
        menu_test::frames(scheduler, 17);
        EXPECT_EQ(state(), 0);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), wipe_tag).empty());
    });
}

TEST_F(ScreenWipe, AForcedOpenStopsTheAnimationAndDeletesTheSprites) {
    seed_direction(true);
    console.run([&](Scheduler& scheduler) {
        start(scheduler, closing_screen);
        // Five of the 18 steps have run, so the wipe is forced open in the middle of closing.
        menu_test::frames(scheduler, 5);
        // The state and the sprite words change within this call; the sprites themselves are
        // looked for after one more frame.
        scheduler.call(func_802620E8, {});
        EXPECT_EQ(state(), 0);
        EXPECT_EQ(ram().read_words(wipe_sprites, 4), (std::vector<uint32_t>{0, 0, 0, 0}));
        menu_test::frames(scheduler, 1);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), wipe_tag).empty());
    });
}

TEST_F(ScreenWipe, APartialSetOfSpritesIsDeletedAndTheWaitGivesUpAfterThirtySixSteps) {
    console.run([&](Scheduler& scheduler) {
        ram().write_word(wipe_picture, picture);
        scheduler.call(func_80261EBC, {});
        // Deletes sprite B and clears its word, leaving three of the four. The wipe process then
        // removes the rest and falls back to open instead of animating.
        scheduler.call(func_80277DE0, {ram().read_word(wipe_sprites + 4)});
        ram().write_word(wipe_sprites + 4, 0);
        start(scheduler, closing_screen);
        menu_test::frames(scheduler, 1);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), wipe_tag).empty());
        EXPECT_EQ(state(), 0);
        // The closed state never comes, so the screen waits out its limit of 2 * 18 = 36 steps.
        // Frames 1 to 35 stay silent and frame 36 lets it go on.
        menu_test::frames(scheduler, 34);
        EXPECT_TRUE(journal().events.empty());
        menu_test::frames(scheduler, 1);
        EXPECT_EQ(journal().events, (std::vector<std::string>{"36 closed"})) << "closed after its time-out";
    });
}

TEST_F(ScreenWipe, AnOpeningAfterASceneResetLeavesTheDeletedSpritesAloneAndClearsTheirWords) {
    seed_direction(true);
    console.run([&](Scheduler& scheduler) {
        ram().write_word(wipe_picture, picture);
        scheduler.call(func_80261EBC, {});
        // The scene reset deletes every sprite but leaves the words.
        scheduler.call(func_80278504, {});
        // The words still hold the addresses of deleted records, and the state claims a closed
        // wipe, so the opening call has something to open.
        ram().write_word(wipe_state, 2);
        ram().write_word(wipe_state_copy, 2);
        scheduler.call(func_80261DD4, {0});
        // The full 18 steps pass even without live sprites, and the wipe still ends open with its
        // four words cleared.
        menu_test::frames(scheduler, 18);
        EXPECT_EQ(state(), 0);
        EXPECT_EQ(ram().read_words(wipe_sprites, 4), (std::vector<uint32_t>{0, 0, 0, 0}));
    });
}

} // namespace
