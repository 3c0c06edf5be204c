// The live command file as it grows, shrinks and changes hands: lines are
// handled once they are complete, and only a file of this user that no one
// else may write is read.
#include "../dev_tools.hpp"
#include "../test_files.hpp"

#include <quarn/live_commands.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quarn_test::neighbourhood;

namespace {

// Feeds a real file in a folder of its own to a LiveCommandFile. Tests create that object
// themselves, because whether the file exists at that moment, and the flag for starting at the
// end, decide where reading begins.
class LiveFile : public testing::Test {
protected:
    void SetUp() override { neighbourhood().reset(); }

    // The stream is a temporary, so it is flushed and closed by the end of the statement and the
    // next pass sees the whole text.
    void append(const std::string& text) { std::ofstream(path, std::ios::app | std::ios::binary) << text; }
    void replace(const std::string& text) { std::ofstream(path, std::ios::trunc | std::ios::binary) << text; }

    // The calls and the log of one pass.
    std::pair<std::vector<std::string>, std::string> pass(quarn::LiveCommandFile& file) {
        testing::internal::CaptureStderr();
        file.pass();
        const std::string log = testing::internal::GetCapturedStderr();
        return {neighbourhood().take(), log};
    }

    using Calls = std::vector<std::string>;

    quarn_test::TestFolder test_folder{"live"};
    const fs::path folder = test_folder.path();
    const fs::path path = folder / "commands.txt";
    quarn_test::ManualClock clock;
    quarn_test::ToolThreads threads{clock};
    quarn::DevInput input{{std::nullopt, "live"}, quarn_test::recording_neighbours(), clock, [](const std::string&) {}};
    quarn::Monitor monitor{{}, clock, threads.starter(), stderr};
    quarn::LiveCommands commands{input, monitor, quarn_test::recording_neighbours()};
};

TEST_F(LiveFile, CompleteLinesInOrderAsTheFileGrows) {
    quarn::LiveCommandFile file(path.string(), false, commands);
    EXPECT_EQ(pass(file), std::make_pair(Calls{}, std::string())) << "no file yet: nothing, and nothing said";

    append("QUIT");
    EXPECT_EQ(pass(file).first, Calls{}) << "no newline yet";
    append("\n");
    EXPECT_EQ(pass(file).first, Calls{"quit"});
    EXPECT_EQ(pass(file).first, Calls{}) << "a line is handled once";

    append("SAVESTATE\nLOADSTATE\r\nPAR");
    EXPECT_EQ(pass(file).first, (Calls{"savestate_request 1", "savestate_request 2"}));
    append("TY\nSTICK\n");
    const auto [calls, log] = pass(file);
    EXPECT_EQ(calls, Calls{"request_quarn_party"});
    EXPECT_EQ(log, "[input] live line 5 skipped: 'STICK' is no command and no event\n");
}

// A shorter file was truncated or replaced: it is read from its start, and a
// piece of a line left from the old content is dropped.
TEST_F(LiveFile, TruncationStartsOver) {
    quarn::LiveCommandFile file(path.string(), false, commands);
    append("SAVESTATE\nHAL");
    EXPECT_EQ(pass(file).first, Calls{"savestate_request 1"});
    replace("");
    // The file had been read to byte 13 and is now 0 long, which is how the truncation shows. If
    // "HAL" were kept, the next line would read "HALSTART" instead of START.
    EXPECT_EQ(pass(file).first, Calls{});
    append("START\n");
    EXPECT_EQ(pass(file).first, Calls{});
    const std::vector<quarn::InputEvent> events = input.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].port, 0);
    EXPECT_EQ(events[0].buttons, 0x1000);
}

TEST_F(LiveFile, FromTheEndPassesOverEarlierLines) {
    append("QUIT\n");
    // The end is taken when the object is built, not at the first pass: QUIT is already in the
    // file and is skipped, while PARTY comes later and is handled.
    quarn::LiveCommandFile file(path.string(), true, commands);
    EXPECT_EQ(pass(file).first, Calls{});
    append("PARTY\n");
    EXPECT_EQ(pass(file).first, Calls{"request_quarn_party"});

    quarn::LiveCommandFile missing((folder / "later.txt").string(), true, commands);
    std::ofstream(folder / "later.txt") << "RESTART\n";
    EXPECT_EQ(pass(missing).first, Calls{"request_restart"}) << "a file that was missing starts at 0";
}

TEST_F(LiveFile, OnlyThisUsersFileThatNoOneElseMayWriteIsRead) {
    quarn::LiveCommandFile file(path.string(), false, commands);
    append("QUIT\n");
    const std::string refused = "[input] live command file " + path.string() + " refused: ";

    fs::permissions(path, fs::perms::group_write, fs::perm_options::add);
    EXPECT_EQ(pass(file), std::make_pair(Calls{}, refused + "its group or other users may write it\n"));
    EXPECT_EQ(pass(file), std::make_pair(Calls{}, std::string())) << "said once";
    fs::permissions(path, fs::perms::group_write, fs::perm_options::remove);
    // A refusal doesn't use up the text: QUIT was in the file all along and is handled once the
    // permission is gone.
    EXPECT_EQ(pass(file).first, Calls{"quit"});

    append("LOADSTATE\n");
    fs::permissions(path, fs::perms::others_write, fs::perm_options::add);
    EXPECT_EQ(pass(file), std::make_pair(Calls{}, refused + "its group or other users may write it\n"))
        << "said again after a read";
    fs::permissions(path, fs::perms::others_write, fs::perm_options::remove);
    EXPECT_EQ(pass(file).first, Calls{"savestate_request 2"});

    append("SAVESTATE\n");
    // Giving a file to another user takes privileges that an ordinary account lacks. Where the
    // call fails, the ownership check is skipped and the line is simply read below; the -1 leaves
    // the group as it is.
    if (::chown(path.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) == 0) {
        EXPECT_EQ(pass(file), std::make_pair(Calls{}, refused + "it belongs to another user\n"));
        ASSERT_EQ(::chown(path.c_str(), ::geteuid(), static_cast<gid_t>(-1)), 0);
    }
    EXPECT_EQ(pass(file).first, Calls{"savestate_request 1"});
}

TEST_F(LiveFile, LinksAndPipesAreRefused) {
    const fs::path target = folder / "target.txt";
    std::ofstream(target) << "QUIT\n";
    // The target is a regular file with a valid command, so the link itself has to be the reason
    // for the refusal.
    fs::create_symlink(target, path);
    quarn::LiveCommandFile file(path.string(), false, commands);
    const std::string refused = "[input] live command file " + path.string() + " refused: ";
    EXPECT_EQ(pass(file), std::make_pair(Calls{}, refused + "it is a symbolic link\n"));

    fs::remove(path);
    // Mode 0600 keeps the permission check out of play. A plain blocking open of a pipe for
    // reading waits for a writer, and there is none, so the pass has to return without such a
    // wait.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Nothing was read since the last refusal, yet this one is logged: a new reason is said even
    // when the previous one was already reported.
    EXPECT_EQ(pass(file), std::make_pair(Calls{}, refused + "it is not a regular file\n"));
}

} // namespace
