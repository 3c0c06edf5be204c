/*
 * Drives the mod heap through the exports that mods call, with the argument in r4 and the result
 * in r2, as a recompiled call would pass them. A test first gives init_heap a start address, then
 * allocates and frees blocks in reserved console RAM. The heap belongs to the process and not to
 * the fixture, so each test initializes it anew or checks that a refused start leaves none.
 */
#include <dideve/mod_heap.hpp>
#include <dideve/overlays.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

using dideve::memory::word;

namespace {

class ModHeap : public testing::Test {
protected:
    // Registers the exports on every call, so free_export relies on an allocation having come
    // before it. Results must be sign-extended: block 0x81012360 comes back as 0xFFFFFFFF81012360.
    uint32_t alloc_export(uint32_t size) {
        ctx_.r4 = size;
        ctx_.r2 = 0xDEAD;
        dideve::register_heap_exports();
        dideve::overlays::get_base_export("dideve_alloc")(ram_.rdram(), &ctx_);
        EXPECT_EQ(ctx_.r2, dideve::sign_extend(static_cast<uint32_t>(ctx_.r2)));
        return static_cast<uint32_t>(ctx_.r2);
    }
    void free_export(uint32_t address) {
        ctx_.r4 = dideve::sign_extend(address);
        dideve::overlays::get_base_export("dideve_free")(ram_.rdram(), &ctx_);
    }

    velmor_test::ReservedConsoleRam ram_;
    dideve_context ctx_{};
};

} // namespace

TEST_F(ModHeap, StartsAlignedAboveTheModsAndHandsOutConsoleAddresses) {
    testing::internal::CaptureStdout();
    // 0x81012345 is rounded up to 16 bytes, 0x81012350. Its offset 0x01012350 plus the size
    // 0x1EFEDCB0 makes 0x20000000, the end of the heap.
    ASSERT_TRUE(dideve::init_heap(ram_.rdram(), 0x81000000 + 0x12345));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Initializing dideve heap at offset 0x01012350 with size 0x1EFEDCB0\n");

    const uint32_t first = alloc_export(100);
    const uint32_t second = alloc_export(0x100000);
    for (const uint32_t block : {first, second}) {
        EXPECT_GT(block, 0x81012350u);
        EXPECT_LT(block, dideve::mod_heap_end);
        EXPECT_EQ(block % 16, 0u);
    }
    word(ram_.rdram(), first) = 0x12345678;
    // Writes the last word of the large block, which shows that the whole block is backed by
    // memory and leaves the first one intact.
    word(ram_.rdram(), second + 0x100000 - 4) = 0x9ABCDEF0;
    EXPECT_EQ(word(ram_.rdram(), first), 0x12345678u);
}

TEST_F(ModHeap, FreedBlocksReturnAndBadAddressesAreIgnored) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(dideve::init_heap(ram_.rdram(), 0x81000000));
    testing::internal::GetCapturedStdout();

    const uint32_t block = alloc_export(64);
    free_export(0);
    free_export(0x80000010);
    free_export(0x10);
    free_export(0xFFFFFFF0);
    // A different address shows that none of the bad calls released the block.
    EXPECT_NE(alloc_export(64), block);
    free_export(block);
    EXPECT_EQ(alloc_export(64), block);
    EXPECT_EQ(alloc_export(0x20000000), 0u);
    EXPECT_EQ(alloc_export(0), 0u);
}

TEST_F(ModHeap, StartsOutsideConsoleRamOrWithoutRoomAreRefused) {
    // In turn: the end of the heap, an address that wraps to zero when aligned, one just below
    // console RAM, one with only 16 bytes left, and one without the console base.
    for (const uint32_t start : {0xA0000000u, 0xFFFFFFF8u, 0x7FFFFFF0u, 0x9FFFFFF0u, 0x00001000u}) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(dideve::init_heap(ram_.rdram(), start)) << std::hex << start;
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(alloc_export(16), 0u) << std::hex << start;
    }
}
