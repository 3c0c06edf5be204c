// The freeze rescue: a stall mid-game keeps the newest Redo Play snapshot
// once and says so until frames come again, held time and other moments
// keep nothing, a newer quit save wins, and the next start promotes what
// was kept.
#include "../support/sample_state.hpp"
#include "engine_fixture.hpp"

#include <saves/background.hpp>
#include <saves/describe.hpp>
#include <saves/quit_resume.hpp>
#include <saves/rescue.hpp>
#include <saves/state_file.hpp>
#include <resumable/threads.hpp>

#include <velmor_test/waits.hpp>

#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using saves_test::EngineTest;
using saves_test::status_log;

// Drives the watch by hand: rescue_watch takes the seconds since the last game frame, and 0.0 says
// that frames are coming. A long enough stall moves quarn::rescue from 0 to 1 while a writer works
// in the background, then to 2 once the stall is dealt with, or back to 0 when there was nothing
// to keep.
class RescueTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        quarn::rescue = 0;
        quarn::rescue_toast = false;
        // Ends whatever stall the watch still remembers, so time from an earlier test does not
        // count towards this one.
        quarn::rescue_watch(0.0);
        quarn::savestate::in_game = true;
        // Several tests put files here directly, before any save could have made the directory.
        fs::create_directories(states());
    }
    void TearDown() override {
        quarn::rescue = 0;
        quarn::rescue_watch(0.0);
        quarn::savestate::in_game = false;
        {
            std::lock_guard lock(resumable::threads_mutex());
            // The ring belongs to the process, not to the fixture, so the sample snapshots would
            // otherwise turn up in the next test.
            quarn::savestate::redo_play().redo_ring.clear();
        }
        EngineTest::TearDown();
    }

    // Pushes a copy into the ring and returns the original, from which a test works out the texts
    // it expects. The time given is what a quit save's age is compared with.
    static quarn::Snapshot newest_play(std::time_t taken) {
        quarn::Snapshot snapshot = saves_test::sample_snapshot();
        snapshot.taken = taken;
        std::lock_guard lock(resumable::threads_mutex());
        quarn::savestate::redo_play().redo_ring.push_back(snapshot);
        return snapshot;
    }
    // The rescue writer's last step: the state back to 0 when it keeps
    // nothing, or the held rescue message once the state is 2.
    static bool writer_done(int holds_before) {
        // State 2 alone is not enough, as the message may still be on its way; the raised hold
        // count shows that it was posted. Where the watch starts no writer, as in the menus, the
        // state is 0 already and the wait ends at once.
        return quarn::rescue == 0 || (quarn::rescue == 2 && status_log().holds() > holds_before);
    }
    // A stall of the rescue time and a bit, and what it wrote until its
    // writer ended.
    static std::string stall() {
        const int holds = status_log().holds();
        testing::internal::CaptureStderr();
        quarn::rescue_watch(1.0);
        // The seconds grow within one stall: the first call stays below the limit, this one passes
        // it and starts the writer.
        quarn::rescue_watch(quarn::rescue_after_s() + 1.5);
        const bool ended = velmor_test::wait_until([&] { return writer_done(holds); });
        // The capture ends after the wait, so the writer's own lines are in the log, and it ends
        // even if the writer did not.
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended) << "the rescue writer did not end; it wrote:\n" << log;
        return log;
    }
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns.
    void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(RescueTest, AStallMidGameKeepsTheStartOfThePlayOnce) {
    const quarn::Snapshot play = newest_play(1700000000);
    const std::string log = stall();
    EXPECT_NE(log.find("[rescue] no game frame for"), std::string::npos) << log;
    ASSERT_EQ(quarn::rescue, 2);
    EXPECT_EQ(quarn::read_state_file(states() / "rescue.state").error, quarn::StateFileError::none);
    // The first line describes the game for the player. The second carries the time the snapshot
    // was taken, not the time of the stall, and is what the next start compares.
    EXPECT_EQ(read(states() / "rescue.txt"), quarn::describe_game(play) + "\nrescue 1700000000\n");
    EXPECT_EQ(status_log().last(), "The game stopped responding. Quit Velmor and open it again to pick up from " +
                                       quarn::describe_play(play) + ".");
    EXPECT_TRUE(quarn::rescue_toast);

    testing::internal::CaptureStderr();
    // The same stall half a minute on: the state is already 2, so nothing more is written.
    quarn::rescue_watch(quarn::rescue_after_s() + 30);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "one stall, one rescue";
    const int holds = status_log().holds();
    EXPECT_EQ(status_log().withdrawals(), 0);

    // The first frame again takes the message away; the rescue stands until
    // the frames have flowed for a while.
    quarn::rescue_watch(0.0);
    EXPECT_EQ(status_log().withdrawals(), 1);
    EXPECT_FALSE(quarn::rescue_toast);
    EXPECT_EQ(quarn::rescue, 2);
    EXPECT_TRUE(fs::exists(states() / "rescue.state"));
    quarn::rescue_watch(0.0);
    EXPECT_EQ(status_log().withdrawals(), 1) << "taken away once";

    // Stopped again, the game says so again, and keeps no second rescue.
    testing::internal::CaptureStderr();
    quarn::rescue_watch(quarn::rescue_after_s() + 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status_log().holds(), holds + 1);
    EXPECT_EQ(status_log().last(), "The game stopped responding. Quit Velmor and open it again to pick up from " +
                                       quarn::describe_play(play) + ".");

    quarn::rescue_clear("next play");
    EXPECT_EQ(quarn::rescue, 0);
    EXPECT_FALSE(fs::exists(states() / "rescue.state"));
    EXPECT_FALSE(fs::exists(states() / "rescue.txt"));
    // The message came back with the second stop, so clearing the rescue withdraws it too: one
    // withdrawal from the first frame and one from here.
    EXPECT_EQ(status_log().withdrawals(), 2);
}

// A game whose frames come again while the rescue is being written keeps
// the rescue, but says nothing of a stop that is over.
TEST_F(RescueTest, AGameRunningAgainBeforeItsRescueIsKeptIsToldNothing) {
    newest_play(1700000000);
    const int holds = status_log().holds();
    // Holding this mutex keeps the writer from finishing, so the frame reported below is sure to
    // come before the rescue is kept.
    std::unique_lock lock(resumable::threads_mutex());
    testing::internal::CaptureStderr();
    quarn::rescue_watch(quarn::rescue_after_s() + 1);
    quarn::rescue_watch(0.0);
    lock.unlock();
    const bool kept = velmor_test::wait_until([] { return quarn::rescue != 1; });
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(kept) << log;
    EXPECT_EQ(quarn::rescue, 2) << log;
    // The file was kept, hence state 2, but the hold count has not moved: the message was left
    // out.
    EXPECT_EQ(status_log().holds(), holds);
    EXPECT_FALSE(quarn::rescue_toast);
}

TEST_F(RescueTest, HeldTimeMenusAndEmptyRingsKeepNothing) {
    newest_play(1700000000);
    quarn::savestate::in_background = true;
    quarn::rescue_watch(quarn::rescue_after_s() + 1);
    EXPECT_EQ(quarn::frames_away, 0.0);
    quarn::savestate::in_background = false;
    // The time passed in the background becomes the starting point, so of this value about 0.2
    // seconds count, far below the limit.
    quarn::rescue_watch(quarn::rescue_after_s() + 1.2);
    EXPECT_LT(quarn::frames_away, 1.0) << "the time held does not count";
    EXPECT_EQ(quarn::rescue, 0);

    // Ends the stall so that the next one is measured from zero and is long enough to be rescued
    // but for the menus.
    quarn::rescue_watch(0.0);
    quarn::savestate::in_game = false;
    stall();
    EXPECT_EQ(quarn::rescue, 0) << "in the menus";

    quarn::rescue_watch(0.0);
    quarn::savestate::in_game = true;
    {
        std::lock_guard lock(resumable::threads_mutex());
        // In a game again, but with an empty ring: the writer starts, finds nothing, says so on
        // stderr and puts the state back to 0.
        quarn::savestate::redo_play().redo_ring.clear();
    }
    EXPECT_NE(stall().find("with no Redo Play snapshot to keep"), std::string::npos);
    EXPECT_EQ(quarn::rescue, 0);
    EXPECT_FALSE(fs::exists(states() / "rescue.state"));
}

TEST_F(RescueTest, ANewerQuitSaveIsKeptInstead) {
    write(states() / "quit.state", "a quit save");
    write(states() / "quit.txt", "ABC 7 - 3 XYZ, Q2 1:00\n");
    // A play taken at second 1000 is far older than the quit save just written. That file holds no
    // real state, so the choice rests on its time, and the message takes its words from quit.txt.
    newest_play(1000);
    EXPECT_NE(stall().find("the Save & Quit save made after it is kept"), std::string::npos);
    // The stall counts as dealt with although no rescue file was written, since the quit save
    // serves in its place.
    EXPECT_EQ(quarn::rescue, 2);
    EXPECT_FALSE(fs::exists(states() / "rescue.state"));
    EXPECT_EQ(status_log().last(),
              "The game stopped responding. Quit Velmor and open it again to pick up from ABC 7 - 3 XYZ, Q2 1:00.");
}

TEST_F(RescueTest, TheNextStartPromotesANewerRescue) {
    struct Case {
        const char* name;
        bool quit_save;
        std::string rescue_line2;
        bool promoted;
    };
    const std::time_t now = std::time(nullptr);
    // Any quit save is dated an hour back. Against that, now + 100 is newer and wins, 1000 is
    // older and loses, and "rescue x" has no readable time, so the rescue file's own, just
    // written, is used and wins.
    for (const Case& c : {Case{"no quit save", false, "rescue " + std::to_string(now), true},
                          Case{"older quit save", true, "rescue " + std::to_string(now + 100), true},
                          Case{"newer quit save", true, "rescue 1000", false},
                          Case{"bad second line: the file's own time", true, "rescue x", true}}) {
        // Clears the files of the previous case, or its promoted quit.state would count as a quit
        // save in the next.
        for (const fs::directory_entry& entry : fs::directory_iterator(states()))
            fs::remove(entry.path());
        if (c.quit_save) {
            write(states() / "quit.state", "the quit save");
            write(states() / "quit.txt", "quit game\n");
            fs::last_write_time(states() / "quit.state", fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        write(states() / "rescue.state", "the rescue");
        write(states() / "rescue.txt", "rescued game\n" + c.rescue_line2 + "\n");
        quarn::rescue_promote();
        // The rescue files are gone afterwards in every case, also when the quit save wins, so a
        // rescue is considered at one start and not again.
        EXPECT_FALSE(fs::exists(states() / "rescue.state")) << c.name;
        EXPECT_FALSE(fs::exists(states() / "rescue.txt")) << c.name;
        EXPECT_EQ(read(states() / "quit.state"), c.promoted ? "the rescue" : "the quit save") << c.name;
        if (c.promoted) {
            EXPECT_EQ(read(states() / "quit.txt"), "rescued game\n" + c.rescue_line2 + "\n") << c.name;
        }
        // A quit save that loses is kept under this name; with no quit save there is nothing to
        // set aside.
        EXPECT_EQ(fs::exists(states() / "quit.state.older"), c.promoted && c.quit_save) << c.name;
    }
}

} // namespace
