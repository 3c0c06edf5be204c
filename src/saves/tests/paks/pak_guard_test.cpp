// The season-stub guard of the Advanced mode, the seasons the pak copies
// keep, and the game's view of the pak after a state load.
#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <saves/pak_view.hpp>
#include <saves/paks.hpp>

#include <cstdlib>

namespace paks_test {
namespace {

// An image with one note on 45 pages from page 5 on and a stub for season 0xAB, gen 2, in slot 1.
// Tests write it out as the pak file and then aim block writes at the stub.
struct GuardedPak {
    Image image = blank_image();
    std::vector<int> pages = page_run(5, 45);
    size_t stub_at = 0;
    uint32_t block = 0;

    GuardedPak() {
        add_note(image, 0, "QUARN", pages);
        clear_slots(image, pages);
        put_stub(image, pages, 1, {0xAB, 2, 0, 3, 0});
        // note_offset turns an offset in the note into one in the image by way of the note's
        // pages. Offset 0x1674 is byte 0x74 of the note's page 22, counted from 0, which is pak
        // page 27, so the stub starts at 7028. Dividing by 32 gives block 219, where it begins at
        // byte 20; the rest of the stub lies in block 220.
        stub_at = note_offset(pages, 0xF00 + 0x774);
        block = static_cast<uint32_t>(stub_at / 32);
    }
    Image block_bytes(const Image& from) const {
        return Image(from.begin() + block * 32, from.begin() + block * 32 + 32);
    }
};

using PakGuard = PakTest;

TEST_F(PakGuard, OnlyASaveOfTheSlotChangesItsStub) {
    advanced = true;
    const GuardedPak pak;
    write_file(plain_folder() / "advanced" / "default" / "quarn2000_pak1.mpk", pak.image);
    const fs::path file = plain_folder() / "advanced" / "default" / "quarn2000_pak1.mpk";
    const Image zeros(32, 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(write_block(pak.block, zeros), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    // The stub stores week 3 and the log counts from 1, hence week 4.
    EXPECT_NE(log.find("[pak] kept the season stub in slot 1 (season 00000000000000AB gen 2, week 4): a write that "
                       "wasn't a Save of that slot would have changed it (block " +
                       std::to_string(pak.block) + ")\n"),
              std::string::npos)
        << log;
    // The stub's first byte is 0xFF in the image, so 0xFF here means the stub was kept and 0x00
    // that the zeros reached the file.
    EXPECT_EQ(read_file(file)[pak.stub_at], 0xFF);
    EXPECT_EQ(quarn::pak_kept_season_refs(), (quarn::pakimg::SeasonRefs{{0xAB, 2}}));

    quarn::pak_season_save_begin(1);
    EXPECT_TRUE(quarn::pak_busy());
    EXPECT_EQ(write_block(pak.block, zeros), 0u);
    quarn::pak_season_save_end();
    EXPECT_EQ(read_file(file)[pak.stub_at], 0x00);
    EXPECT_EQ(quarn::pak_kept_season_refs(), (quarn::pakimg::SeasonRefs{{0xAB, 2}})) << "the history copies keep it";
}

TEST_F(PakGuard, DeletingTheNoteReleasesItsStubs) {
    advanced = true;
    const GuardedPak pak;
    const fs::path file = plain_folder() / "advanced" / "default" / "quarn2000_pak1.mpk";
    write_file(file, pak.image);
    testing::internal::CaptureStderr();
    // Block 24 holds entry 0 of the note table, so zeroing it deletes the note. The second
    // identical write finds no note to delete and must not log the release again. Only then is the
    // stub's block written, since the guard would have kept it while the note existed.
    EXPECT_EQ(write_block(0x300 / 32, Image(32, 0)), 0u);
    EXPECT_EQ(write_block(0x300 / 32, Image(32, 0)), 0u);
    EXPECT_EQ(write_block(pak.block, Image(32, 0)), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string released = "[pak] season 00000000000000AB gen 2: its note was deleted\n";
    ASSERT_NE(log.find(released), std::string::npos) << log;
    EXPECT_EQ(log.find(released, log.find(released) + 1), std::string::npos) << "logged once";
    EXPECT_EQ(log.find("kept the season stub"), std::string::npos) << log;
    EXPECT_EQ(read_file(file)[pak.stub_at], 0x00);
}

TEST_F(PakGuard, ADeletionThatFailedToReachTheFileReleasesNothing) {
    advanced = true;
    const GuardedPak pak;
    const fs::path file = plain_folder() / "advanced" / "default" / "quarn2000_pak1.mpk";
    write_file(file, pak.image);
    // The pak is opened while its file is good, so the failure below comes from writing and not
    // from opening.
    EXPECT_EQ(status(0), 0u);
    fs::remove(file);
    // A directory in the file's place makes the write fail, and the game gets status 4. The stub
    // must then stay guarded: had the failed deletion counted, the write after the file is back
    // would have erased it.
    fs::create_directory(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_block(0x300 / 32, Image(32, 0)), 4u);
    fs::remove(file);
    write_file(file, pak.image);
    EXPECT_EQ(write_block(pak.block, Image(32, 0)), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("its note was deleted"), std::string::npos) << log;
    EXPECT_NE(log.find("kept the season stub in slot 1"), std::string::npos) << log;
    EXPECT_EQ(read_file(file)[pak.stub_at], 0xFF);
}

TEST_F(PakGuard, TheStandardModeGuardsNothing) {
    const GuardedPak pak;
    write_file(plain_pak(), pak.image);
    EXPECT_TRUE(quarn::pak_kept_season_refs().empty()) << "before the game touched the pak";
    EXPECT_EQ(write_block(pak.block, Image(32, 0)), 0u);
    EXPECT_EQ(read_file(plain_pak())[pak.stub_at], 0x00);
}

TEST_F(PakGuard, AStateLoadDropsTheGamesViewOfThePak) {
    Image stored = blank_image();
    add_note(stored, 0, "QUARN", {5, 6, 7});
    write_file(plain_pak(), stored);
    EXPECT_EQ(status(0), 0u);
    // bank, channel and flags are planted in console RAM as a loaded state might leave them; view
    // is the middle of the expected log line. Bank 0xFA with channel 0xFFFFFFFF stands for nothing
    // cached, and channel 1 is logged as port 2.
    struct Case {
        const char* name;
        uint8_t bank;
        uint32_t channel;
        uint32_t flags;
        bool opened;
        bool same_id;
        bool stale_index;
        std::string view;
    };
    const Case cases[] = {
        {"before the pak was opened", 0xFA, 0xFFFFFFFF, 0, false, false, false,
         "no page table cached; its pak-ready flag was already clear"},
        {"same pak", 0, 0, 0x01000000, true, true, false,
         "its page table copy matched the pak, same pak; its pak-ready flag cleared"},
        {"another pak", 0, 0, 0x00000100, true, false, true,
         "its page table copy was stale (0 pages in use then, 3 now), made with another pak (its ID differs); its "
         "pak-ready flag cleared"},
        {"other bank", 2, 1, 0, false, false, false,
         "page table cached (bank 2, port 2); its pak-ready flag was "
         "already clear"},
    };
    const Image blank = blank_image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ram_.write_byte(boot::inode_cache_bank, c.bank);
        ram_.write_word(boot::inode_cache_channel, c.channel);
        ram_.write_word(boot::pak_usable, c.flags);
        ram_.write_word(boot::pak_records, c.opened ? 1 : 0);
        Image id(stored.begin() + 0x20, stored.begin() + 0x40);
        if (!c.same_id)
            id[3] ^= 1;
        ram_.write_bytes(0x8005E39C, id);
        // The 256 bytes at 0x100 are the pak's page table. The blank one has 0 pages in use while
        // the stored one has 3, for the note on pages 5, 6 and 7.
        const Image& index_from = c.stale_index ? blank : stored;
        const Image index(index_from.begin() + 0x100, index_from.begin() + 0x200);
        ram_.write_bytes(boot::inode_cache, index);
        testing::internal::CaptureStderr();
        quarn::pak_state_restored(ram_.rdram());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "[savestate] pak view refreshed: " + c.view + "; the game reopens the pak at its next use\n");
        EXPECT_EQ(ram_.read_byte(boot::inode_cache_bank), 0xFA);
        EXPECT_EQ(ram_.read_word(boot::inode_cache_channel), 0xFFFFFFFFu);
        EXPECT_EQ(ram_.read_word(boot::pak_usable), 0u);
    }
}

// QUARN_PAK_STALE=1 keeps the game's view as the state (or the game) left
// it. The switch is read once per run, so a run of its own checks it.
TEST_F(PakGuard, WithThePakViewKeptNothingInConsoleRamChanges) {
    // The threadsafe style runs the test program afresh for the child, so the switch is read there
    // with the variable set, even if this process has read it already.
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::setenv("QUARN_PAK_STALE", "1", 1);
    // Expectations in the child wouldn't reach this process, so its checks are folded into the
    // exit code: 0 when they all hold, 1 otherwise.
    EXPECT_EXIT(
        {
            write_file(plain_pak(), blank_image());
            ram_.write_byte(boot::inode_cache_bank, 0);
            ram_.write_word(boot::inode_cache_channel, 0);
            ram_.write_word(boot::pak_usable, 0x01010101);
            // The boot data that holds the game's view of the paks, the
            // pak-ready flags through the inode cache.
            const std::vector<uint8_t> before = ram_.read_bytes(boot::device_value, 0x2000);
            const bool present = status(0) == 0;
            testing::internal::CaptureStderr();
            quarn::pak_state_restored(ram_.rdram());
            const std::string log = testing::internal::GetCapturedStderr();
            const bool kept = log.starts_with("[savestate] pak view kept as the state had it (QUARN_PAK_STALE=1): ");
            std::exit(present && kept && ram_.read_bytes(boot::device_value, 0x2000) == before ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    ::unsetenv("QUARN_PAK_STALE");
}

} // namespace
} // namespace paks_test
