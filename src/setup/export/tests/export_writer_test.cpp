// One export from the stored ROM to the file: what the image carries, what
// the user is told, and that nothing under the final name is ever partial.
#include <velmor_test/cart_checksum.hpp>
#include "export_environment.hpp"
#include "export_writer.hpp"
#include "cart_image.hpp"
#include "neighbours.hpp"

#include <content/overlay_hooks.hpp>
#include <content/team_tables.hpp>
#include <dideve/rom.hpp>
#include <dideveui/config_modal.hpp>
#include <ovl_b/attract_names.hpp>
#include <setup/export_rom.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <fstream>
#include <random>
#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace export_test;

// Lists one level only, in no particular order, and includes unfinished part files. Callers
// therefore use the count or look at each path, never a position.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

dideve::config::Config& options() { return dideveui::config::get_config("export"); }

// Each test exports into `out_`, but the export itself names that folder through export_link(). So
// returned paths and error texts are compared with the link, while leftover files are looked for
// in `out_`.
class ExportWriter : public testing::Test {
protected:
    void SetUp() override {
        out_ = start_test_export();
        // Written as a shortcut writes them: with the Export tab's handlers
        // attached by an earlier test, an extra changed by itself would make
        // the kind Custom.
        quarn::export_applying = true;
        options().update_option_value("export_preset", uint32_t{0});
        options().update_option_value("export_rosters", uint32_t{0});
        options().update_option_value("export_uniforms", true);
        quarn::export_applying = false;
        rule_extras_off();
        // Drains the record of line-up changes, because the tests compare the whole list with what
        // one export adds.
        take_rosters();
    }

    // The stored ROM and the record are shared by the whole program, so whatever a test replaced
    // or armed is put back here, also after a failed ASSERT. The ROM is set from a copy, which
    // leaves started_rom() intact as the reference.
    void TearDown() override {
        dideve::set_rom_contents(std::vector<uint8_t>(started_rom()));
        std::lock_guard lock(recorded().mutex);
        recorded().uniforms_throw = false;
        recorded().uniforms_changed = 0;
    }

    // Returns the error, empty on success. `message` receives the text for the user and `written`
    // the path of the finished file, which stays empty when the export fails.
    std::string run(std::string& message, std::filesystem::path& written) {
        return quarn::cart::export_now(message, written);
    }

    std::filesystem::path out_;
};

// The teams the image's tables hold, read by the game's own layout.
std::vector<quarn::teamdata::Team> teams_in(const std::vector<uint8_t>& image) {
    // Goes through the loader rather than comparing bytes, so a table written in the wrong place
    // or form shows up as wrong teams.
    const quarn::teamdata::original::GameLayout layout;
    quarn::teamdata::Store read;
    quarn::teamdata::original::load(read, image, {});
    return read.teams;
}

TEST_F(ExportWriter, WritesAWholeCartridgeWithTheTeamsTheFileListAndANewChecksum) {
    {
        // The 31 comes back as the number of teams at the end of the message. The inner braces
        // release the lock before the export starts.
        std::lock_guard lock(recorded().mutex);
        recorded().uniforms_changed = 31;
    }
    options().update_option_value("export_rosters", uint32_t{2});
    std::string message;
    std::filesystem::path written;
    ASSERT_EQ(run(message, written), "");
    // The first entry is the export_rosters choice, here 2, and -1 is the put-back. The other
    // tests leave the choice at 0 and expect 0, -1.
    EXPECT_EQ(take_rosters(), (std::vector<int>{2, -1})) << "the game's own line-ups go back after the export";

    const std::string name = written.filename().string();
    EXPECT_TRUE(
        std::regex_match(name, std::regex(R"(Velmor Full \(Tessaly export \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\)\.z64)")))
        << name;
    EXPECT_EQ(written.parent_path(), export_link());
    EXPECT_EQ(files_in(out_).size(), 1u) << "no part file is left";

    const std::vector<uint8_t> image = read_file(written);
    const std::vector<uint8_t>& rom = started_rom();
    // The size is rounded up to whole units of 0x100000 bytes, and everything behind the ROM must
    // be 0xFF. Anything appended there, such as a season engine, would fail the loop.
    ASSERT_EQ(image.size() % 0x100000, 0u);
    ASSERT_GE(image.size(), rom.size());
    for (std::size_t i = rom.size(); i < image.size(); ++i)
        ASSERT_EQ(image[i], 0xFF) << "fill at " << i;

    // Computed afresh from the finished file, so the check also fails if the export changed
    // covered bytes after it had worked out the checksum.
    const auto [crc1, crc2] = velmor_test::reference_checksum(image);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x10), crc1);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x14), crc2);
    // Of the 0x40 header bytes, only the eight from 0x10 to 0x17, the two checksum words, may
    // differ from the ROM.
    for (std::size_t i = 0; i < 0x40; ++i) {
        if (i < 0x10 || i >= 0x18) {
            EXPECT_EQ(image[i], rom[i]) << "header byte " << i;
        }
    }

    // The word at 0x150C4C is the length of the file list. The ROM's own value is checked first,
    // so that the shorter count in the image is known to come from the export.
    EXPECT_EQ(velmor_test::big_endian_word(rom, 0x150C4C), game_entries + 4)
        << "the program's table lists every added file";
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x150C4C), kept_at_mark_2)
        << "every uniform set keeps the files up to mark 2";

    // The store's teams with the game's two skin shades, in the three
    // segments as the game's reader finds them.
    std::vector<quarn::teamdata::Team> expected = quarn::teamdata::store()->teams;
    // Has to come before the resize, which would fill a store that is too short with blank teams
    // and hide the shortage.
    ASSERT_GE(expected.size(), 31u);
    expected.resize(31);
    int folded = 0;
    for (quarn::teamdata::Team& team : expected) {
        // Teams read back from an image carry no franchise, so the store's must be cleared before
        // the two can be equal.
        team.franchise.clear();
        for (quarn::teamdata::Player& player : team.players) {
            const uint8_t v = player.skin;
            // Shades 1, 2, 3 and 5 become 1 and the rest 0, so 3 turns into 1 and 4 into 0. Since
            // 0 and 1 map to themselves, `v > 1` counts exactly the players whose shade changes.
            player.skin = (v == 1 || v == 2 || v == 3 || v == 5) ? 1 : 0;
            folded += v > 1;
        }
    }
    EXPECT_GT(folded, 0) << "the fixture's shades need folding";
    EXPECT_EQ(teams_in(image), expected);

    EXPECT_EQ(message, "Saved \"" + name + "\" in Downloads (" + std::to_string(image.size() / 0x100000) +
                           " MB), with the 2026 uniforms for 31 teams.");
}

TEST_F(ExportWriter, OnlyTheTwoThousandTwentySixUniformsKeepTheFilesUpToMarkOne) {
    options().update_option_value("export_uniforms", false);
    // Both writes are needed, in this order. With the Export tab's handlers attached, the write
    // above makes the kind Custom and this one sets it to 1 again; without them, setting the kind
    // would leave the uniforms on.
    options().update_option_value("export_preset", uint32_t{1});
    std::string message;
    std::filesystem::path written;
    ASSERT_EQ(run(message, written), "");
    EXPECT_EQ(velmor_test::big_endian_word(read_file(written), 0x150C4C), kept_at_mark_1);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves out
    // the time in the name.
    EXPECT_EQ(written.filename().string().rfind("Velmor Lite Season (Tessaly export ", 0), 0u);
    EXPECT_EQ(message.find("with the 2026 uniforms"), std::string::npos);
}

TEST_F(ExportWriter, AFileListShorterThanTheKeptCountIsLeftAndTheExportGoesOn) {
    std::vector<uint8_t> rom = started_rom();
    // This is the lowest byte of the big-endian word at 0x150C4C, so the list's length becomes 2.
    // The export may shorten the list but must not raise that number.
    rom[0x150C4F] = 2; // the header now lists fewer entries than mark 2 keeps
    dideve::set_rom_contents(std::vector<uint8_t>(rom));
    std::string message;
    std::filesystem::path written;
    ASSERT_EQ(run(message, written), "");
    EXPECT_EQ(velmor_test::big_endian_word(read_file(written), 0x150C4C), 2u);
}

// Each hostile case fails with its reason, puts the game's line-ups back
// and leaves no file.
TEST_F(ExportWriter, FailuresNameTheirReasonAndLeaveNothing) {
    const std::filesystem::path plain_file = folder() / "plain";
    std::ofstream(plain_file) << "x";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string error_start;
    };
    // Appending an empty path adds a closing slash, so the expected text ends right after the
    // folder, and the file name with its changing time stays out of the comparison.
    const Case cases[] = {
        {"ROM one byte short",
         [] {
             std::vector<uint8_t> rom = started_rom();
             rom.resize(0x129A8F);
             dideve::set_rom_contents(std::move(rom));
         },
         "the game's ROM isn't loaded"},
        {"export folder a plain file", [&] { export_into(plain_file); },
         "couldn't write " + (export_link() / "").string()},
    };
    for (const Case& c : cases) {
        // Run again for each case, since gtest calls it only once a test. The case's own change
        // has to follow it, as it replaces part of what the set-up arranged.
        SetUp();
        c.arrange();
        std::string message;
        std::filesystem::path written;
        const std::string error = run(message, written);
        EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.what << ": " << error;
        EXPECT_TRUE(written.empty()) << c.what;
        // Both entries are there even for the ROM that is too short: the line-ups are laid before
        // the failure is found, so the error path has to undo them.
        EXPECT_EQ(take_rosters(), (std::vector<int>{0, -1})) << c.what;
        EXPECT_TRUE(files_in(out_).empty()) << c.what;
    }
}

TEST_F(ExportWriter, ARomJustLongEnoughPassesTheLengthCheck) {
    std::vector<uint8_t> rom = started_rom();
    // One byte more than the refused length above. The ROM now ends before the file list at
    // 0x150C4C, and the export must still succeed; 0x129A90 bytes are filled up to 0x200000.
    rom.resize(0x129A90);
    dideve::set_rom_contents(std::move(rom));
    std::string message;
    std::filesystem::path written;
    EXPECT_EQ(run(message, written), "");
    EXPECT_EQ(std::filesystem::file_size(written), 0x200000u);
}

TEST_F(ExportWriter, AStoreShortOfTheGamesTeamsIsRefused) {
    std::string message;
    std::filesystem::path written;
    ASSERT_EQ(run(message, written), "") << "the first export builds the store";
    // The first export's file and record are cleared away, so that the checks below speak only of
    // the refused one.
    std::filesystem::remove(written);
    take_rosters();
    quarn::teamdata::Store kept;
    {
        const quarn::teamdata::StoreEdit edit = quarn::teamdata::edit_store();
        // A full copy to put back at the end, since the store outlives this test.
        kept = *edit;
        // One team fewer than the 31 an image takes.
        std::vector<quarn::teamdata::Team> fewer(kept.teams.begin(), kept.teams.begin() + 30);
        edit->set_all(std::move(fewer), kept.clash);
    }
    // EXPECT and not ASSERT from here on: an ASSERT would return at once and leave the store with
    // 30 teams for later tests.
    EXPECT_EQ(run(message, written), "the teams aren't loaded");
    EXPECT_EQ(take_rosters(), (std::vector<int>{0, -1}));
    EXPECT_TRUE(files_in(out_).empty());
    *quarn::teamdata::edit_store() = kept;
}

TEST_F(ExportWriter, AThrowingStepStillPutsTheGamesLineupsBack) {
    {
        std::lock_guard lock(recorded().mutex);
        recorded().uniforms_throw = true;
    }
    std::string message;
    std::filesystem::path written;
    // The exception leaves export_now itself instead of becoming an error text, so the line-ups
    // have to be put back while it unwinds.
    EXPECT_THROW(run(message, written), std::runtime_error);
    EXPECT_EQ(take_rosters(), (std::vector<int>{0, -1}));
    EXPECT_TRUE(files_in(out_).empty());
}

// Runs `body` in a child with a mount namespace of its own, so that the
// folders it mounts vanish with it; its text comes back.
std::string in_child(const std::function<std::string()>& body) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // A failed EXPECT in the child would not reach the parent's results, so the body returns
        // text and the parent judges it.
        std::string text = body();
        [[maybe_unused]] const ssize_t written = ::write(pipe_ends[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string text;
    char buffer[512];
    // Ends when read returns 0, which happens only once every write end is closed. That is why the
    // parent closes its own copy first; otherwise it would wait here forever.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_ends[0]);
    // The child is collected only after the pipe is drained. Waiting first could hang both if the
    // text were larger than the pipe holds.
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

bool own_mounts() {
    // The order matters: the new namespace comes first, so that the second call changes only the
    // child's mounts. Making them private keeps later mounts from spreading back to the parent's
    // namespace, and if unshare fails nothing is changed.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

TEST_F(ExportWriter, AReadOnlyOrFullFolderFailsWithoutAFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting the test's folders needs root";
    struct Case {
        const char* what;
        unsigned long flags;
        const char* size;
        const char* reason;
    };
    // The ROM reaches past 0x150C4C, so its image takes at least 2 MB and cannot fit in the 1 MB
    // folder.
    const Case cases[] = {
        {"read-only", MS_RDONLY, "size=4m", "Read-only file system"},
        {"full", 0, "size=1m", "No space left on device"},
    };
    for (const Case& c : cases) {
        const std::string text = in_child([&] {
            if (!own_mounts() || ::mount("tmpfs", out_.c_str(), "tmpfs", c.flags, c.size) != 0)
                return std::string("no mount");
            std::string message;
            std::filesystem::path written;
            const std::string error = quarn::cart::export_now(message, written);
            // Counted in the child, because the parent never sees the mounted folder. The part
            // after the bar must be 0, which also rules out a part file.
            return error + "|" + std::to_string(files_in(out_).size());
        });
        EXPECT_EQ(text.rfind("couldn't write " + export_link().string() + "/Velmor Full", 0), 0u)
            << c.what << ": " << text;
        EXPECT_NE(text.find(std::string("(") + c.reason + ")|0"), std::string::npos) << c.what << ": " << text;
    }
}

// The game thread lays the week's line-ups on the store at every front-end
// load while the UI thread exports: each export reads one whole store.
TEST_F(ExportWriter, AnExportWhileTheGameLoadsItsFrontEndReadsAWholeStore) {
    content_test::neighbours().use_pack("quarn2026");
    std::atomic<bool> stop{false};
    std::atomic<int> loads{0};
    std::thread game([&] {
        // Allocated as words so that the memory is aligned for 32-bit access, then passed on as
        // bytes.
        std::vector<uint32_t> ram(quarn::cart::scratch_size / 4);
        auto* rdram = reinterpret_cast<uint8_t*>(ram.data());
        const quarn::cart::CodeSegment& front_end = quarn::cart::code_segments[quarn::cart::front_end_segment];
        while (!stop.load()) {
            // The segment has to be in memory before the hook is told that its load is done, just
            // as in a real front-end load.
            quarn::cart::load_segment(rdram, started_rom(), front_end);
            quarn_on_dma_done(rdram, 0x129A90, ovl_b::b_objects);
            ++loads;
        }
    });
    // The first round's image is the reference. The options stay the same, so a later export that
    // read a half-changed store would show up as a difference.
    std::vector<uint8_t> first;
    for (int round = 0; round < 4; ++round) {
        std::string message;
        std::filesystem::path written;
        ASSERT_EQ(run(message, written), "");
        std::vector<uint8_t> image = read_file(written);
        std::filesystem::remove(written);
        if (round == 0)
            first = std::move(image);
        else
            EXPECT_TRUE(image == first) << "round " << round;
    }
    // Keeps the test from passing when the other thread never loaded anything.
    EXPECT_TRUE(velmor_test::wait_until([&] { return loads.load() > 0; }));
    stop.store(true);
    // The thread uses `stop` and `loads` by reference, so it must have ended before they go out of
    // scope.
    game.join();
    content_test::neighbours().use_pack("");
}

// Exports killed at any moment leave whole images or nothing under their
// final names.
TEST_F(ExportWriter, AnExportKilledAtAnyMomentLeavesNoPartialImage) {
    std::string message;
    std::filesystem::path written;
    ASSERT_EQ(run(message, written), "");
    // The reference comes from an export that ran to its end. Its file is removed, so the rounds
    // below find only what killed children left.
    const std::vector<uint8_t> whole = read_file(written);
    std::filesystem::remove(written);

    // A fixed seed, so the series of delays doesn't change from run to run.
    std::mt19937 random(83);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Exports without pause until it is killed, so that a delay between 1 and 120 ms can
            // fall into any stage of the work.
            for (;;) {
                std::string child_message;
                std::filesystem::path child_written;
                quarn::cart::export_now(child_message, child_written);
            }
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(1000, 120000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (const std::filesystem::path& file : files_in(out_)) {
            // SIGKILL gives the child no chance to clean up, so part files may remain. Only files
            // under a final name must be whole; those of earlier rounds are compared again.
            if (file.extension() == ".part")
                continue;
            EXPECT_EQ(read_file(file), whole) << file;
        }
    }
}

} // namespace
