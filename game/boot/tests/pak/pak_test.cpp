// The Controller Pak file system over the in-memory pak image: identifying
// blank, damaged and formatted paks, the ID area's restore and repair, the
// inode mirror, notes from allocation to deletion, the checker's repairs and
// chains that loop.
#include "boot_test_console.hpp"
#include "library_data.hpp"
#include "pak_image.hpp"

#include <boot/console_libraries.hpp>
#include <boot/console_library_names.hpp>
#include <boot/pak_hooks.hpp>

#include <memory_pak.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::library_call;
using boot_test::PakImage;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// Runs the Controller Pak library against crafted images and checks result codes, the handle's
// fields and the bytes left on the pak. insert puts an image into the in-memory pak, init_pak
// prepares the handle in console RAM, and the helpers then call one library function each; current
// reads the pak back. The library caches an inode page, so a test that swaps the image behind its
// back calls quarn_PfsGetStatus before it expects the new entries to be seen.
constexpr uint32_t handle = 0x80410000;
constexpr uint32_t queue = 0x80420000;
constexpr uint32_t name = 0x80430000;
constexpr uint32_t extension = 0x80430020;
constexpr uint32_t note_out = 0x80430040;
constexpr uint32_t count_out = 0x80430050;
constexpr uint32_t count_out_2 = 0x80430054;
constexpr uint32_t state_out = 0x80430060;
constexpr uint32_t data = 0x80440000;

constexpr uint32_t game = 0x4E514F45;
constexpr uint16_t publisher = 0x3031;
// With one bank, pages 5 to 127 hold data: 123 pages of 256 bytes, 31488 in all.
constexpr uint32_t one_bank_free_bytes = 123 * 256;

// Result codes.
constexpr uint32_t ok = 0;
constexpr uint32_t inconsistent = 3;
constexpr uint32_t invalid = 5;
constexpr uint32_t never_written = 6;
constexpr uint32_t no_space = 7;
constexpr uint32_t no_free_note = 8;
constexpr uint32_t exists = 9;
constexpr uint32_t no_valid_id = 10;

// Holds the console with the pak handle and the argument buffers in its RAM. The pak image itself
// lives outside the fixture.
class Pak : public testing::Test {
protected:
    void SetUp() override {
        // The game image starts the inode cache empty.
        byte(rdram(), boot::inode_cache_bank) = boot::inode_cache_empty;
        // A handle of zeros counts as not initialised, and library calls refuse it until init_pak
        // has succeeded.
        console.ram().write_bytes(handle, std::vector<uint8_t>(104, 0));
        set_name("SEASON");
        console.ram().write_bytes(extension, std::vector<uint8_t>{'A', 0, 0, 0});
    }
    // The image is shared by the whole process, so without this the next test would start with
    // this test's pak.
    void TearDown() override { memory_pak::remove_image(); }

    uint8_t* rdram() { return console.rdram(); }

    // This changes the pak alone. The handle and the inode cache keep what they held of the former
    // one.
    void insert(const PakImage& image) { memory_pak::insert_image(image.bytes()); }
    // The bank count must match that of the inserted image, as PakImage places inode pages and
    // notes by it: data starts at page 5 with one bank and at page 7 with two.
    PakImage current(uint32_t banks = 1) {
        PakImage image(banks);
        image.bytes() = memory_pak::image();
        return image;
    }
    // The name field is 16 bytes padded with zeros; the text must fit into it.
    void set_name(const std::string& text) {
        std::vector<uint8_t> bytes(16, 0);
        std::copy(text.begin(), text.end(), bytes.begin());
        console.ram().write_bytes(name, bytes);
    }

    // Initialisation runs on a console thread, unlike the other library calls here, which are made
    // directly.
    uint32_t init_pak() { return console.call_on_console_thread(pfs_osPfsInitPak, {queue, handle, 0}); }
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments,
                  std::initializer_list<uint32_t> stack_words = {}) {
        dideve_context ctx = library_call(rdram(), arguments, stack_words);
        function(rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), boot_test::test_stack_top);
        return static_cast<uint32_t>(ctx.r2);
    }
    uint32_t status() { return word(rdram(), handle); }
    // On failure the check is recorded, but the word returned is whatever count_out held before.
    uint32_t free_bytes() {
        EXPECT_EQ(call(pfs_osPfsFreeBlocks, {handle, count_out}), ok);
        return word(rdram(), count_out);
    }
    // Tests vary game_code to get separate notes, since name, extension and publisher stay the
    // same.
    uint32_t allocate(int32_t size, uint32_t game_code = game) {
        return call(pfs_osPfsAllocateFile, {handle, publisher, game_code, name},
                    {extension, static_cast<uint32_t>(size), note_out});
    }
    uint32_t note_number() { return word(rdram(), note_out); }
    // Mode 0 reads from the pak into data, mode 1 writes data to the pak. Offset and size are
    // signed.
    uint32_t transfer(uint32_t note, uint32_t mode, int32_t offset, int32_t size) {
        return call(pfs_osPfsReadWriteFile, {handle, note, mode, static_cast<uint32_t>(offset)},
                    {static_cast<uint32_t>(size), data});
    }
    uint32_t file_state(uint32_t note) { return call(pfs_osPfsFileState, {handle, note, state_out}); }

    BootConsole console;
};

TEST_F(Pak, BlankPakHasNoValidIdUntilRepairedThenHasAllItsSpace) {
    insert(PakImage());
    EXPECT_EQ(init_pak(), no_valid_id);
    // Bit 0 is set once the pak is initialised; bit 2 is set while its ID needs repair.
    EXPECT_EQ(status() & 0x5, 0x4u);

    EXPECT_EQ(call(pfs_osPfsRepairId, {handle}), ok);
    EXPECT_EQ(status() & 0x4, 0u);
    const PakImage repaired = current();
    // The ID block is kept in four places, and the repair has to write them all.
    for (uint32_t place : {1u, 3u, 4u, 6u}) {
        const std::vector<uint8_t> id = repaired.block(place);
        EXPECT_TRUE(PakImage::id_sums_valid(id)) << place;
        EXPECT_EQ(std::vector<uint8_t>(id.begin(), id.begin() + 4), std::vector<uint8_t>(4, 0xFF)) << place;
        EXPECT_EQ(id[25] & 1, 1) << place; // device bit
        EXPECT_EQ(id[26], 1) << place;     // bank count found by the probe
    }
    // The probe's last write: bank 1's mark over the RAM test's restored zeros.
    std::vector<uint8_t> scratch(32, 0);
    scratch[0] = 0x81;
    EXPECT_EQ(repaired.block(0), scratch);

    // The repair gave the pak an ID but did not initialise the handle, so a second initialisation
    // is needed. It also builds the inode pages the blank pak lacked.
    EXPECT_EQ(init_pak(), ok);
    EXPECT_EQ(status() & 0x7, 0x1u);
    EXPECT_EQ(free_bytes(), one_bank_free_bytes);
    EXPECT_EQ(call(pfs_osPfsNumFiles, {handle, count_out, count_out_2}), ok);
    // The first count is the notes the pak can hold, the second those in use.
    EXPECT_EQ(word(rdram(), count_out), 16u);
    EXPECT_EQ(word(rdram(), count_out_2), 0u);
    // Every data page free: 123 entries of 3 sum to 0x171.
    const PakImage rebuilt = current();
    EXPECT_EQ(rebuilt.primary_check_byte(0), 0x71);
    EXPECT_EQ(rebuilt.block(rebuilt.mirror_block(0)), rebuilt.block(rebuilt.inode_block(0)));
}

TEST_F(Pak, DamagedIdIsRestoredFromTheFirstValidCopy) {
    PakImage image = PakImage::formatted();
    // Version 7 and another serial make this copy differ from the formatted ID, so the test can
    // tell which block was restored from.
    const std::vector<uint8_t> copy = PakImage::id_block(1, 1, 7, 0x50);
    image.set_block(3, copy);
    std::vector<uint8_t> damaged = image.block(1);
    // One flipped bit breaks the block's checksums. Blocks 4 and 6 are then overwritten, which
    // leaves block 3 as the one valid copy.
    damaged[28] ^= 0x01;
    image.set_block(1, damaged);
    image.set_block(4, std::vector<uint8_t>(32, 0x11));
    image.set_block(6, std::vector<uint8_t>(32, 0x22));
    insert(image);
    EXPECT_EQ(init_pak(), ok);
    const PakImage restored = current();
    for (uint32_t place : {1u, 3u, 4u, 6u})
        EXPECT_EQ(restored.block(place), copy) << place;
    // The handle keeps the 32-byte ID from byte 12 on, and later calls compare the pak with it.
    EXPECT_EQ(console.ram().read_bytes(handle + 12, 32), copy);
    EXPECT_EQ(word(rdram(), handle + 76), 7u); // version
}

TEST_F(Pak, UnusableIdGetsANewOneWithTheProbedBankCount) {
    PakImage image = PakImage::formatted();
    // Device value 2 has bit 0 clear and the bank count is 0, so the ID is unusable although its
    // four copies agree.
    const std::vector<uint8_t> unusable = PakImage::id_block(2, 0, 3);
    for (uint32_t place : {1u, 3u, 4u, 6u})
        image.set_block(place, unusable);
    insert(image);
    // The result is not checked here; the test looks at what initialisation leaves on the pak and
    // in the handle.
    init_pak();
    const std::vector<uint8_t> fresh = current().block(1);
    EXPECT_TRUE(PakImage::id_sums_valid(fresh));
    EXPECT_EQ(fresh[25] & 1, 1);
    EXPECT_EQ(fresh[26], 1);
    // The version and bytes 8 to 23 are carried over from the old ID, while the device bit and
    // bank count are new.
    EXPECT_EQ(fresh[27], 3);
    EXPECT_EQ(std::vector<uint8_t>(fresh.begin() + 8, fresh.begin() + 24),
              std::vector<uint8_t>(unusable.begin() + 8, unusable.begin() + 24));
    EXPECT_EQ(byte(rdram(), handle + 100), 1);
    // With one bank, pages 1 and 2 are the inode page and its mirror and pages 3 and 4 the notes.
    // Data therefore starts at page 5, and the notes at block 3 · 8 = 24.
    EXPECT_EQ(word(rdram(), handle + 96), 5u);
    EXPECT_EQ(word(rdram(), handle + 92), 24u);
}

TEST_F(Pak, AnotherPakInTheSlotIsReported) {
    insert(PakImage::formatted());
    ASSERT_EQ(init_pak(), ok);
    PakImage other = PakImage::formatted();
    // Just the ID differs from the first pak.
    for (uint32_t place : {1u, 3u, 4u, 6u})
        other.set_block(place, PakImage::id_block(1, 1, 0, 0x77));
    insert(other);
    // Result 2: the pak's ID is not the one in the handle.
    EXPECT_EQ(call(pfs_osPfsFreeBlocks, {handle, count_out}), 2u);
    // The checker takes the new pak's ID into the handle.
    EXPECT_EQ(call(pfs_osPfsChecker, {handle}), ok);
    EXPECT_EQ(console.ram().read_bytes(handle + 12, 32), other.block(1));
    EXPECT_EQ(free_bytes(), one_bank_free_bytes);
}

TEST_F(Pak, InodePageFallsBackToItsMirror) {
    insert(PakImage::formatted());
    ASSERT_EQ(init_pak(), ok);
    // The mirror has page 9 in use; the primary page says free with a check
    // byte that no longer matches.
    PakImage image = PakImage::formatted();
    image.set_entry(0, 9, 1);
    image.set_primary_entry(0, 9, 3);
    insert(image);
    // Without this the count could come from the cached page, and neither damaged copy would be
    // read.
    call(quarn_PfsGetStatus, {queue, 0});
    EXPECT_EQ(free_bytes(), one_bank_free_bytes - 256);
    const PakImage mended = current();
    // A mere read has written the mirror back over the damaged primary page.
    EXPECT_EQ(mended.block(mended.inode_block(0)), mended.block(mended.mirror_block(0)));
    EXPECT_EQ(mended.entry(0, 9), 1);
    // The next read from the pak finds the primary page valid.
    call(quarn_PfsGetStatus, {queue, 0});
    EXPECT_EQ(free_bytes(), one_bank_free_bytes - 256);

    // Both copies wrong: reads report the pak inconsistent.
    PakImage broken = current();
    // With both check bytes wrong there is no copy left to fall back on.
    broken.set_primary_check_byte(0, 0x01);
    broken.set_mirror_check_byte(0, 0x02);
    insert(broken);
    call(quarn_PfsGetStatus, {queue, 0});
    EXPECT_EQ(call(pfs_osPfsFreeBlocks, {handle, count_out}), inconsistent);
}

TEST_F(Pak, StatusQueryEmptiesTheInodeCache) {
    insert(PakImage::formatted());
    ASSERT_EQ(init_pak(), ok);
    EXPECT_EQ(free_bytes(), one_bank_free_bytes);
    PakImage changed = current();
    changed.set_entry(0, 20, 1);
    insert(changed);
    // The old count is expected here: it comes from the cached page, though page 20 is now in use
    // on the pak.
    EXPECT_EQ(free_bytes(), one_bank_free_bytes);
    call(quarn_PfsGetStatus, {queue, 0});
    EXPECT_EQ(free_bytes(), one_bank_free_bytes - 256);
}

TEST_F(Pak, NoteFromAllocationToDeletion) {
    insert(PakImage::formatted());
    ASSERT_EQ(init_pak(), ok);
    // 300 bytes need two pages, and the lowest free ones are taken: 5, linking to 6, which holds
    // the end mark 1.
    EXPECT_EQ(allocate(300), ok);
    EXPECT_EQ(note_number(), 0u);
    EXPECT_EQ(free_bytes(), one_bank_free_bytes - 512);
    PakImage image = current();
    EXPECT_EQ(image.entry(0, 5), 0x0006);
    EXPECT_EQ(image.entry(0, 6), 0x0001);

    // The space is allocated, but reading is refused until something has been written.
    EXPECT_EQ(transfer(0, 0, 0, 32), never_written);
    std::vector<uint8_t> payload(64);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i * 3 + 1);
    console.ram().write_bytes(data, payload);
    // Offset 256 is the start of the note's second page. That is page 6, so the data lands from
    // block 48 on.
    EXPECT_EQ(transfer(0, 1, 256, 64), ok);
    image = current();
    // The first write sets this flag in the note, and reads are accepted from then on.
    EXPECT_EQ(image.block(image.note_block(0))[8] & 0x02, 0x02);
    EXPECT_EQ(image.block(6 * 8), std::vector<uint8_t>(payload.begin(), payload.begin() + 32));
    // Clearing the buffer makes sure the payload found afterwards came from the pak.
    console.ram().write_bytes(data, std::vector<uint8_t>(64, 0));
    EXPECT_EQ(transfer(0, 0, 256, 64), ok);
    EXPECT_EQ(console.ram().read_bytes(data, 64), payload);

    EXPECT_EQ(file_state(0), ok);
    // The size is counted in whole pages, so 512 and not the 300 asked for.
    EXPECT_EQ(word(rdram(), state_out), 512u);
    EXPECT_EQ(word(rdram(), state_out + 4), game);
    EXPECT_EQ(half(rdram(), state_out + 8), publisher);
    EXPECT_EQ(console.ram().read_string(state_out + 14), "SEASON");

    EXPECT_EQ(call(pfs_osPfsDeleteFile, {handle, publisher, game, name}, {extension}), ok);
    image = current();
    // 3 marks a free page; the note's block is zeroed too.
    EXPECT_EQ(image.entry(0, 5), 3);
    EXPECT_EQ(image.entry(0, 6), 3);
    EXPECT_EQ(image.block(image.note_block(0)), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(free_bytes(), one_bank_free_bytes);
}

TEST_F(Pak, TransferArgumentsAreChecked) {
    insert(PakImage::formatted());
    ASSERT_EQ(init_pak(), ok);
    ASSERT_EQ(allocate(256), ok);
    // In turn: an offset that is no multiple of 32, a size of zero, a size that is no multiple of
    // 32, a note past 15, note −1 and a negative offset.
    for (const auto& [note, offset, size] :
         {std::tuple{0u, 40, 32}, std::tuple{0u, 0, 0}, std::tuple{0u, 0, 48}, std::tuple{16u, 0, 32},
          std::tuple{0xFFFFFFFFu, 0, 32}, std::tuple{0u, -32, 32}})
        EXPECT_EQ(transfer(note, 1, offset, size), invalid) << note << " " << offset << " " << size;
    // Past the note's one page: the next-page step meets the end mark after
    // the page's eight blocks are written.
    console.ram().write_bytes(data, std::vector<uint8_t>(288, 0x5A));
    // 288 bytes are one page and one block. The error comes after the first 256 bytes have been
    // written, and they stay on the pak.
    EXPECT_EQ(transfer(0, 1, 0, 288), invalid);
    const PakImage image = current();
    EXPECT_EQ(image.block(5 * 8 + 7), std::vector<uint8_t>(32, 0x5A));
    EXPECT_EQ(image.block(6 * 8), std::vector<uint8_t>(32, 0));
    // A note that is not in use.
    EXPECT_EQ(transfer(3, 0, 0, 32), invalid);
}

TEST_F(Pak, AllocationLimits) {
    insert(PakImage::formatted());
    ASSERT_EQ(init_pak(), ok);
    // 31489 bytes would take 124 pages, one more than there are.
    EXPECT_EQ(allocate(static_cast<int32_t>(one_bank_free_bytes) + 1), no_space);
    EXPECT_EQ(allocate(0), invalid);
    // The size is signed: −5000 is refused as such and not taken for a huge amount.
    EXPECT_EQ(allocate(-5000), invalid);
    // A publisher of 0 is refused.
    EXPECT_EQ(call(pfs_osPfsAllocateFile, {handle, 0, game, name}, {extension, 256, note_out}), invalid);
    EXPECT_EQ(allocate(static_cast<int32_t>(one_bank_free_bytes)), ok);
    EXPECT_EQ(free_bytes(), 0u);
    // Another game code makes this a new note, so it fails for want of space. The same call with
    // the old code finds the existing note first and reports its number instead.
    EXPECT_EQ(allocate(1, game + 1), no_space);
    EXPECT_EQ(allocate(1), exists);
    EXPECT_EQ(note_number(), 0u);
    EXPECT_EQ(call(pfs_osPfsDeleteFile, {handle, publisher, game, name}, {extension}), ok);

    for (uint32_t i = 0; i < 16; ++i)
        ASSERT_EQ(allocate(1, game + i), ok) << i;
    // Just 16 of the 123 pages are used, so it is the note table that is full.
    EXPECT_EQ(allocate(1, game + 16), no_free_note);
}

TEST_F(Pak, FindingNotes) {
    PakImage image = PakImage::formatted();
    image.set_entry(0, 5, 1);
    image.set_entry(0, 6, 1);
    image.set_note(2, game, publisher, 5, "FIRST", "A");
    image.set_note(4, game, publisher, 6, "SEASON", "A");
    insert(image);
    ASSERT_EQ(init_pak(), ok);
    // Returns the result code together with the note number the call stored, so both are compared
    // at once.
    auto find = [&](uint16_t publisher_code, uint32_t game_code, uint32_t name_address, uint32_t extension_address) {
        const uint32_t result =
            call(pfs_osPfsFindFile, {handle, publisher_code, game_code, name_address}, {extension_address, note_out});
        return std::pair{result, note_number()};
    };
    // An address of 0 for name and extension leaves them out of the match, so the first note of
    // this game is found.
    EXPECT_EQ(find(publisher, game, 0, 0), std::pair(ok, 2u));
    EXPECT_EQ(find(publisher, game, name, extension), std::pair(ok, 4u));
    // Publisher and game of 0 match an unused note, here note 0.
    EXPECT_EQ(find(0, 0, 0, 0), std::pair(ok, 0u));
    // A failed search stores −1 as the note number.
    EXPECT_EQ(find(publisher, game + 1, 0, 0), std::pair(invalid, 0xFFFFFFFFu));
    // The name still matches note 4, but extension B does not.
    console.ram().write_bytes(extension, std::vector<uint8_t>{'B', 0, 0, 0});
    EXPECT_EQ(find(publisher, game, name, extension), std::pair(invalid, 0xFFFFFFFFu));
}

TEST_F(Pak, AllocationChainsIntoTheNextBank) {
    PakImage image = PakImage::formatted(2);
    // Bank 0 (data pages from 7) keeps only pages 126 and 127 free.
    for (uint32_t page = image.first_page(0); page < 126; ++page)
        image.set_entry(0, page, 1);
    // Initialisation needs a valid pak, but its check frees pages that no note owns, so the loop
    // that follows has to mark them again.
    insert(image);
    ASSERT_EQ(init_pak(), ok);
    // The checker freed the pages no note reaches; take them again.
    for (uint32_t page = image.first_page(0); page < 126; ++page)
        image.set_entry(0, page, 1);
    insert(image);
    // The cached page still shows those pages as free; without this the allocation would take page
    // 7 and not cross the bank.
    call(quarn_PfsGetStatus, {queue, 0});
    ASSERT_EQ(allocate(3 * 256), ok);
    const PakImage allocated = current(2);
    EXPECT_EQ(allocated.entry(0, 126), 0x007F);
    // 0x0101 is bank 1, page 1. Data in bank 1 starts at page 1, where bank 0 has seven pages of
    // its own structures first.
    EXPECT_EQ(allocated.entry(0, 127), 0x0101);
    EXPECT_EQ(allocated.entry(1, 1), 0x0001);
    // Bytes 6 and 7 of a note are its start: bank 0, page 126.
    EXPECT_EQ(allocated.block(allocated.note_block(0))[6], 0x00);
    EXPECT_EQ(allocated.block(allocated.note_block(0))[7], 126);
    EXPECT_EQ(file_state(0), ok);
    EXPECT_EQ(word(rdram(), state_out), 3u * 256);
}

TEST_F(Pak, CheckerClearsBrokenNotesAndFreesTheirPages) {
    PakImage image = PakImage::formatted();
    // Notes 0 and 1 both continue into page 7.
    image.set_entry(0, 5, 7);
    image.set_entry(0, 6, 7);
    image.set_entry(0, 7, 1);
    image.set_note(0, game, publisher, 5, "A");
    image.set_note(1, game, publisher, 6, "B");
    // Note 3's start page 10 is also linked from note 2's chain 9 → 10.
    image.set_entry(0, 9, 10);
    image.set_entry(0, 10, 1);
    image.set_note(2, game, publisher, 9, "C");
    image.set_note(3, game, publisher, 10, "D");
    // Note 4 has a game code but no publisher.
    image.set_note(4, game, 0, 0, "E");
    // Page 20 belongs to no note.
    image.set_entry(0, 20, 1);
    insert(image);
    // Initialisation succeeds although the pak was damaged; bit 1 of the status tells that repairs
    // were made.
    EXPECT_EQ(init_pak(), ok);
    EXPECT_EQ(status() & 0x2, 0x2u);
    const PakImage checked = current();
    // Notes 0 and 1 share page 7, so neither can be trusted and both go. Note 3 starts inside note
    // 2's chain and goes as well, while note 2 is kept whole.
    for (uint32_t note : {0u, 1u, 3u, 4u})
        EXPECT_EQ(checked.block(checked.note_block(note)), std::vector<uint8_t>(32, 0)) << note;
    EXPECT_EQ(checked.block(checked.note_block(2)), image.block(image.note_block(2)));
    EXPECT_EQ(checked.entry(0, 9), 10);
    EXPECT_EQ(checked.entry(0, 10), 1);
    // Besides page 20, the pages of the removed notes 0 and 1 are freed.
    for (uint32_t page : {5u, 6u, 7u, 20u})
        EXPECT_EQ(checked.entry(0, page), 3) << page;
    // Note 2's two pages, 9 and 10, are all that remains in use.
    EXPECT_EQ(free_bytes(), one_bank_free_bytes - 512);

    // A second pass finds nothing to repair and clears the bit.
    EXPECT_EQ(call(pfs_osPfsChecker, {handle}), ok);
    EXPECT_EQ(status() & 0x2, 0u);
}

// Chains that come back on themselves end with the library's error,
// within one bank and across banks.
TEST_F(Pak, LoopedChainsEndWithAnError) {
    PakImage image = PakImage::formatted(2);
    // Pages 7 and 8 form a loop inside bank 0. Page 9 goes to page 1 of bank 1, which leads back
    // to it.
    image.set_entry(0, 7, 8);
    image.set_entry(0, 8, 7);
    image.set_entry(0, 9, 0x0101);
    image.set_entry(1, 1, 0x0009);
    PakImage looped = image;
    // Flag 0x02 marks the note as written. Without it the read would stop with never_written
    // before it walked the chain.
    looped.set_note(0, game, publisher, 7, "LOOP", "", 0x02);
    looped.set_note(1, game, publisher, 9, "BANKS", "", 0x02);
    // Let the check pass on an image without the notes, then put them in.
    insert(image);
    ASSERT_EQ(init_pak(), ok);
    // Put in without a new initialisation, as the check would remove these notes at once.
    insert(looped);
    call(quarn_PfsGetStatus, {queue, 0});
    for (uint32_t note : {0u, 1u}) {
        SCOPED_TRACE(note);
        EXPECT_EQ(file_state(note), inconsistent);
        // Longer than the pak's 256 pages: the walk has come round.
        EXPECT_EQ(transfer(note, 0, 0, 256 * 300), inconsistent);
        // Here the loop is met while skipping to the offset, and not while transferring data.
        EXPECT_EQ(transfer(note, 0, 256 * 300, 32), inconsistent);
    }
    // The name is still SEASON, which no note here has, so nothing is found and nothing is
    // deleted.
    EXPECT_EQ(call(pfs_osPfsDeleteFile, {handle, publisher, game, name}, {0}), invalid);
    set_name("LOOP");
    EXPECT_EQ(call(pfs_osPfsDeleteFile, {handle, publisher, game, name}, {0}), inconsistent);

    // The failed deletion may have changed entries, so the checker gets the looped image anew.
    insert(looped);
    call(quarn_PfsGetStatus, {queue, 0});
    EXPECT_EQ(call(pfs_osPfsChecker, {handle}), ok);
    const PakImage checked = current(2);
    EXPECT_EQ(checked.block(checked.note_block(0)), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(checked.block(checked.note_block(1)), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(checked.entry(0, 7), 3);
    EXPECT_EQ(checked.entry(1, 1), 3);
}

// Links outside the pak's pages and banks are refused before they are used.
TEST_F(Pak, LinksOutsideThePakAreRefused) {
    PakImage image = PakImage::formatted();
    insert(image);
    // The handle is prepared on the clean image, before the bad links go in.
    ASSERT_EQ(init_pak(), ok);
    image.set_entry(0, 5, 0x0085); // page 133
    image.set_entry(0, 6, 0x0205); // bank 2 of a one-bank pak
    image.set_note(0, game, publisher, 5, "PAGE", "", 0x02);
    image.set_note(1, game, publisher, 6, "BANK", "", 0x02);
    // Here the start itself is outside the pak: page 144, past the last page 127.
    image.set_note(2, game, publisher, 0x0090, "START", "", 0x02);
    insert(image);
    call(quarn_PfsGetStatus, {queue, 0});
    for (uint32_t note : {0u, 1u, 2u}) {
        SCOPED_TRACE(note);
        EXPECT_EQ(file_state(note), inconsistent);
        // Offset 256 asks for the second page, so the bad link has to be followed before anything
        // is written.
        EXPECT_EQ(transfer(note, 1, 256, 32), inconsistent);
    }
    for (const char* note_name : {"PAGE", "BANK", "START"}) {
        set_name(note_name);
        EXPECT_EQ(call(pfs_osPfsDeleteFile, {handle, publisher, game, name}, {0}), inconsistent) << note_name;
    }
    // No entry changed through the bad links; the bank hop out of page 6 was
    // freed before the bank was found missing, as the deletion goes bank by
    // bank. The notes stay for the checker.
    const PakImage after = current();
    EXPECT_EQ(after.entry(0, 5), 0x0085);
    EXPECT_EQ(after.entry(0, 6), 3);
    for (uint32_t note : {0u, 1u, 2u})
        EXPECT_EQ(after.block(after.note_block(note)), image.block(image.note_block(note))) << note;
}

TEST_F(Pak, RefusedUntilInitialised) {
    insert(PakImage::formatted());
    EXPECT_EQ(call(pfs_osPfsFreeBlocks, {handle, count_out}), invalid);
    EXPECT_EQ(call(pfs_osPfsNumFiles, {handle, count_out, count_out_2}), invalid);
    EXPECT_EQ(file_state(0), invalid);
    EXPECT_EQ(transfer(0, 0, 0, 32), invalid);
    EXPECT_EQ(call(pfs_osPfsRepairId, {handle}), invalid);
    // A failed search on a working pak would store −1 here. The 3 staying in place shows that the
    // call stops before it searches.
    word(rdram(), note_out) = 3;
    EXPECT_EQ(call(pfs_osPfsFindFile, {handle, publisher, game, 0}, {0, note_out}), invalid);
    EXPECT_EQ(note_number(), 3u);
    EXPECT_EQ(allocate(256), invalid);
    memory_pak::remove_image();
    // Result 1 is the hooks' answer when no pak is in the port.
    EXPECT_EQ(init_pak(), 1u);
}

} // namespace
