// The image cache on crafted RAM: sharing by file name and key, counting,
// locks, the collection step and the maintenance modes.
#include "fakes.hpp"
#include "main_console.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::half;
using dideve::memory::word;
namespace image = main_segment::image;

class ImageCache : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        // Three image files, in the file table's name order, 16, 17 and 18
        // texels wide.
        const char* names[] = {"ATLAS.IMG", "FONT_A.IMG", "menu.img"};
        std::vector<boot_test::RomFile> files;
        for (uint32_t i = 0; i < 3; ++i)
            files.push_back(boot_test::rom_file({names[i], 24, static_cast<int32_t>(16 + i), 8}));
        boot_test::start_image_files(console.console(), files);
        console.ram().write_string(main_segment::image_default_name, "none-image");
        console.ram().write_string(main_segment::blank_image_name, "blk");
    }

    uint8_t* rdram() { return console.rdram(); }

    // The id is 0x0A000001 plus the entry, so entry 1 asks for 0x0A000002, which is FONT_A.IMG. A
    // nonzero `fresh` asks for a load of its own even when the same file and key are already
    // loaded.
    uint32_t acquire(uint32_t entry, uint32_t key, uint32_t fresh = 0) {
        return console.call_on_console_thread(func_80275BCC, {0x0A000001 + entry, key, 0, fresh});
    }
    // Blocks in the image arena: one for each image loaded and kept.
    uint32_t loaded_blocks() {
        // Follows the links at offset 0x08 from the heap record until a zero link, so an empty
        // arena counts 0.
        uint32_t count = 0;
        for (uint32_t at = word(rdram(), word(rdram(), boot::arena_a_heap) + 0x08); at != 0;
             at = word(rdram(), at + 0x08))
            ++count;
        return count;
    }
    // Read as signed because a collection takes an unused record to -1, which the raw half would
    // show as 0xFFFF.
    int16_t count(uint32_t record) { return static_cast<int16_t>(half(rdram(), record + image::count)); }
    void release(uint32_t record) { console.call_on_console_thread(func_80275F34, {record}); }
    void collect() { console.call_on_console_thread(func_80275FC0); }

    MainConsole console{};
};

TEST_F(ImageCache, SameFileAndKeyIsSharedOtherKeysAndFreshRequestsLoadAgain) {
    const uint32_t font = acquire(1, 5);
    ASSERT_NE(font, 0u);
    EXPECT_EQ(console.ram().read_string(font + image::name), "FONT_A.IMG");
    EXPECT_EQ(word(rdram(), font + image::width), 17u);
    EXPECT_EQ(count(font), 1);
    // The second request for the same file and key hands back the same record and only raises its
    // count from 1 to 2.
    EXPECT_EQ(acquire(1, 5), font);
    EXPECT_EQ(count(font), 2);
    const uint32_t other_key = acquire(1, 6);
    EXPECT_NE(other_key, font);
    EXPECT_NE(acquire(1, 5, 1), font) << "a fresh copy is loaded whatever is loaded already";
    // Four acquires have left three blocks: the first load, the one under key 6 and the fresh
    // copy. The shared acquire added none.
    EXPECT_EQ(loaded_blocks(), 3u);
    EXPECT_EQ(word(rdram(), font + image::handle), word(rdram(), font + image::pixels) - 32)
        << "the record holds the arena block whose texels follow its header";
    EXPECT_EQ(word(rdram(), main_segment::image_loading), 0u);

    // A record's name is the file's with its first 15 characters upper-cased.
    EXPECT_EQ(console.ram().read_string(acquire(2, 0) + image::name), "MENU.IMG");
}

TEST_F(ImageCache, ReleasedImageGoesAtTheSecondCollectionUnlessAcquiredBetween) {
    const uint32_t record = acquire(0, 0);
    release(record);
    // A release only lowers the count. The image stays loaded at 0 until collections have passed
    // over it.
    EXPECT_EQ(count(record), 0);
    collect();
    EXPECT_EQ(count(record), -1);
    // From -1 the acquire sets the count straight to 1, not to 0, and the arena still holds the
    // single block loaded at the start.
    EXPECT_EQ(acquire(0, 0), record) << "revived without a reload";
    EXPECT_EQ(count(record), 1);
    EXPECT_EQ(loaded_blocks(), 1u);

    release(record);
    // The first collection after the release moves the count from 0 to -1 and keeps the block; the
    // second one frees it.
    collect();
    EXPECT_EQ(loaded_blocks(), 1u);
    collect();
    EXPECT_EQ(loaded_blocks(), 0u) << "the block went back to the arena";
    EXPECT_EQ(word(rdram(), main_segment::image_loaded_list), 0u);
    EXPECT_EQ(word(rdram(), main_segment::image_free_list), record) << "the record is pooled first";
}

TEST_F(ImageCache, LockedImagesKeepTheirCountThroughAcquiresAndReleases) {
    const uint32_t record = acquire(0, 3);
    // The lock is set by key: 3 is the key the record was acquired with.
    console.call(func_802763AC, {3, 0xFFFFFFFF});
    EXPECT_EQ(half(rdram(), record + image::flags) & image::locked, image::locked);
    EXPECT_EQ(acquire(0, 3), record);
    release(record);
    release(record);
    // If locked images were counted, one more acquire and two releases would have brought this to
    // 0.
    EXPECT_EQ(count(record), 1);
    console.call(func_80276478, {3, 0xFFFFFFFF});
    // With the lock gone, the same release takes the count from 1 to 0.
    release(record);
    EXPECT_EQ(count(record), 0);
    // A zero record must be accepted by the release; the call only has to return.
    release(0);
}

TEST_F(ImageCache, MaintenanceDropsUnlockedOrOnlyLockedImagesAndModeZeroForgetsAll) {
    const uint32_t plain = acquire(0, 0);
    const uint32_t locked = acquire(1, 0);
    console.call(func_8027635C, {locked});
    // Raises the plain image's count to 2, so the 0 below shows that mode 1 drops all of its uses
    // at once and does not just take one away.
    acquire(0, 0);
    console.call_on_console_thread(func_80276308, {1});
    EXPECT_EQ(count(plain), 0);
    EXPECT_EQ(count(locked), 1);
    // Mode 2 is the counterpart for locked images: it zeroes the count and clears the lock flag
    // too.
    console.call_on_console_thread(func_80276308, {2});
    EXPECT_EQ(count(locked), 0);
    EXPECT_EQ(half(rdram(), locked + image::flags) & image::locked, 0);

    ASSERT_NE(loaded_blocks(), 0u);
    // Set beforehand so the test can see mode 0 clear it along with the loaded list.
    word(rdram(), boot::arena_reset_word) = 1;
    console.call_on_console_thread(func_80276308, {0});
    EXPECT_EQ(word(rdram(), main_segment::image_loaded_list), 0u);
    EXPECT_EQ(word(rdram(), boot::arena_reset_word), 0u);
    EXPECT_EQ(loaded_blocks(), 0u) << "the arena starts empty again";
    std::vector<uint32_t> pooled;
    for (uint32_t at = word(rdram(), main_segment::image_free_list); at != 0; at = word(rdram(), at + image::next))
        pooled.push_back(at);
    EXPECT_EQ(pooled.size(), 32u) << "the whole block of records is free again";
}

TEST_F(ImageCache, AFailedLoadKeepsTheRecordFreeAndBlankImagesGetTheBlankName) {
    // The table has only entries 0 to 2, so entry 7 has no file and the acquire returns 0.
    EXPECT_EQ(acquire(7, 0), 0u);
    // The record used for the failed load is at the head of the free list again, its handle left
    // at 0xFFFFFFFF.
    const uint32_t tried = word(rdram(), main_segment::image_free_list);
    EXPECT_EQ(word(rdram(), tried + image::handle), 0xFFFFFFFFu);
    EXPECT_EQ(word(rdram(), main_segment::image_loaded_list), 0u);

    // The fifth argument travels on the caller's stack at offset 0x10; it ends up as the blank
    // image's flags.
    word(rdram(), boot_test::test_stack_top + 0x10) = 0x40;
    const uint32_t blank = console.call_on_console_thread(func_802765A4, {30, 10, 24, 9});
    // The blank image takes the very record the failed load gave back, so that failure used up
    // none of the pool.
    EXPECT_EQ(blank, tried);
    EXPECT_EQ(console.ram().read_string(blank + image::name), "blk");
    EXPECT_EQ(half(rdram(), blank + image::key), 9);
    EXPECT_EQ(half(rdram(), blank + image::flags), 0x40);
    EXPECT_EQ(word(rdram(), blank + image::width), 30u);
    EXPECT_EQ(word(rdram(), blank + image::format), 24u);
    EXPECT_EQ(word(rdram(), blank + image::pixels), word(rdram(), blank + image::handle) + 32);
}

// The debug switch turns on a diagnostic for each load and for the release
// of a record that is not loaded; they go out through the debug print.
TEST_F(ImageCache, DebugSwitchPrintsLoadsAndReleasesOfRecordsNotLoaded) {
    const uint32_t record = acquire(0, 0);
    // The head of the free list serves as a record that exists but is not loaded.
    const uint32_t not_loaded = word(rdram(), main_segment::image_free_list);
    ASSERT_NE(not_loaded, 0u);
    release(not_loaded);
    EXPECT_TRUE(boot_test::fakes().prints.empty()) << "the switch is off";

    word(rdram(), main_segment::image_debug) = 1;
    release(not_loaded);
    release(record);
    EXPECT_NE(acquire(1, 0), 0u);
    std::vector<uint32_t> formats;
    for (const boot_test::Print& print : boot_test::fakes().prints)
        formats.push_back(print.format);
    // Three calls ran with the switch on but only two print: the release of the loaded record is
    // silent. The order is that of the calls, the release before the load.
    EXPECT_EQ(formats, (std::vector<uint32_t>{main_segment::image_release_format, main_segment::image_load_format}));
}

} // namespace
