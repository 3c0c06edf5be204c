// Jobs on their worker thread: one at a time, cancelled before their
// commit point without changing anything, finishing by themselves after
// it, and awaited at quit.
#include "screens_fixture.hpp"

#include "job_runner.hpp"
#include "screens_state.hpp"

#include <sync_screens/save_sync_screens.hpp>

#include <velmor_test/waits.hpp>

#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>

namespace screens_test {
namespace {

namespace screens = quarn::sync_screens;
using quarn::savesync::cloud::Result;

// Holds a job until the test lets it go.
class Latch {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

class JobRunner : public Screens {
protected:
    static void wait_for_job() {
        ASSERT_TRUE(velmor_test::wait_until([] { return !screens::job_running.load(); })) << "the job ended";
    }

    // A job held on `latch` that then asks to commit and, when allowed,
    // "changes" the device by setting `changed`.
    screens::Job held_job(Latch& latch, std::promise<bool>& committed, bool& changed) {
        return [&latch, &committed, &changed] {
            latch.wait();
            const bool go_on = screens::job_commit();
            committed.set_value(go_on);
            if (go_on)
                changed = true;
            std::lock_guard lock(screens::job_mutex);
            screens::job_outcome = {};
            screens::job_outcome.result = go_on ? Result::pushed : Result::cancelled;
        };
    }
};

TEST_F(JobRunner, CancelBeforeTheCommitChangesNothing) {
    Latch latch;
    std::promise<bool> committed;
    bool changed = false;
    ASSERT_TRUE(
        screens::start_job("test", "Testing…", screens::none, held_job(latch, committed, changed), screens::working));
    tick();
    EXPECT_EQ(screen().body, "Testing…");
    press("Cancel");
    EXPECT_EQ(page(), screens::none);
    EXPECT_EQ(statuses.back(), "Cancelled. Nothing changed.");
    latch.open();
    EXPECT_FALSE(committed.get_future().get());
    wait_for_job();
    EXPECT_FALSE(changed);
    tick();
    EXPECT_EQ(page(), screens::none) << "the cancelled job's result is dropped";
}

TEST_F(JobRunner, AfterTheCommitCancelIsRefusedAndTheJobFinishesItself) {
    Latch latch;
    std::promise<bool> committed;
    bool changed = false;
    // The job commits, then waits on the latch before it ends.
    ASSERT_TRUE(screens::start_job(
        "test", "Testing…", screens::none,
        [&] {
            committed.set_value(screens::job_commit());
            EXPECT_TRUE(screens::job_commit()) << "a second commit is harmless";
            latch.wait();
            changed = true;
        },
        screens::working));
    ASSERT_TRUE(committed.get_future().get());
    tick();
    EXPECT_EQ(screen().body, "Finishing…");
    EXPECT_EQ(labels(), std::vector<std::string>{"Close"});
    screens::post(screens::cancel);
    tick();
    EXPECT_EQ(page(), screens::working) << "too far along: Cancel changes nothing";
    EXPECT_TRUE(statuses.empty());
    latch.open();
    wait_for_job();
    EXPECT_TRUE(changed);
}

TEST_F(JobRunner, ASecondJobIsRefusedWhileOneRuns) {
    Latch latch;
    std::promise<bool> committed;
    bool changed = false;
    ASSERT_TRUE(
        screens::start_job("first", "First…", screens::hub, held_job(latch, committed, changed), screens::working));
    EXPECT_FALSE(screens::start_job(
        "second", "Second…", screens::none, [] {}, screens::wifi_working));
    EXPECT_EQ(statuses, std::vector<std::string>{"Cloud Sync is busy: try again in a moment"});
    EXPECT_EQ(page(), screens::working);
    EXPECT_EQ(screens::st.note, "First…");
    EXPECT_EQ(screens::st.back, screens::hub);
    EXPECT_FALSE(screens::run_job("quiet", [] {}));
    latch.open();
    wait_for_job();
}

TEST_F(JobRunner, AJobThatThrowsEndsAsFailed) {
    ASSERT_TRUE(screens::run_job("throws", [] { throw std::runtime_error("disk on fire"); }));
    wait_for_job();
    std::lock_guard lock(screens::job_mutex);
    EXPECT_TRUE(screens::job_done);
    EXPECT_EQ(screens::job_outcome.result, Result::failed);
    EXPECT_EQ(screens::job_outcome.message, "Something went wrong. Try again.");
}

// At quit a job that has not committed is told to stop and awaited; it
// writes nothing, and no job starts afterwards. Quitting is for good, so it
// runs in a process of its own.
TEST_F(JobRunner, QuitCancelsAndAwaitsAnUncommittedJob) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path written = config('b') / "written";
    EXPECT_EXIT(
        {
            screens::run_job("held", [written] {
                while (screens::job_cancel.load() == screens::cancellable)
                    std::this_thread::yield();
                if (screens::job_commit())
                    sync_test::write_file(written, {'x'});
            });
            quarn::save_sync_shutdown();
            const bool refused = !screens::run_job("late", [] {});
            std::exit(!screens::job_running.load() && refused && !std::filesystem::exists(written) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace screens_test
