// Draw hooks, background sprites and the checksum on crafted RAM.
#include "fakes.hpp"
#include "main_console.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace hook = main_segment::draw_hook;
namespace sprite = main_segment::sprite;

constexpr uint32_t hook_name = 0x806F2000;
constexpr uint32_t buffer = 0x806F2100;
constexpr uint32_t stack_top = boot_test::test_stack_top;

// record_hook is a plain function with no access to the fixture, so its notes live in a static
// that SetUp clears for each test.
std::vector<uint32_t>& hook_runs() {
    static std::vector<uint32_t> runs;
    return runs;
}

// r4 holds the argument the hook was added with, which tells the runs apart.
void record_hook(uint8_t*, dideve_context* ctx) { hook_runs().push_back(static_cast<uint32_t>(ctx->r4)); }

class DrawHooks : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        hook_runs().clear();
        console.ram().write_string(hook_name, "a-very-long-hook-name");
        console.ram().write_string(main_segment::default_hook_name, "hook-dflt");
    }

    uint8_t* rdram() { return console.rdram(); }

    // The first four arguments go in registers; the fifth and sixth go on the stack at 0x10 and
    // 0x14, and have to be there before the call. Returns the new record's address.
    uint32_t add(uint32_t tag, uint32_t key, uint32_t argument) {
        word(rdram(), stack_top + 0x10) = argument;
        word(rdram(), stack_top + 0x14) = console.address_of(record_hook);
        return console.call(func_8027ACF0, {hook_name, tag, 0, key});
    }

    // record_hook is registered here so that address_of can give it a console address.
    MainConsole console{{record_hook}};
};

// Keys 5, 1, 5 with arguments 51, 11, 52 have to run as 11, 51, 52.
TEST_F(DrawHooks, HooksRunInKeyOrderEqualKeysInInsertionOrderDisabledOnesKeepTheirPlace) {
    const uint32_t first_five = add(1, 5, 51);
    add(2, 1, 11);
    add(0xFFF1, 5, 52);
    // The name is longer than the field: the first 12 characters are kept, with no closing zero
    // among them.
    EXPECT_EQ(console.ram().read_bytes(first_five + hook::name, 12),
              std::vector<uint8_t>({'a', '-', 'v', 'e', 'r', 'y', '-', 'l', 'o', 'n', 'g', '-'}));
    console.call(func_8027B2BC);
    EXPECT_EQ(hook_runs(), (std::vector<uint32_t>{11, 51, 52}));
    EXPECT_EQ(word(rdram(), main_segment::draw_hook_running), 0u);

    // Tags compare sign-extended from 16 bits.
    console.call(func_8027B238, {0xFFFFFFF1, 0xFFFFFFFF});
    console.call(func_8027B2BC);
    EXPECT_EQ(hook_runs(), (std::vector<uint32_t>{11, 51, 52, 11, 51}));
    // Enables the hooks again. 52 returns behind 51, and the expected list keeps growing because
    // the runs are not cleared in between.
    console.call(func_8027B348);
    console.call(func_8027B2BC);
    EXPECT_EQ(hook_runs(), (std::vector<uint32_t>{11, 51, 52, 11, 51, 11, 51, 52}));

    // A full mask asks for tag 1 exactly, which removes 51 alone.
    console.call(func_8027B0DC, {1, 0xFFFFFFFF});
    hook_runs().clear();
    console.call(func_8027B2BC);
    EXPECT_EQ(hook_runs(), (std::vector<uint32_t>{11, 52}));
    EXPECT_EQ(word(rdram(), main_segment::draw_hook_pool), first_five) << "a removed record goes to the pool first";
    // With id 0 and mask 0 every tag matches, so the list empties.
    console.call(func_8027B0DC, {0, 0});
    EXPECT_EQ(word(rdram(), main_segment::draw_hooks), 0u);
}

TEST_F(DrawHooks, OverlayChangesPoolEveryHookAndFreeThePool) {
    const uint32_t block = add(1, 1, 1);
    add(1, 2, 2);
    console.call(func_8027B1CC);
    EXPECT_EQ(word(rdram(), main_segment::draw_hooks), 0u);
    uint32_t pooled = 0;
    for (uint32_t at = word(rdram(), main_segment::draw_hook_pool); at != 0; at = word(rdram(), at + hook::next))
        ++pooled;
    // The two records in use join the thirty that were not handed out.
    EXPECT_EQ(pooled, 32u);
    console.call(func_8027B37C);
    EXPECT_EQ(word(rdram(), main_segment::draw_hook_pool), 0u);
    // The first hook got the start of the block, so a request of the same size has to return that
    // very address once the block is free.
    EXPECT_EQ(console.call(malloc_dideve, {hook::size * hook::records_per_block}), block)
        << "the block is the heap's again";
}

TEST_F(DrawHooks, BackgroundSpritesBelongToTheCurrentProcessAndKeepTheirOwnDepthOrder) {
    console.start_image_files({{0, {.format = 8, .width = 64, .height = 32}}});
    word(rdram(), main_segment::process_current) = 0x806F3000;
    // z travels as raw float bits in r7, and the tag as the fifth argument on the stack.
    auto create = [&](float z, uint32_t tag) {
        word(rdram(), stack_top + 0x10) = tag;
        return console.call_on_console_thread(func_8027B528, {0x0A000001, 0, 0, std::bit_cast<uint32_t>(z)});
    };
    const uint32_t back = create(1.0f, 7);
    const uint32_t front = create(3.0f, 8);
    ASSERT_NE(back, 0u);
    EXPECT_EQ(word(rdram(), back + sprite::data), 0x806F3000u);
    EXPECT_EQ(word(rdram(), back + sprite::source_id), 0x0A000001u);
    EXPECT_EQ(word(rdram(), back + sprite::flags) & sprite::in_depth_list, 0u);
    EXPECT_EQ(word(rdram(), back + sprite::extension), sprite::extension_marker);
    EXPECT_EQ(console.ram().read_bytes(back + 0xBC, 5), (std::vector<uint8_t>{4, 1, 1, 0, 1}));
    EXPECT_EQ(console.ram().read_bytes(back + 0xC8, 6), (std::vector<uint8_t>{0, 4, 0, 4, 0, 0}));
    const uint32_t head = word(rdram(), boot::background_sprite_list);
    // The greater z comes first: 3 stands ahead of 1 although it was created later.
    EXPECT_EQ(word(rdram(), head + 8), front);
    EXPECT_EQ(word(rdram(), boot::foreground_list_2), 0u);

    const uint32_t third = create(5.0f, 9);
    word(rdram(), stack_top + 0x10) = 9;
    EXPECT_EQ(console.call_on_console_thread(func_8027B528, {0x0A000063, 0, 0, 0}), 0u)
        << "an unknown image gives no sprite";
    // Takes out the front sprite by its tag, then the back one by its record; the call with 0 has
    // to change nothing. That leaves the third, tag 9, at the head.
    console.call(func_8027B820, {8, 0xFFFFFFFF});
    console.call(func_8027B7E0, {back});
    console.call(func_8027B7E0, {0});
    const uint32_t left = word(rdram(), boot::background_sprite_list);
    EXPECT_EQ(word(rdram(), left + 8), third);
    EXPECT_EQ(word(rdram(), left + 0), 0u);
    console.call(func_8027B84C);
    EXPECT_EQ(word(rdram(), boot::background_sprite_list), 0u);
}

// The table of the polynomial 0x04C11DB7, most significant bit first, as the
// game's data carries it.
void plant_crc_table(uint8_t* rdram) {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000) != 0 ? (value << 1) ^ 0x04C11DB7 : value << 1;
        word(rdram, main_segment::crc_table + 4 * i) = value;
    }
}

// Asks the host's cksum tool, whose first number is the checksum. The text stands in single quotes
// in the shell command and so may not contain one. Returns 0 when the tool gives no number.
uint32_t posix_cksum(const std::string& text) {
    const std::string command = "printf '%s' '" + text + "' | cksum";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return 0;
    unsigned long value = 0;
    const int read = std::fscanf(pipe, "%lu", &value);
    pclose(pipe);
    return read == 1 ? static_cast<uint32_t>(value) : 0;
}

TEST_F(DrawHooks, ChecksumOfABufferIsThePosixCksum) {
    plant_crc_table(rdram());
    for (const std::string text : {"abc", "The quick brown fox jumps over the lazy dog"}) {
        console.ram().write_string(buffer, text);
        EXPECT_EQ(console.call(func_8027B400, {buffer, static_cast<uint32_t>(text.size())}), posix_cksum(text)) << text;
    }
    // A spoilt entry 0 would show in the result if the table were used. With no bytes the sum
    // stays 0, and its complement is 0xFFFFFFFF.
    word(rdram(), main_segment::crc_table) = 0xDEAD;
    EXPECT_EQ(console.call(func_8027B400, {buffer, 0}), 0xFFFFFFFFu) << "the empty buffer reads no table";
}

} // namespace
