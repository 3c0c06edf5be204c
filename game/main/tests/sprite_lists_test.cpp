// Sprite lists on crafted RAM: depth order, the node pool, deletions,
// hiding and the per-frame motion step.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;
namespace node = main_segment::sprite_node;

constexpr uint32_t image_id = 0x0A000003; // file-table entry 2
// An id less 0x0A000001 is its table entry, so this one is entry 3, the 8 by 8 image of the
// fixture.
constexpr uint32_t other_image_id = 0x0A000004;

// One call of the motion callback: the sprite's record and the mask bits of the channels that
// reached their targets in that step.
struct Arrival {
    uint32_t sprite;
    uint32_t mask;
    bool operator==(const Arrival&) const = default;
};

// The callback is a plain function and can't reach the fixture, so its notes go to this static
// list, which SetUp empties before each test.
std::vector<Arrival>& arrivals() {
    static std::vector<Arrival> list;
    return list;
}

// Called by the game's code with its first two arguments in r4 and r5.
void note_arrival(uint8_t*, dideve_context* ctx) {
    arrivals().push_back({static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5)});
}

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

class SpriteLists : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        arrivals().clear();
        console.start_image_files({{2, {.format = 24, .width = 32, .height = 16, .anchor_x = 5, .anchor_y = 6}},
                                   {3, {.format = 8, .width = 8, .height = 8}}});
    }

    uint8_t* rdram() { return console.rdram(); }

    // Creates a sprite at x 10, y 20 and returns its record, or 0 on failure. The four register
    // arguments are full, so z and the tag go to the stack at 0x10 and 0x14, and they must be
    // written before the call. Floats travel as their bit patterns.
    uint32_t create(float z, uint32_t tag = 1, uint32_t data = 0x1234, uint32_t id = image_id) {
        word(rdram(), test_stack_top + 0x10) = bits(z);
        word(rdram(), test_stack_top + 0x14) = tag;
        return console.call_on_console_thread(func_80277944, {data, id, bits(10.0f), bits(20.0f)});
    }

    // The z of every sprite of the depth list, head first.
    std::vector<float> depth_order() {
        // The list links nodes, not records: each node points to the next node and to its sprite's
        // record, and a next of 0 ends the walk.
        std::vector<float> order;
        for (uint32_t at = word(rdram(), boot::foreground_list_2); at != 0; at = word(rdram(), at + node::next))
            order.push_back(single(rdram(), word(rdram(), at + node::record) + sprite::z));
        return order;
    }

    std::vector<uint32_t> depth_records() {
        std::vector<uint32_t> records;
        for (uint32_t at = word(rdram(), boot::foreground_list_2); at != 0; at = word(rdram(), at + node::next))
            records.push_back(word(rdram(), at + node::record));
        return records;
    }

    static constexpr uint32_t test_stack_top = boot_test::test_stack_top;
    // The callback is handed to the console here so that the motion test can ask for its address
    // and store it in a record.
    MainConsole console{{note_arrival}};
};

TEST_F(SpriteLists, CreationFillsTheRecordFromTheImageAndKeepsTheDepthListLargestZFirst) {
    const uint32_t first = create(5.0f);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(word(rdram(), first + sprite::data), 0x1234u);
    EXPECT_EQ(word(rdram(), first + sprite::tag), 1u);
    EXPECT_EQ(word(rdram(), first + sprite::flags), sprite::in_depth_list);
    EXPECT_EQ(half(rdram(), first + sprite::image_width), 32);
    EXPECT_EQ(half(rdram(), first + sprite::image_height), 16);
    EXPECT_EQ(half(rdram(), first + sprite::anchor_x), 5);
    EXPECT_EQ(half(rdram(), first + sprite::anchor_y), 6);
    EXPECT_EQ(half(rdram(), first + sprite::crop), 0xFFFF);
    EXPECT_EQ(word(rdram(), first + sprite::extension_address), first + sprite::extension);
    EXPECT_EQ(single(rdram(), first + sprite::scale_x), 1.0f);
    EXPECT_EQ(word(rdram(), first + sprite::colour), 0xFFFFFFFFu);
    EXPECT_EQ(console.ram().read_bytes(first + 0xBC, 5), (std::vector<uint8_t>{9, 1, 0, 1, 0}));
    EXPECT_EQ(console.ram().read_bytes(first + 0xC8, 6), (std::vector<uint8_t>{4, 1, 5, 1, 5, 0}));
    // Record and node point at each other, which lets the tests below go from a record to its
    // node's flags.
    EXPECT_EQ(word(rdram(), word(rdram(), first + sprite::node) + node::record), first);

    // Equal z: the later one goes after the earlier, so it is drawn later.
    const uint32_t equal = create(5.0f);
    // The z values arrive as 5, 5, 9, 1, so 9 must go in at the head and 1 at the tail; plain
    // creation order would fail the check.
    create(9.0f);
    create(1.0f);
    EXPECT_EQ(depth_order(), (std::vector<float>{9.0f, 5.0f, 5.0f, 1.0f}));
    EXPECT_EQ(depth_records()[1], first);
    EXPECT_EQ(depth_records()[2], equal);
}

TEST_F(SpriteLists, TheSeventeenthSpriteTakesASecondBlockOfCells) {
    std::vector<uint32_t> records;
    for (int i = 0; i < 17; ++i)
        records.push_back(create(static_cast<float>(i)));
    // Cells of one block lie 228 bytes apart, the node first.
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(records[i] - records[i - 1], 228u);
    // A record starts 16 bytes into its cell, after the node, so this steps back to the start of
    // the first cell. Sixteen cells of 228 bytes make a block of 3648 bytes.
    const uint32_t first_block = records[0] - 16;
    EXPECT_FALSE(records[16] >= first_block && records[16] < first_block + 16 * 228)
        << "the 17th cell lies outside the first block";
    // With the 17th sprite in the first cell of the new block, the free list must start at the
    // cell right after it.
    EXPECT_EQ(word(rdram(), main_segment::sprite_free_nodes), records[16] - 16 + 228);
}

TEST_F(SpriteLists, DeletionsByTagAndDataWordAndHidingBySelection) {
    const uint32_t a = create(1.0f, 0x10, 7);
    const uint32_t b = create(2.0f, 0x11, 7);
    const uint32_t c = create(3.0f, 0x20, 8);
    // A sprite is selected when its tag under the mask equals the id: 0x10 and 0x11 both give 0x10
    // under 0xF0, while 0x20 gives 0x20 and stays visible.
    console.call(func_80278820, {0x10, 0xF0});
    EXPECT_NE(word(rdram(), word(rdram(), a + sprite::node) + node::flags) & node::hidden, 0u);
    EXPECT_NE(word(rdram(), word(rdram(), b + sprite::node) + node::flags) & node::hidden, 0u);
    EXPECT_EQ(word(rdram(), word(rdram(), c + sprite::node) + node::flags) & node::hidden, 0u);
    console.call(func_802788C4);
    EXPECT_EQ(word(rdram(), word(rdram(), a + sprite::node) + node::flags) & node::hidden, 0u);

    // Mask 0 with id 1 selects nothing.
    console.call(func_80278088, {1, 0});
    // Any tag under mask 0 is 0, which can't equal the id 1 but does equal the id 0 used further
    // down.
    EXPECT_EQ(depth_records().size(), 3u);
    // Every sprite with the data word goes, not just the first.
    console.call(func_802782D0, {7});
    EXPECT_EQ(depth_records(), (std::vector<uint32_t>{c}));
    // The query answers 0 for a deleted sprite and 1 for one still in the list.
    EXPECT_EQ(console.call(func_80278CB8, {a}), 0u);
    EXPECT_EQ(console.call(func_80278CB8, {c}), 1u);
    // Mask 0 with id 0 selects every sprite.
    console.call(func_80278088, {0, 0});
    EXPECT_TRUE(depth_records().empty());
    // Deleting 0 or a deleted sprite does nothing.
    console.call(func_80277DE0, {0});
    // c is already gone here. A second return of its node to the pool would let two later sprites
    // share one cell.
    console.call(func_80277DE0, {c});

    // A deleted node is reused first; its image reference was dropped.
    EXPECT_EQ(create(4.0f), c);
}

TEST_F(SpriteLists, AnOwnedDataBlockGoesBackToTheHeapWithItsSprite) {
    const uint32_t block = console.call(malloc_dideve, {0x40});
    const uint32_t record = create(1.0f, 1, block);
    // The flag is added with OR because the record already carries the depth-list flag from its
    // creation.
    word(rdram(), record + sprite::flags) |= sprite::owns_data;
    console.call(func_80277DE0, {record});
    // The heap can hand out the same address again only if deleting the sprite freed the block.
    EXPECT_EQ(console.call(malloc_dideve, {0x40}), block);
}

TEST_F(SpriteLists, ImageSpritesTakeTheGlyphHooksIdAndFailedCreationsLeaveNothingBehind) {
    // The hook swaps the requested id for the other image, so the record must show that image's id
    // and its width of 8, not 32.
    engine_test::engine().glyph_ids[image_id] = other_image_id;
    word(rdram(), test_stack_top + 0x10) = 9;
    const uint32_t record =
        console.call_on_console_thread(func_8027785C, {image_id, bits(1.0f), bits(2.0f), bits(3.0f)});
    ASSERT_NE(record, 0u);
    EXPECT_EQ(word(rdram(), record + sprite::data), other_image_id);
    EXPECT_EQ(word(rdram(), record + sprite::extension), sprite::extension_marker);
    EXPECT_EQ(word(rdram(), record + sprite::source_kind), 1u);
    // For 0x0A000004 this comes to 5.
    EXPECT_EQ(word(rdram(), record + sprite::source_id), other_image_id - 0x09FFFFFF);
    EXPECT_EQ(half(rdram(), record + sprite::image_width), 8);

    // Taken after the successful creation, so the two failures below must leave the pool's head
    // exactly here. Their id, 0x0A000063, would be table entry 98, which the fixture doesn't set
    // up.
    const uint32_t pool = word(rdram(), main_segment::sprite_free_nodes);
    EXPECT_EQ(console.call_on_console_thread(func_8027785C, {0x0A000063, 0, 0, 0}), 0u);
    EXPECT_EQ(create(1.0f, 1, 0, 0x0A000063), 0u);
    EXPECT_EQ(word(rdram(), main_segment::sprite_free_nodes), pool) << "the node went back to the pool";
    EXPECT_EQ(depth_records(), (std::vector<uint32_t>{record}));
}

// The drawers draw a sprite only as far as its record names a part of its
// image; one over a blank image (the line of a printed text) names all of
// it.
TEST_F(SpriteLists, ASpriteOverABlankImageNamesTheWholeImageToDraw) {
    // The fifth to eighth arguments, passed on the stack as in the other creation calls.
    for (const auto& [offset, value] :
         {std::pair{0x10u, bits(4.0f)}, {0x14u, bits(5.0f)}, {0x18u, bits(6.0f)}, {0x1Cu, 7u}})
        word(rdram(), test_stack_top + offset) = value;
    const uint32_t record = console.call_on_console_thread(func_80278D10, {0x1234, 10, 8, 24});
    ASSERT_NE(record, 0u);
    EXPECT_EQ(word(rdram(), record + sprite::extension), sprite::extension_marker);
    EXPECT_EQ(word(rdram(), record + sprite::source_kind), 1u) << "a crop rectangle";
    // The four crop edges are halfwords, hence the step of 2.
    for (uint32_t edge = 0; edge < 8; edge += 2)
        EXPECT_EQ(half(rdram(), record + sprite::crop + edge), 0xFFFF) << "every edge the image's own";
    EXPECT_EQ(half(rdram(), record + sprite::image_width), 10);
    EXPECT_EQ(depth_records(), (std::vector<uint32_t>{record}));
}

TEST_F(SpriteLists, MotionStopsChannelsAtTheirTargetsAndTellsTheCallback) {
    const uint32_t record = create(1.0f);
    const uint32_t sprite_node = word(rdram(), record + sprite::node);
    // The node is hidden as well as moving, so the test also shows that hidden sprites keep
    // moving.
    word(rdram(), sprite_node + node::flags) = node::moving | node::hidden;
    // x moves toward 12 at +1.5 per frame; y has velocity 0 and sits on its
    // target; scale x jumps past its target.
    single(rdram(), record + 0x64) = 1.5f;
    single(rdram(), record + 0x30) = 12.0f;
    single(rdram(), record + 0x34) = 20.0f;
    single(rdram(), record + 0x7C) = -4.0f;
    // Scale x starts at 1 with a velocity of -4, so one step would take it to -3, well past 0.5;
    // it must be held at the target.
    single(rdram(), record + 0x5C) = 0.5f;
    // The bits stand for x (0x01), y (0x02) and scale x (0x40). A channel's bit is cleared when it
    // arrives, so 0x43 becomes 0x03 after the first step and 0x02 after the second.
    word(rdram(), record + sprite::target_mask) = 0x01 | 0x02 | 0x40;
    word(rdram(), record + sprite::target_callback) = console.address_of(note_arrival);

    console.call(func_802789DC);
    EXPECT_EQ(single(rdram(), record + sprite::x), 11.5f);
    EXPECT_EQ(single(rdram(), record + sprite::scale_x), 0.5f) << "stopped exactly at the target";
    EXPECT_EQ(single(rdram(), record + 0x7C), 0.0f);
    EXPECT_EQ(arrivals(), (std::vector<Arrival>{{record, 0x40}}));
    EXPECT_EQ(word(rdram(), record + sprite::target_mask), 0x03u);

    console.call(func_802789DC);
    // From 11.5 a full step would reach 13, so x is held at its target of 12 and reported now.
    EXPECT_EQ(single(rdram(), record + sprite::x), 12.0f);
    EXPECT_EQ(arrivals().back(), (Arrival{record, 0x01}));
    EXPECT_EQ(word(rdram(), record + sprite::target_mask), 0x02u) << "a velocity of 0 never arrives";

    console.call(func_802789DC);
    // The third step reports nothing new: x has already arrived, and y still waits with its bit
    // set while the node stays marked as moving.
    EXPECT_EQ(arrivals().size(), 2u);
    EXPECT_EQ(word(rdram(), sprite_node + node::flags) & node::moving, node::moving);
}

} // namespace
