// The pak file behind the game's pak calls: finding, creating and setting
// aside the image file, block reads and writes, bursts of writes with their
// history copies, and the answers for the other ports.
#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <saves/paks.hpp>
#include <saves/services.hpp>

namespace paks_test {
namespace {

using namespace std::chrono_literals;

// Reads a 16-bit word high byte first, the order in which the pak stores its index entries and
// checksums.
uint16_t be16(const Image& image, size_t at) { return static_cast<uint16_t>(image[at] << 8 | image[at + 1]); }

using PakFile = PakTest;

TEST_F(PakFile, FirstStartCreatesAFormattedBlankPak) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(status(0), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[pak] created blank pak " + plain_pak().string() + "\n"), std::string::npos) << log;

    const Image image = read_file(plain_pak());
    ASSERT_EQ(image.size(), 32768u);
    EXPECT_EQ(slice(image, 0x38, 4), (Image{0x00, 0x01, 0x01, 0x00}));
    // The first checksum adds the fourteen words from 0x20 to 0x3A and keeps the low 16 bits. The
    // words at 0x3C and 0x3E hold the two checksums, so they stay out of the sum.
    uint32_t sum = 0;
    for (size_t at = 0x20; at < 0x3C; at += 2)
        sum += be16(image, at);
    EXPECT_EQ(be16(image, 0x3C), sum % 65536);
    // The second checksum is 0xFFF2 minus the first. The unsigned subtraction may wrap, and the
    // remainder brings it back to 16 bits: a sum of 0xFFF5 gives 0xFFFD.
    EXPECT_EQ(be16(image, 0x3E), (0xFFF2 - sum % 65536) % 65536);
    for (const size_t copy : {0x60, 0x80, 0xC0})
        EXPECT_EQ(slice(image, copy, 32), slice(image, 0x20, 32));
    // The index page's checksum is the sum of the entries' bytes from page 5 on, kept in 8 bits.
    // With all 123 pages free that is 123 * 3 = 369, stored as 113.
    uint8_t index_sum = 0;
    for (size_t page = 5; page < 128; ++page) {
        EXPECT_EQ(be16(image, 0x100 + 2 * page), 0x0003) << page;
        index_sum = static_cast<uint8_t>(index_sum + image[0x100 + 2 * page] + image[0x101 + 2 * page]);
    }
    EXPECT_EQ(image[0x101], index_sum);
    EXPECT_EQ(slice(image, 0x200, 256), slice(image, 0x100, 256));
    EXPECT_EQ(quarn::pakimg::describe_plain(image.data()), "Empty pak");
    // Creating a pak makes neither a .bak nor a history copy, unlike loading one that exists.
    EXPECT_FALSE(fs::exists(plain_pak().string() + ".bak"));
    EXPECT_TRUE(history(plain_pak()).empty());

    // A second run's blank pak has another serial.
    new_run();
    // Without the removal the new run would load the first pak, serial included.
    fs::remove(plain_pak());
    EXPECT_EQ(status(0), 0u);
    EXPECT_NE(slice(read_file(plain_pak()), 0x20, 24), slice(image, 0x20, 24));
}

TEST_F(PakFile, ReadsAnswerFromTheImageAndOtherPortsHoldNoPak) {
    Image stored = blank_image();
    add_note(stored, 0, "QUARN", {5, 6});
    for (size_t i = 0; i < 32; ++i)
        stored[0x500 + 32 + i] = static_cast<uint8_t>(i + 1);
    write_file(plain_pak(), stored);
    Image out;
    // Block 41 starts at 41 * 32 = 0x520, where the bytes 1 to 32 were put. The blocks on both
    // sides are zero, so an answer from a neighbour would show.
    EXPECT_EQ(read_block(0, 41, out), 0u);
    EXPECT_EQ(out, slice(stored, 41 * 32, 32));
    // Blocks run from 0 to 1023. A read just past the end still succeeds and gives zeros.
    EXPECT_EQ(read_block(0, 1024, out), 0u);
    EXPECT_EQ(out, Image(32, 0));
    // The last value is -1 when taken as signed, and must not pass for a low port number.
    for (const uint32_t channel : {1u, 3u, 4u, 0xFFFFFFFFu}) {
        EXPECT_EQ(read_block(channel, 41, out), 1u);
        EXPECT_EQ(status(channel), 1u);
        EXPECT_EQ(write_block(41, Image(32, 9)), 0u) << "channel 0 writes";
    }
    EXPECT_EQ(status(0), 0u);
}

TEST_F(PakFile, AnUnreadableFileIsSetAsideAndABlankPakStarted) {
    // The length alone rules this file out as an image, and the repeated 7 identifies it after it
    // is moved.
    write_file(plain_pak(), Image(1000, 7));
    EXPECT_EQ(status(0), 0u);
    ASSERT_EQ(notices.size(), 1u);
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(plain_folder()))
        if (entry.path().filename().string().starts_with("quarn2000_pak1.mpk.unreadable-"))
            aside = entry.path();
    ASSERT_FALSE(aside.empty());
    // The stamp changes with the clock, so only its length of 15 is checked.
    EXPECT_EQ(aside.filename().string().size(), std::string("quarn2000_pak1.mpk.unreadable-").size() + 15);
    EXPECT_EQ(read_file(aside), Image(1000, 7));
    EXPECT_EQ(notices[0], "Controller Pak: The Controller Pak file wasn't a readable 32 KB pak image. It was kept as " +
                              aside.filename().string() + " and a blank pak was started.");
    EXPECT_EQ(read_file(plain_pak()).size(), 32768u);
}

// A pak file that cannot be checked (a link to itself), or a folder that
// cannot be made: saving is off for the run, as if the pak was pulled.
TEST_F(PakFile, APakThatCannotBeOpenedTurnsSavingOff) {
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& pak);
        // Start and end are matched apart because, for the link, the system's error text stands
        // between them.
        std::string notice_start;
        std::string notice_end;
    };
    const Case cases[] = {
        {"link loop",
         [](const fs::path& pak) {
             fs::create_directories(pak.parent_path());
             // Following the link never ends, so the check fails with an error instead of
             // reporting a missing file, which would lead to a new blank pak.
             fs::create_symlink(pak, pak);
         },
         "Controller Pak: Can't check the Controller Pak file " + plain_pak().string() + " (",
         "). Saving is off this session."},
        {"folder is a file", [](const fs::path& pak) { write_file(pak.parent_path(), Image(3, 0)); },
         "Controller Pak: Couldn't create the Controller Pak file " + plain_pak().string() + ".",
         " Saving is off this session."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind: the second case needs a plain file where the
        // first made a folder.
        fs::remove_all(config() / "saves");
        new_run();
        notices.clear();
        c.prepare(plain_pak());
        EXPECT_EQ(status(0), 1u);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(notices[0].starts_with(c.notice_start)) << notices[0];
        EXPECT_TRUE(notices[0].ends_with(c.notice_end)) << notices[0];
        Image out;
        EXPECT_EQ(read_block(0, 1, out), 1u);
        EXPECT_EQ(write_block(1, Image(32, 1)), 1u);
        // A block past the end is answered with 0 even when saving is off, while a block in range
        // gets 1.
        EXPECT_EQ(write_block(1024, Image(32, 1)), 0u);
        EXPECT_EQ(notices.size(), 1u) << "the pak is looked for once per run";
    }
}

TEST_F(PakFile, OpeningAnUnchangedPakAgainMakesNoNewCopy) {
    Image stored = blank_image();
    add_note(stored, 0, "QUARN", {5});
    write_file(plain_pak(), stored);
    testing::internal::CaptureStderr();
    EXPECT_EQ(status(0), 0u);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[pak] loaded " + plain_pak().string() + " (QUARN)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("(launch: QUARN)\n"), std::string::npos) << log;
    // Loading a pak keeps its launch state twice, as .bak beside it and as a copy in the history
    // folder.
    EXPECT_EQ(read_file(plain_pak().string() + ".bak"), stored);
    ASSERT_EQ(history(plain_pak()).size(), 1u);

    new_run();
    EXPECT_EQ(status(0), 0u);
    EXPECT_EQ(history(plain_pak()).size(), 1u);
    // If an unchanged start moved the copies along too, a few restarts would push the last
    // differing state out of .bak2.
    EXPECT_FALSE(fs::exists(plain_pak().string() + ".bak2"));

    // Changed since: the last launch state moves to .bak2.
    Image changed = stored;
    // This is the first data byte of page 5. The note and its index entry stay valid, so the pak
    // still loads.
    changed[0x500] = 1;
    write_file(plain_pak(), changed);
    new_run();
    EXPECT_EQ(status(0), 0u);
    EXPECT_EQ(read_file(plain_pak().string() + ".bak"), changed);
    EXPECT_EQ(read_file(plain_pak().string() + ".bak2"), stored);
    EXPECT_EQ(history(plain_pak()).size(), 2u);
}

TEST_F(PakFile, BurstsOfWritesMakeOneHistoryCopyEach) {
    write_file(plain_pak(), blank_image());
    EXPECT_EQ(status(0), 0u);
    const std::vector<std::string> launch = history(plain_pak());
    ASSERT_EQ(launch.size(), 1u);
    const Image first = read_file(plain_pak());

    // The same bytes again: no copy, no burst, not busy, but the block still
    // goes to the file (here over a byte changed behind the pak's back).
    Image outside = first;
    outside[40 * 32] = 0x77;
    write_file(plain_pak(), outside);
    EXPECT_EQ(write_block(40, slice(first, 40 * 32, 32)), 0u);
    EXPECT_EQ(read_file(plain_pak()), first);
    // The count rises once per burst and not per block, and a write that changes nothing starts no
    // burst.
    EXPECT_EQ(quarn::pak_change_count(), 0u);
    EXPECT_FALSE(quarn::pak_busy());

    // The first block that differs opens a burst. No copy is needed, as the launch copy already
    // holds the state before it.
    EXPECT_EQ(write_block(40, Image(32, 1)), 0u);
    EXPECT_EQ(quarn::pak_change_count(), 1u);
    EXPECT_TRUE(quarn::pak_busy());
    // Two seconds is within the burst gap, so block 41 joins the burst. The four seconds after it
    // exceed the gap and end the burst.
    wait(2s);
    EXPECT_EQ(write_block(41, Image(32, 2)), 0u);
    EXPECT_EQ(quarn::pak_change_count(), 1u);
    EXPECT_EQ(history(plain_pak()).size(), 1u) << "the launch copy is the state before the burst";
    wait(4s);
    EXPECT_FALSE(quarn::pak_busy());
    EXPECT_EQ(write_block(42, Image(32, 3)), 0u);
    EXPECT_EQ(quarn::pak_change_count(), 2u);
    std::vector<std::string> names = history(plain_pak());
    ASSERT_EQ(names.size(), 2u);
    // With the launch copy's name removed, the one left is the new copy, whatever order the names
    // came in.
    std::erase(names, launch[0]);
    Image before_third = first;
    std::fill_n(before_third.begin() + 40 * 32, 32, 1);
    std::fill_n(before_third.begin() + 41 * 32, 32, 2);
    // The copy is taken before block 42 goes in, so it holds the finished burst, blocks 40 and 41,
    // and the old block 42.
    EXPECT_EQ(read_file(plain_folder() / "pak_history" / names.back()), before_third);
    Image now = before_third;
    std::fill_n(now.begin() + 42 * 32, 32, 3);
    EXPECT_EQ(read_file(plain_pak()), now);
    Image out;
    EXPECT_EQ(read_block(0, 42, out), 0u);
    EXPECT_EQ(out, Image(32, 3));
}

TEST_F(PakFile, AFailedWriteLeavesTheImageAndTellsTheUser) {
    write_file(plain_pak(), blank_image());
    EXPECT_EQ(status(0), 0u);
    fs::remove(plain_pak());
    // A directory under the pak's name makes the write fail whatever rights the user running the
    // test has.
    fs::create_directory(plain_pak());
    EXPECT_EQ(write_block(50, Image(32, 5)), 4u);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "Controller Pak: Couldn't save to the Controller Pak (saves/quarn2000_pak1.mpk): Is a "
                              "directory.\n\nThe last save did not complete. The full path is " +
                                  plain_pak().string());
    Image out;
    // The file is gone, so this answer comes from the image in memory, which must not have taken
    // the refused bytes.
    EXPECT_EQ(read_block(0, 50, out), 0u);
    EXPECT_EQ(out, slice(blank_image(), 50 * 32, 32));
}

TEST_F(PakFile, PakFoldersFollowTheSeasonModeAndPack) {
    EXPECT_EQ(status(0), 0u);
    EXPECT_TRUE(quarn::pak_folder_open(plain_folder()));
    EXPECT_FALSE(quarn::pak_folder_open(plain_folder() / "advanced" / "default"));

    new_run();
    // The mode is set before the first status query of the run, because that query opens the pak
    // and so settles the folder.
    advanced = true;
    EXPECT_EQ(status(0), 0u);
    EXPECT_TRUE(fs::exists(plain_folder() / "advanced" / "default" / "quarn2000_pak1.mpk"));
    EXPECT_FALSE(quarn::pak_folder_open(plain_folder()));
}

TEST_F(PakFile, RumbleProbeAnswersByPort) {
    connected = {2};
    constexpr uint32_t record = dideve::memory::console_base + 0x200000;
    struct Case {
        uint32_t channel;
        uint32_t answer;
    };
    // Port 0 holds the pak and answers 11, the connected port 2 answers 0, and the others answer
    // 1, including 4, which is past the last port.
    for (const Case& c : {Case{0, 11}, Case{2, 0}, Case{1, 1}, Case{3, 1}, Case{4, 1}}) {
        dideve_context ctx{};
        // The console keeps 32-bit addresses sign-extended in its 64-bit registers, so the test
        // passes the record's address in that form.
        ctx.r5 = dideve::sign_extend(record);
        ctx.r6 = c.channel;
        quarn_osMotorInit(ram_.rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), c.answer) << c.channel;
        // The channel is stored in the record even when the probe fails.
        EXPECT_EQ(ram_.read_word(record + 8), c.channel);
    }
    EXPECT_FALSE(fs::exists(plain_pak())) << "the probe does not open the pak";
}

TEST_F(PakFile, StatusQueriesDropTheGamesCachedIndexPage) {
    // Starts the cached bank number at 0, a valid bank, so the test sees that the query itself
    // changes it.
    ram_.write_byte(boot::inode_cache_bank, 0);
    EXPECT_EQ(status(0), 0u);
    EXPECT_EQ(ram_.read_byte(boot::inode_cache_bank), 0xFA);
}

TEST_F(PakFile, APlayerJoiningLateIsMarkedPluggedIn) {
    quarn::SaveStateServices services = quarn::savestate_services();
    // The service lambda captures nothing and cannot reach ram_, so the pointer goes through a
    // static. It is assigned separately because a static's initializer runs only once.
    static uint8_t* rdram = nullptr;
    rdram = ram_.rdram();
    services.monitor_rdram = [] { return rdram; };
    quarn::set_savestate_services(services);
    // Port 3 already carries the flag, so the call for it must leave its record at zero. Port 0
    // and the out-of-range port 4 must change nothing either.
    ram_.write_byte(boot::port_flags + 3, 5);
    quarn::game_port_plugged(0);
    quarn::game_port_plugged(3);
    quarn::game_port_plugged(4);
    EXPECT_EQ(ram_.read_byte(boot::port_flags), 0);
    EXPECT_EQ(ram_.read_word(0x8005E398), 0u);
    EXPECT_EQ(ram_.read_word(0x8005E398 + 3 * 0x68), 0u);
    quarn::game_port_plugged(2);
    EXPECT_EQ(ram_.read_byte(boot::port_flags + 2), 5);
    // Port records are 0x68 bytes apart, so port 2's is at 0x8005E468. Its first word receives the
    // port number.
    EXPECT_EQ(ram_.read_word(0x8005E398 + 2 * 0x68), 2u);
}

} // namespace
} // namespace paks_test
