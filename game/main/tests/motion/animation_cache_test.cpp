// The animation file and cache through the game's file system on a
// synthetic ROM: opening with the header check (a rejected file gives back
// what it took), closing and freeing, and sequences of loads and releases
// by motion channels, run in a game process so that a short file heap can
// make it wait and evict.
#include "animation_data.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "process_actors.hpp"
#include "rom_image.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>

#include <divederirid/message_queues.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::word;
using motion_test::Animation;

// The ROM entry is named ANIMS.BIN while the string planted here is lower case, so every
// successful open in these tests also depends on a lookup that ignores case.
constexpr uint32_t file_name = 0x806F2000;
constexpr uint32_t missing_name = 0x806F2020;
constexpr uint32_t header_word = 0x414E4D31;
constexpr uint32_t file_heap_memory = 0x80560000;
// Roomy enough that slots run out before memory does: 32 blocks of 240 bytes with 32 of header
// each take 8704 bytes and the directory 4352, together 13056 of the 65536.
constexpr uint32_t file_heap_size = 0x10000;
// Room for exactly two animation blocks of 240 bytes (two headers of 32
// and the heap's own 64).
constexpr uint32_t small_heap_memory = 0x80578000;
// This comes to 576 bytes. A third block of 240 can't fit, since three of them alone need 720, so
// the third load has to wait or evict.
constexpr uint32_t small_heap_size = 240 + 32 + 240 + 64;
// The sequences use channels 0 to 32, one more than the cache has slots, so the records reach up
// to 0x80580C60 and that range must stay clear of everything else planted here.
constexpr uint32_t channels = 0x80580000; // channel records, 0x60 apart
constexpr uint32_t channel_spacing = 0x60;
// Must stay above 32: the sequences that fill all 32 slots with animations 0-31 then ask for
// animation 32.
constexpr uint32_t anim_count = 34;

// Holds the address of the loaded directory, and 0 while there is none.
constexpr uint32_t directory_word = 0x802E9500;
// Nonzero while the file is open. It is separate from the directory word because a rejected header
// leaves the file open with no directory.
constexpr uint32_t file_word = 0x802AA540;
// 32 slots of 20 bytes, 640 in all. The tests read a slot as: animation at +0x00, block address at
// +0x04 (0 marks a free slot), file position at +0x08, users at +0x0C and size at +0x10.
constexpr uint32_t cache = 0x802E04D0;
// Offset in a channel record of the address of the block the channel holds. The sequence test
// takes 0 as holding none.
constexpr uint32_t anim_data_field = 0x24;
constexpr uint32_t anim_id_field = 0x10;

uint32_t channel(uint32_t index) { return channels + channel_spacing * index; }
// Slots are 20 bytes apart, so slot 5 lies 100 bytes in, at 0x802E0534.
uint32_t slot(uint32_t index) { return cache + 20 * index; }

// Animations 0-33: 4 frames of 3 joints, 240 bytes each, each root track
// numbered by its animation.
std::map<uint32_t, Animation> animations() {
    std::map<uint32_t, Animation> all;
    // The number passed on differs for each animation, so their bytes differ too, and comparing a
    // block with its animation's bytes exposes a slot filled from the wrong place in the file.
    for (uint32_t n = 0; n < anim_count; ++n)
        all[n] = motion_test::numbered_animation(4, 3, static_cast<float>(n + 1));
    return all;
}

// Blocks the heap has handed out and not taken back.
size_t blocks_taken(uint8_t* rdram, uint32_t heap) {
    // Walks the heap's chain of taken blocks: the word at +0x08 of the heap leads to the first,
    // the word at +0x08 of each block to the next, and 0 ends it. A heap with nothing handed out
    // gives 0.
    size_t count = 0;
    for (uint32_t at = word(rdram, heap + 0x08); at != 0; at = word(rdram, at + 0x08))
        ++count;
    return count;
}

// Prepares a console with a ROM, a started file system and an empty file heap, but leaves the file
// closed, so that each test opens it with the header word it wants to try. GoogleTest builds a new
// fixture for every test, so no console RAM carries over.
class AnimationFile : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        prepare_actors(console);
        const std::vector<uint8_t> file = motion_test::animation_file(header_word, animations());
        boot_test::load_file_system_rom({{"ANIMS.BIN", 5, file, static_cast<uint32_t>(file.size())}});
        console.ram().write_string(file_name, "anims.bin");
        console.ram().write_string(missing_name, "NOPE.BIN");
        // The queue has room for one message and is created by the test itself, ahead of the file
        // system's start and of any read.
        osCreateMesgQueue(rdram(), static_cast<int32_t>(boot::dma_queue),
                          static_cast<int32_t>(boot::dma_queue_messages), 1);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // file system that did not start.
        ASSERT_EQ(console.call_on_console_thread(fs_init, {boot_test::file_system_rom}), 0u);
        // The game finds its file heap through this word, so it must be set before any open or
        // load. The tests also pass file_heap_memory itself as the heap's address when they count
        // blocks.
        word(rdram(), boot::arena_b_heap) = console.call(func_80002390, {file_heap_memory, file_heap_size, 16, 16});
    }

    uint8_t* rdram() { return console.rdram(); }
    // Gives 0 when the header word matches and 1 when it doesn't. A missing file never returns,
    // which is why that case is a death test.
    uint32_t open(uint32_t expected) { return console.call_on_console_thread(func_8027C9AC, {0, file_name, expected}); }

    MainConsole console{{actor, note_kill}};
};

// One block left in the heap means the directory alone: the header buffer is needed only for the
// check. A second open that kept the first directory would leave 2.
TEST_F(AnimationFile, OpensChecksItsHeaderAndKeepsOnlyTheDirectory) {
    EXPECT_EQ(open(header_word), 0u);
    const uint32_t directory = word(rdram(), directory_word);
    ASSERT_NE(directory, 0u);
    EXPECT_NE(word(rdram(), file_word), 0u);
    // Vectors of different lengths never compare equal, so this also fixes the laid out directory
    // at 0x1100 bytes, 4352.
    EXPECT_EQ(console.ram().read_bytes(directory, 0x1100), motion_test::lay_out(animations()).directory);
    EXPECT_EQ(blocks_taken(rdram(), file_heap_memory), 1u) << "the header buffer went back";

    // Loading again gives the first directory back before taking a new one.
    EXPECT_EQ(open(header_word), 0u);
    EXPECT_EQ(blocks_taken(rdram(), file_heap_memory), 1u);
    EXPECT_TRUE(boot_test::fakes().prints.empty());
}

TEST_F(AnimationFile, RejectedHeaderGivesBothBuffersBackAndLeavesTheFileOpen) {
    EXPECT_EQ(open(header_word + 1), 1u);
    EXPECT_EQ(word(rdram(), directory_word), 0u);
    EXPECT_NE(word(rdram(), file_word), 0u);
    EXPECT_EQ(blocks_taken(rdram(), file_heap_memory), 0u) << "no leak";
    ASSERT_EQ(boot_test::fakes().prints.size(), 1u);
    const boot_test::Print& print = boot_test::fakes().prints[0];
    EXPECT_EQ(print.format, 0x802ACFD8u);
    EXPECT_EQ(print.slots[0], file_name);
    // The message names the word the caller expected first and the word found in the file second;
    // swapping the two would still look plausible in a log.
    EXPECT_EQ(print.slots[1], header_word + 1);
    EXPECT_EQ(print.slots[2], header_word);

    // A retry with the right word finds the heap as it was.
    EXPECT_EQ(open(header_word), 0u);
    EXPECT_EQ(blocks_taken(rdram(), file_heap_memory), 1u);
}

TEST_F(AnimationFile, ClosesOnceAndFreesTheDirectoryAndResetsTheCache) {
    ASSERT_EQ(open(header_word), 0u);
    // Fills all 160 words of the cache with a nonzero pattern. Without it the zeros checked at the
    // end could be left over from a cache that was never used.
    for (uint32_t i = 0; i < 640; i += 4)
        word(rdram(), cache + i) = 0x5A5A5A5A;
    // The result tells whether there was a file to close: 1 the first time, 0 when called again.
    EXPECT_EQ(console.call_on_console_thread(func_8027C970), 1u);
    EXPECT_EQ(word(rdram(), file_word), 0u);
    EXPECT_EQ(console.call_on_console_thread(func_8027C970), 0u) << "nothing open";

    console.call_on_console_thread(func_8027C910);
    EXPECT_EQ(word(rdram(), directory_word), 0u);
    EXPECT_EQ(blocks_taken(rdram(), file_heap_memory), 0u);
    EXPECT_EQ(console.ram().read_words(cache, 160), std::vector<uint32_t>(160, 0));
    EXPECT_EQ(word(rdram(), file_heap_memory + 0x0C), 0x8027DC98u) << "the cache reports the heap's troubles";
}

// The message is chosen by the low 16 bits: 0x10002 prints the message of code 2, yet the whole
// 0x10002 is passed on to the print. 7 is the first code past the table, and 0x8000 and 0xFFFF
// would be negative as signed halfwords, so a check of the upper bound alone would let them
// through.
TEST_F(AnimationFile, ReportCallbackPrintsCodesZeroToSixOnly) {
    const std::pair<uint32_t, std::optional<uint32_t>> cases[] = {
        {0, 0x802AD038},   {3, 0x802AD088},        {6, 0x802AD114},       {0x10002, 0x802AD070},
        {7, std::nullopt}, {0xFFFF, std::nullopt}, {0x8000, std::nullopt}};
    for (const auto& [code, message] : cases) {
        SCOPED_TRACE(code);
        // The fake collects prints across calls, so each case starts from an empty list to make
        // the count of one meaningful.
        boot_test::fakes().prints.clear();
        console.call(func_8027DC98, {file_heap_memory, code, 0x120, 0x77});
        if (!message) {
            EXPECT_TRUE(boot_test::fakes().prints.empty());
            continue;
        }
        ASSERT_EQ(boot_test::fakes().prints.size(), 1u);
        EXPECT_EQ(boot_test::fakes().prints[0].format, *message);
        EXPECT_EQ(boot_test::fakes().prints[0].slots[0], code) << "the registers as the heap passed them";
        EXPECT_EQ(boot_test::fakes().prints[0].slots[1], 0x120u);
        EXPECT_EQ(boot_test::fakes().prints[0].slots[2], 0x77u);
    }
}

using AnimationFileDeathTest = AnimationFile;

TEST_F(AnimationFileDeathTest, MissingFileEndsTheProgram) {
    // In this style the child process starts the test binary anew and runs this test from SetUp
    // on, instead of continuing from a fork in the middle of it. GoogleTest restores the flag
    // after the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(console.call_on_console_thread(func_8027C9AC, {0, missing_name, header_word}),
                testing::ExitedWithCode(1), "");
}

// Sequences of loads and releases by channels. A load is a channel set to
// an animation with restart; the slot states after the sequence, and every
// kept block holding its animation's bytes as read from the file.
struct Op {
    enum Kind { set, release } kind;
    uint32_t channel;
    // Ignored for a release, which gives up whatever the channel holds.
    uint32_t anim = 0;
};

struct SlotState {
    uint32_t slot;
    uint32_t anim;
    // 0 means idle: the block stays cached and can be found again, but may be evicted.
    int32_t users;
};

struct CacheCase {
    const char* name;
    bool small_heap;
    std::vector<Op> ops;
    std::vector<SlotState> slots; // the slots in use or idle; the others are free
    size_t heap_reports;          // out-of-memory reports of the file heap
};

// GoogleTest finds this by its argument's type and uses it in failure messages, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const CacheCase& cache_case, std::ostream* out) { *out << cache_case.name; }

// Channel i loads animation i, so each of the 32 slots ends up with one user and none can be
// evicted.
std::vector<Op> fill_all_slots() {
    std::vector<Op> ops;
    for (uint32_t i = 0; i < 32; ++i)
        ops.push_back({Op::set, i, i});
    return ops;
}

// In short_heap_evicts_the_first_idle_block, channels 0 and 1 fill slots 0 and 1 with animations 1
// and 2, and the release leaves slot 0 idle. Loading 3 finds no memory, which is the one report,
// then evicts slot 0 and moves in: {0, 3, 1}. With a roomy heap idle blocks are left alone: when
// channel 0 moves from 3 to 6, animation 3 stays in slot 0 with no users and 6 takes free slot 3.
std::vector<CacheCase> cache_cases() {
    std::vector<CacheCase> cases = {
        {"two_channels_share_one_block", false, {{Op::set, 0, 1}, {Op::set, 1, 1}}, {{0, 1, 2}}, 0},
        {"released_blocks_stay_idle",
         false,
         {{Op::set, 0, 1}, {Op::set, 1, 1}, {Op::release, 0}, {Op::release, 1}},
         {{0, 1, 0}},
         0},
        {"own_animation_again_is_found_cached", false, {{Op::set, 0, 2}, {Op::set, 0, 2}}, {{0, 2, 1}}, 0},
        {"other_animations_take_free_slots_in_order",
         false,
         {{Op::set, 0, 3}, {Op::set, 1, 4}, {Op::set, 2, 5}, {Op::set, 0, 6}},
         {{0, 3, 0}, {1, 4, 1}, {2, 5, 1}, {3, 6, 1}},
         0},
        {"release_of_nothing_changes_nothing",
         false,
         {{Op::set, 0, 1}, {Op::release, 0}, {Op::release, 0}},
         {{0, 1, 0}},
         0},
        {"short_heap_evicts_the_first_idle_block",
         true,
         {{Op::set, 0, 1}, {Op::set, 1, 2}, {Op::release, 0}, {Op::set, 2, 3}},
         {{0, 3, 1}, {1, 2, 1}},
         1},
        {"short_heap_reuses_an_idle_block_found_cached",
         true,
         {{Op::set, 0, 1}, {Op::set, 1, 2}, {Op::release, 0}, {Op::set, 2, 1}},
         {{0, 1, 1}, {1, 2, 1}},
         0},
    };
    // Releasing channel 5 makes slot 5 the only idle one, so animation 32 must land there. The
    // heap still has room, hence no report is expected although a block is evicted.
    CacheCase full{"no_free_slot_evicts_without_allocating", false, fill_all_slots(), {}, 0};
    full.ops.push_back({Op::release, 5});
    full.ops.push_back({Op::set, 32, 32});
    for (uint32_t i = 0; i < 32; ++i)
        full.slots.push_back({i, i == 5 ? 32 : i, 1});
    cases.push_back(full);
    return cases;
}

// AnimationFile is a plain fixture, so the parameter comes from the second base. The TEST_F tests
// on this class have no parameter and must not call GetParam.
class CacheSequences : public AnimationFile, public testing::WithParamInterface<CacheCase> {
protected:
    // Runs the sequence in a game process, so that the heap can make it
    // sleep; the dispatcher wakes it frames later.
    void play(const std::vector<Op>& ops) {
        // Shows that the process got through its whole sequence. Without it, a load that never
        // woke up would pass for a finished one.
        bool done = false;
        // Holds references to this call's ops and flag, so it is only good while play runs. Every
        // play stores a new one before it starts the scheduler.
        behaviours()['C'] = [&ops, &done](uint8_t* rdram, dideve_context* ctx, uint32_t) {
            for (const Op& op : ops) {
                if (op.kind == Op::set)
                    call_game(rdram, ctx, func_8027E11C, {0, channel(op.channel), 0, op.anim});
                else
                    call_game(rdram, ctx, func_8027E054, {channel(op.channel)});
            }
            done = true;
            return 1000u;
        };
        console.run([](Scheduler& scheduler) {
            create_actor(scheduler, func_802740D4, 'C', 0x77);
            // The retraces give a sleeping load the frames it needs to wake and finish. A sequence
            // that needs more than 12 fails at the check of done below.
            scheduler.retraces(12);
        });
        ASSERT_TRUE(done);
    }
};

TEST_P(CacheSequences, LoadShareEvictAndRelease) {
    const CacheCase& test = GetParam();
    ASSERT_EQ(open(header_word), 0u);
    // The heap is swapped only after the open: the directory's 4352 bytes would not fit in the
    // small heap's 576. The new heap must be in place before func_8027DD2C is called.
    if (test.small_heap) {
        word(rdram(), boot::arena_b_heap) = console.call(func_80002390, {small_heap_memory, small_heap_size, 16, 16});
        console.call(func_8027DD2C);
    }
    // Drops whatever was printed while opening, so that only the sequence's own reports are
    // counted.
    boot_test::fakes().prints.clear();
    play(test.ops);

    std::vector<bool> expected_in_use(32, false);
    const std::map<uint32_t, Animation> all = animations();
    const motion_test::AnimationFile layout = motion_test::lay_out(all);
    for (const SlotState& state : test.slots) {
        SCOPED_TRACE(state.slot);
        expected_in_use[state.slot] = true;
        const uint32_t at = slot(state.slot);
        EXPECT_EQ(word(rdram(), at + 0x00), state.anim);
        EXPECT_EQ(static_cast<int32_t>(word(rdram(), at + 0x0C)), state.users);
        // The position kept in the slot lies 4 bytes past the offset in the layout.
        EXPECT_EQ(word(rdram(), at + 0x08), layout.offsets.at(state.anim) + 4);
        // All animations have the same size, so the block of an evicted one fits its successor, as
        // when animation 32 follows 5.
        EXPECT_EQ(word(rdram(), at + 0x10), 240u);
        const std::vector<uint8_t> bytes = all.at(state.anim).bytes();
        EXPECT_EQ(console.ram().read_bytes(word(rdram(), at + 0x04), bytes.size()), bytes);
    }
    for (uint32_t i = 0; i < 32; ++i) {
        if (!expected_in_use[i]) {
            // Only the block address decides whether a slot is free, so its other words are not
            // checked.
            EXPECT_EQ(word(rdram(), slot(i) + 0x04), 0u) << "slot " << i << " is free";
        }
    }
    // Each channel that holds a block holds its animation's.
    for (const Op& op : test.ops) {
        const uint32_t held = word(rdram(), channel(op.channel) + anim_data_field);
        if (held == 0)
            continue;
        const uint32_t anim = word(rdram(), channel(op.channel) + anim_id_field);
        bool found = false;
        // The animation and the address must match in one and the same slot. A channel with the
        // right number but another animation's block does not pass.
        for (const SlotState& state : test.slots)
            found = found || (state.anim == anim && word(rdram(), slot(state.slot) + 0x04) == held);
        EXPECT_TRUE(found) << "channel " << op.channel;
    }
    size_t reports = 0;
    for (const boot_test::Print& print : boot_test::fakes().prints) {
        // This is the message of code 0 in the callback test above; prints with other formats
        // don't count.
        if (print.format != 0x802AD038)
            continue;
        ++reports;
        EXPECT_EQ(print.slots[1], 240u) << "the size asked for";
    }
    EXPECT_EQ(reports, test.heap_reports);
}

// GoogleTest wants these names unique and made of letters, digits and underscores, so a new case's
// name must follow suit.
INSTANTIATE_TEST_SUITE_P(Table, CacheSequences, testing::ValuesIn(cache_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The cached block is shared, not read again: a mark left in it survives a
// second load of the same animation.
TEST_F(CacheSequences, CachedAnimationIsNotReadAgain) {
    ASSERT_EQ(open(header_word), 0u);
    play({{Op::set, 0, 7}});
    const uint32_t block = word(rdram(), channel(0) + anim_data_field);
    // Overwrites the start of the cached block with a value the file does not have there, so that
    // another read into the block would wipe it out.
    word(rdram(), block) = 0xC0FFEE00;
    play({{Op::set, 1, 7}});
    EXPECT_EQ(word(rdram(), channel(1) + anim_data_field), block);
    EXPECT_EQ(word(rdram(), block), 0xC0FFEE00u);
}

using CacheSequencesDeathTest = CacheSequences;

TEST_F(CacheSequencesDeathTest, NothingToEvictEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(open(header_word), 0u);
    std::vector<Op> ops = fill_all_slots();
    // All 32 slots have a user by now, so the 33rd animation finds neither a free slot nor an idle
    // one. The case in the table differs only by its release of channel 5.
    ops.push_back({Op::set, 32, 32});
    EXPECT_EXIT(play(ops), testing::ExitedWithCode(1), "");
}

} // namespace
