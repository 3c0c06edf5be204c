// The front-end animations and the countdown on crafted RAM, called as the
// screens' processes call them: what is on screen at each tick, which frames
// are loaded and when the countdown raises its flag.
#include "screen_fixture.hpp"

#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <boot/names.hpp>

#include <array>
#include <bit>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;

constexpr uint32_t countdown_done = 0x802E291C;
constexpr uint32_t screen_layout = 0x802CAA4C;
constexpr uint32_t active_ports = 0x802EA418;
constexpr uint32_t countdown_format = 0x802AB564;
constexpr uint32_t flash_frames = 0x80283EF4;
// The tests treat this as 21 rows of two floats, x then y, so row r starts at 8 * r.
constexpr uint32_t flash_offsets = 0x802AB194;
constexpr uint32_t burst_frames = 0x802849B4;
// Both answer tables hold rows of 11 picture ids, 44 bytes a row. This one starts 0xB0 bytes,
// exactly four rows, before the alternate, so filling 22 words here does not run into the other.
constexpr uint32_t answer_frames = 0x802841B8;
constexpr uint32_t answer_frames_alternate = 0x80284268;
// Scratch RAM for the words an entry reads as its arguments; the block is written before run_entry
// gets its address.
constexpr uint32_t arguments = 0x806E1000;
constexpr uint32_t image_header = 0x806E1100;

class FrontEndAnimations : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.ram().write_string(countdown_format, "\x1b%dc\x1b%dc%d");
        // One bit per port, here ports 0 and 1. The restart test changes this word in mid-count,
        // so the mask must be in place before a countdown starts.
        word(rdram(), active_ports) = 0x3;
    }
    // The countdown's number at each tick, "-" for none, and its flag.
    std::string run_countdown(uint32_t delay, uint32_t count) {
        console.ram().write_words(arguments, std::vector<uint32_t>{delay, count, 256, 54});
        std::string seen;
        // The callback holds references to this call's locals, so it is good only for the run
        // below; each call installs its own before running.
        each_tick = [&](uint32_t tick) {
            const std::vector<std::string> shown = strings_of(80);
            // Each tick adds one piece with no separator, so a character stands for a tick only
            // while the numbers have one digit. Only the first string under owner 80 is taken.
            seen += shown.empty() ? "-" : shown.front();
            // The flag has to stay 0 on every tick of the run and read 1 only once the entry has
            // returned.
            EXPECT_EQ(half(rdram(), countdown_done), 0u) << "tick " << tick;
            // Called after the sample is taken, so a change made at tick 6 cannot alter what was
            // recorded for tick 6.
            if (on_tick)
                on_tick(tick);
        };
        run_entry(func_8024F21C, arguments);
        EXPECT_EQ(half(rdram(), countdown_done), 1u);
        EXPECT_TRUE(strings_of(80).empty());
        return seen;
    }
    // The ids the object shows at each tick.
    std::vector<uint32_t> watch(uint32_t object) {
        // Ids gather in the member while the next run goes on, so read it after that run. Clearing
        // it here keeps an earlier run's ids out of the comparison.
        shown.clear();
        each_tick = [this, object](uint32_t) { shown.push_back(word(rdram(), object + sprite::source_id)); };
        return shown;
    }
    // Gives the address of the sprite's record, or 0 when none was made, which is why callers
    // check it before writing through it.
    uint32_t image_object(uint32_t id, float x, float y, uint32_t tag) { return make_sprite(id, x, y, 1.0f, tag); }

    // An extra step for countdown tests, which cannot set each_tick themselves because
    // run_countdown replaces it. Set it before calling run_countdown.
    std::function<void(uint32_t)> on_tick;
    std::vector<uint32_t> shown;
};

TEST_F(FrontEndAnimations, CountdownShowsEachNumberForASecondAfterTheDelayAndRaisesItsFlag) {
    // Four ticks a second: the delay, then each number a second on and a
    // second off, down to 0.
    EXPECT_EQ(run_countdown(1, 2), "----2222----1111----0000----");
    const std::vector<menu_test::Text> none = menu_test::texts_of(rdram(), 80);
    EXPECT_TRUE(none.empty());

    // As a signed word the count is -1. A tick without a number would still add "-", so the empty
    // result means that no tick passed at all, yet run_countdown still demands the raised flag.
    EXPECT_EQ(run_countdown(0, 0xFFFFFFFF), "") << "a negative count shows nothing";
}

TEST_F(FrontEndAnimations, CountdownStartsAgainWithItsDelayWhenThePortsTakingPartChange) {
    on_tick = [this](uint32_t tick) {
        if (tick == 6)
            word(rdram(), active_ports) = 0x7; // a third player joins while "1" is up
    };
    // The change at tick 6 does not cut the "1" short: it keeps its four ticks, four blank ones
    // follow, and the count begins again at 1 instead of going on to 0.
    EXPECT_EQ(run_countdown(1, 1), "----1111----1111----0000----");
}

TEST_F(FrontEndAnimations, CountdownOnTheResultsLayoutEndsItsWaitsWhenAButtonIsPressed) {
    half(rdram(), screen_layout) = 3;
    on_tick = [this](uint32_t tick) {
        if (tick == 6)
            set_switches(0, 0, 1);
    };
    // The press ends the second of "2" at once; from then on each number
    // stays three ticks and each gap is three ticks.
    EXPECT_EQ(run_countdown(1, 2), "----22---111---000---");
}

TEST_F(FrontEndAnimations, FlashAppearsAtItsOffsetRunsNineFramesAndGoesAway) {
    for (uint32_t k = 0; k < 9; ++k)
        word(rdram(), flash_frames + 4 * k) = picture(10 + k);
    // Every row gets the same offset, so the expected position does not depend on which row is
    // used.
    for (uint32_t r = 0; r < 21; ++r) {
        single(rdram(), flash_offsets + 8 * r) = 2.5f;
        single(rdram(), flash_offsets + 8 * r + 4) = -1.5f;
    }
    console.ram().write_words(arguments, std::vector<uint32_t>{100, 50});
    std::vector<menu_test::Sprite> first;
    uint32_t flags = 0;
    each_tick = [&](uint32_t tick) {
        const std::vector<menu_test::Sprite> flashes = menu_test::sprites_tagged(rdram(), 0x4E36);
        // A failed ASSERT leaves only this callback, not the test; the run continues, so the size
        // of first is checked again before it is indexed.
        ASSERT_EQ(flashes.size(), 1u) << tick;
        shown.push_back(word(rdram(), flashes[0].record + sprite::source_id));
        if (tick == 1) {
            first = flashes;
            // Flags and scale are read while the flash is alive, because its sprite is gone when
            // the run ends.
            flags = half(rdram(), flashes[0].record + 0xBA);
            EXPECT_EQ(single(rdram(), flashes[0].record + sprite::scale_x), 3.0f);
            EXPECT_EQ(single(rdram(), flashes[0].record + sprite::scale_y), 3.0f);
        }
    };
    run_entry(func_8024F608, arguments);
    ASSERT_EQ(first.size(), 1u);
    // The exact sums are 100 + 2.5 = 102.5 and 50 - 1.5 = 48.5; the sprite stands at the whole
    // numbers below them.
    EXPECT_EQ(first[0].x, 102.0f);
    EXPECT_EQ(first[0].y, 48.0f);
    EXPECT_EQ(first[0].z, 9.0f);
    EXPECT_EQ(flags & 4u, 4u);
    EXPECT_EQ(first[0].image, picture(10)) << "made with the first frame";
    // Two ticks as made, then each frame two ticks.
    std::vector<uint32_t> expected;
    for (uint32_t k = 0; k < 9; ++k)
        expected.insert(expected.end(), 2, picture(10 + k));
    // Two ticks as made plus 9 * 2 make 20. Stopping here on a mismatch also keeps begin() + 2
    // inside the vector.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(std::vector<uint32_t>(shown.begin() + 2, shown.end()), expected);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x4E36).empty());
}

TEST_F(FrontEndAnimations, SpawnerStartsAHundredFlashesAtRandomIntervalsAboveItsPoint) {
    // One tick a second: intervals of 1 to 4 ticks.
    word(rdram(), boot::tick_rate) = 1;
    for (uint32_t k = 0; k < 9; ++k)
        word(rdram(), flash_frames + 4 * k) = picture(10 + k);
    console.ram().write_words(arguments, std::vector<uint32_t>{300, 200});
    std::vector<uint32_t> flash_records;
    uint32_t flashes_started = 0;
    each_tick = [&](uint32_t) {
        std::vector<uint32_t> now;
        for (uint32_t record : main_test::process_records(rdram())) {
            // Picks out the flash processes by their entry address, the function the flash test
            // above runs directly.
            if (word(rdram(), record + main_segment::process::entry) != 0x8024F608)
                continue;
            now.push_back(record);
            const uint32_t block = word(rdram(), record + main_segment::process::stack);
            EXPECT_EQ(word(rdram(), record + main_segment::process::id), 602u);
            EXPECT_EQ(word(rdram(), block), 300u);
            // The flash is given the spawner's x unchanged and a y 25 less: 200 - 25 = 175.
            EXPECT_EQ(word(rdram(), block + 4), 175u);
        }
        // A flash lives 20 ticks, longer than any interval: the newest is
        // the head of the list.
        if (!now.empty() && (flash_records.empty() || now.front() != flash_records.front()))
            flashes_started += 1;
        flash_records = now;
    };
    const uint32_t ticks = run_entry(func_8024F7D4, arguments, 1000);
    EXPECT_EQ(flashes_started, 100u);
    // The intervals are random, so only the total is bounded: a hundred of them at 1 to 4 ticks
    // take 100 to 400, with a little room for starting and ending.
    EXPECT_GE(ticks, 100u + 1u);
    EXPECT_LE(ticks, 400u + 2u);
}

TEST_F(FrontEndAnimations, BurstIsPlacedFromTheImageHeaderAndDeletedAfterEightFrames) {
    for (uint32_t k = 0; k < 8; ++k)
        word(rdram(), burst_frames + 4 * k) = picture(20 + k);
    const uint32_t object = image_object(picture(1), 200.0f, 100.0f, 0x77);
    ASSERT_NE(object, 0u);
    // The halfwords at 16 and 18 are halved in the placement and those at 20 and 22 are used
    // whole. The odd 11 shows that halving drops the remainder: 11 / 2 counts as 5, giving y = 100
    // + 9 - 5 - 4 = 100.
    for (auto [offset, value] : {std::pair{16u, 30}, {18u, 11}, {20u, 7}, {22u, 9}})
        half(rdram(), image_header + offset) = static_cast<uint16_t>(value);
    // Written after the sprite is made, so the crafted header replaces whatever the word held. The
    // row animation test puts a picture id in this same word.
    word(rdram(), object + 0x90) = image_header;
    std::vector<menu_test::Sprite> bursts;
    each_tick = [&](uint32_t) {
        bursts = menu_test::sprites_tagged(rdram(), 0x55);
        ASSERT_EQ(bursts.size(), 1u);
        shown.push_back(word(rdram(), bursts[0].record + sprite::source_id));
    };
    run_call(func_8024F8AC, {object, 0x55});
    ASSERT_EQ(bursts.size(), 1u);
    // x = 200 - 7 + 30 / 2, y = 100 + 9 - 11 / 2 - 4.
    EXPECT_EQ(bursts[0].x, 208.0f);
    EXPECT_EQ(bursts[0].y, 100.0f);
    EXPECT_EQ(bursts[0].z, 5.0f);
    EXPECT_EQ(single(rdram(), bursts[0].record + sprite::scale_x), 2.5f);
    EXPECT_EQ(single(rdram(), bursts[0].record + sprite::scale_y), 3.5f);
    std::vector<uint32_t> expected;
    for (uint32_t k = 0; k < 8; ++k)
        expected.push_back(picture(20 + k));
    // One id is recorded per tick, so equality also proves that each of the eight frames lasts
    // exactly one tick.
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x55).empty());
    EXPECT_EQ(menu_test::sprites_tagged(rdram(), 0x77).size(), 1u) << "the image under it stays";
}

TEST_F(FrontEndAnimations, RowAnimationSkipsTheFrameTheObjectAlreadyShowsAndKeepsTheLastOnAFailedLoad) {
    // Row 1 of the second table: frames 30..40, with frame 4 already shown
    // by the object's compared word and frame 7 missing from the ROM.
    for (uint32_t k = 0; k < 11; ++k) {
        word(rdram(), answer_frames_alternate + 44 + 4 * k) = picture(30 + k);
        // The two tables get different ids, so the picture shown tells which table was read.
        word(rdram(), answer_frames + 44 + 4 * k) = picture(50 + k);
    }
    word(rdram(), answer_frames_alternate + 44 + 4 * 7) = missing_picture;
    const uint32_t object = image_object(picture(1), 10.0f, 10.0f, 0x4E34);
    ASSERT_NE(object, 0u);
    word(rdram(), object + 0x90) = picture(34);
    watch(object);
    run_call(func_8024FA80, {object, 0, 0, 1}, {0x00010000 | 1});
    std::vector<uint32_t> expected;
    // A frame that is skipped or fails to load still takes its three ticks with the previous
    // picture up: 30, 31, 32, 33, 33, 35, 36, 36, 38, 39, 40, or 33 entries in all.
    for (uint32_t k = 0; k < 11; ++k) {
        uint32_t id = picture(30 + k);
        if (k == 4)
            id = picture(33);
        if (k == 7)
            id = picture(36);
        expected.insert(expected.end(), 3, id);
    }
    EXPECT_EQ(shown, expected);
    std::vector<uint32_t> reported;
    // Other prints are ignored by format address. The list must hold frame 7 alone, so the
    // deliberate skip of frame 4 is not reported as a failure.
    for (const boot_test::Print& print : boot_test::fakes().prints)
        if (print.format == 0x802AB4F4)
            reported.push_back(print.argument);
    EXPECT_EQ(reported, std::vector<uint32_t>{missing_picture}) << "the failed load is reported";

    // The low halfword chooses: 0x10000 is the first table.
    run_call(func_8024FA80, {object, 0, 0, 1}, {0x00010000});
    EXPECT_EQ(word(rdram(), object + sprite::source_id), picture(60));
}

TEST_F(FrontEndAnimations, AnswerAnimationPlaysTheFirstRowAtThePositionUnderTheObjectsOwnId) {
    for (uint32_t k = 0; k < 11; ++k) {
        word(rdram(), answer_frames + 4 * k) = picture(40 + k);
        word(rdram(), answer_frames_alternate + 4 * k) = picture(20 + k);
    }
    const uint32_t object = image_object(picture(1), 10.0f, 10.0f, 0x6F71);
    ASSERT_NE(object, 0u);
    word(rdram(), object + sprite::tag) = 0x6F71;
    watch(object);
    // 0xFFFFFFF6 is -10 in two's complement, so a negative coordinate is covered. The last
    // argument, 1, selects the alternate table.
    run_call(func_8024FCC8, {object, 120, 0xFFFFFFF6, 1});
    EXPECT_EQ(shown.size(), 36u) << "eleven frames of three ticks and three more";
    EXPECT_EQ(shown.back(), picture(30));
    EXPECT_EQ(shown.front(), picture(20));
    EXPECT_EQ(single(rdram(), object + sprite::x), 120.0f);
    EXPECT_EQ(single(rdram(), object + sprite::y), -10.0f);

    // With 0 as the last argument the first table plays, and its eleventh frame, 40 + 10, stays on
    // the object.
    run_call(func_8024FCC8, {object, 0, 0, 0});
    EXPECT_EQ(word(rdram(), object + sprite::source_id), picture(50));
}

// A screen whose sprite could not be made animates 0: the animation takes
// as long as it does on a sprite and changes nothing.
TEST_F(FrontEndAnimations, AnimationsOfASpriteThatWasNeverMadeTakeTheirTimeAndChangeNothing) {
    // Fills two whole rows of both tables with loadable pictures, repeating the same eleven ids,
    // so no load fails for want of a picture in either row.
    for (uint32_t k = 0; k < 22; ++k) {
        word(rdram(), answer_frames + 4 * k) = picture(40 + k % 11);
        word(rdram(), answer_frames_alternate + 4 * k) = picture(20 + k % 11);
    }
    const uint32_t object = image_object(picture(1), 10.0f, 10.0f, 0x6F71);
    ASSERT_NE(object, 0u);
    struct Case {
        dideve_func_t* animation;
        // Words passed on the stack after the four register arguments; the second animation takes
        // none.
        std::vector<uint32_t> stack;
    };
    const Case cases[] = {{func_8024FA80, {0}}, {func_8024FCC8, {}}};
    for (const Case& test : cases) {
        std::array<size_t, 2> ticks{};
        // The real sprite runs first and counts into ticks[0], the address 0 into ticks[1].
        for (const uint32_t sprite : {object, 0u}) {
            size_t& counted = ticks[sprite == 0 ? 1 : 0];
            each_tick = [&counted](uint32_t) { ++counted; };
            run_call(test.animation, {sprite, 5, 5, 1}, test.stack);
        }
        // Equality alone would also hold if neither run took any time, so the animation on the
        // real sprite must first be seen to last.
        EXPECT_GT(ticks[0], 30u);
        EXPECT_EQ(ticks[1], ticks[0]);
    }
    EXPECT_TRUE(boot_test::fakes().prints.empty());
}

} // namespace
