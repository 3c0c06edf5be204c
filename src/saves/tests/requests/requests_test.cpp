// Save-state requests carried out by the tick: saves to files, loads from
// memory and from files, the waits and their limits, the modules' checks and
// questions, the quit save's slot and the warm-up after a load.
#include "../support/sample_state.hpp"
#include "engine_fixture.hpp"

#include <ovl_b/season_names.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>
#include <velmor_test/waits.hpp>

#include <divederirid/events.hpp>
#include <divederirid/pacing.hpp>

#include <cstdlib>
#include <fstream>
#include <future>

namespace saves_test {
namespace {

namespace fs = std::filesystem;
using dideve::memory::word;
using namespace quarn::savestate;

// A module of the tests whose block asks a question ({1}) or refuses ({2}).
quarn::StateBytes test_block{0};
// Initialising this constant registers the module once for the whole process. The first callback
// supplies the block stored with a state, read from test_block when asked; the third judges the
// block of a state about to be loaded.
const bool test_module_registered = [] {
    quarn::savestate_register(
        "requests_test", [] { return test_block; }, [](const quarn::StateBytes&) {},
        [](const quarn::StateBytes& block) -> std::string {
            // The reply's form decides: a leading question mark asks the player, other text
            // refuses, and an empty string accepts.
            if (block == quarn::StateBytes{1})
                return "?Load it anyway?";
            if (block == quarn::StateBytes{2})
                return "Not with this block.";
            return {};
        });
    return true;
}();

// Tests post a request and run ticks, which carry it out, make it wait or give it up. The marker
// starts at 1 and is set to 2 after a save, so reading 1 again proves a load and 2 proves that RAM
// was left alone.
class Requests : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        test_block = {0};
        word(rdram(), marker) = 1;
    }
    // The module stays registered for the whole process: its block goes
    // back to one that accepts, or every later state would carry a refusal.
    void TearDown() override {
        test_block = {0};
        ::unsetenv("QUARN_SS_LOAD_WAIT");
        EngineTest::TearDown();
    }

    // Takes numbered slots and marks alike, since slot_name supplies the start of the message. A
    // failed ASSERT returns from this helper alone; the calling test goes on.
    void save_and_wait(int32_t slot) {
        post(slot, kind_save);
        tick();
        ASSERT_TRUE(status_log().wait_for(quarn::slot_name(slot) + ": state saved"));
    }
};

TEST_F(Requests, ASaveGoesToItsFileAndALoadOfThatSlotComesFromMemory) {
    current_slot = 2;
    // The argument is the kind, 1 to save and 2 to load; the slot comes from current_slot.
    quarn_savestate_request(1);
    EXPECT_TRUE(quarn_savestate_busy());
    tick();
    EXPECT_FALSE(quarn_savestate_busy());
    ASSERT_TRUE(status_log().wait_for("Slot 2: state saved"));
    EXPECT_TRUE(fs::exists(states() / "slot2.state"));

    word(rdram(), marker) = 2;
    // With the file deleted, the load below can succeed only from the snapshot kept in memory.
    fs::remove(states() / "slot2.state");
    quarn_savestate_request(2);
    // The notice is there before the tick, while the load itself has yet to run.
    EXPECT_EQ(status_log().last(), "Loading: a few seconds...");
    tick();
    EXPECT_EQ(word(rdram(), marker), 1u) << "loaded from memory, though the file is gone";
    EXPECT_EQ(status_log().last(), "Slot 2: state loaded, warming up for a moment");
    EXPECT_EQ(status_log().holds(), 2);
    // The request is finished but the warm-up it started is not, which is why settling and busy
    // differ here.
    EXPECT_TRUE(quarn_savestate_settling());
    EXPECT_FALSE(quarn_savestate_busy());
}

TEST_F(Requests, ALoadFromAFileComesBackWhole) {
    save_and_wait(3);
    word(rdram(), marker) = 2;
    {
        std::lock_guard lock(resumable::threads_mutex());
        // Emptying the snapshot in memory forces the load to read the file.
        snap() = quarn::Snapshot{};
    }
    post(3, kind_load);
    tick();
    EXPECT_EQ(word(rdram(), marker), 1u);
    std::lock_guard lock(resumable::threads_mutex());
    // A state read from a file becomes the one kept in memory, under its own slot.
    EXPECT_EQ(snap().slot, 3);
}

TEST_F(Requests, ANewRequestReplacesAPendingOneExceptTheQuitSaves) {
    current_slot = 3;
    quarn_savestate_request(1);
    // A request packs the slot above the low four bits and the kind into them: slot 3 with kind 1
    // is 0x31. The quit save, slot 0 with kind 1, is therefore plain 1, and 0 means no request.
    EXPECT_EQ(request, 0x31u);
    quarn_savestate_request(2);
    EXPECT_EQ(request, 0x32u) << "a load replaces the pending save";
    quarn_savestate_request(3);
    EXPECT_EQ(request, 0x32u) << "only saves and loads are requests";
    request = 1;
    quarn_savestate_request(2);
    quarn_savestate_mark(1, "replacing");
    EXPECT_EQ(request, 1u) << "the quit save's request stays";
    // The request was never carried out and is not part of the fixture object, so it is taken back
    // by hand.
    request = 0;
}

TEST_F(Requests, LoadsThatFindNoUsableFile) {
    struct Case {
        int32_t slot;
        std::vector<uint8_t> file; // none when empty
        const char* text;
        bool guard_failed;
    };
    // The bytes come from the real writer and then get one bit of the build tag flipped, so the
    // tag is the one difference from a file of this build.
    std::vector<uint8_t> other_build = read_bytes([&] {
        const fs::path path = states() / "sample.state";
        EXPECT_TRUE(quarn::write_file_to(sample_snapshot(), path));
        return path;
    }());
    other_build[SampleLayout::build_tag] ^= 1;
    const Case cases[] = {
        {3, {}, "Slot 3 is empty", false},
        {4, {}, "Auto slot is empty", false},
        {0, {}, "The saved game is gone", true},
        {2, {'Q', 'R', 'N'}, "Save state file not readable", false},
        {1, other_build, "Save state is from another version of the app", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Reset for each case, since the slot 0 case sets it and the later ones expect it false.
        guard_failed = false;
        if (!c.file.empty())
            write_bytes(quarn::state_file(c.slot), c.file);
        post(c.slot, kind_load);
        tick();
        EXPECT_EQ(status_log().last(), c.text);
        // A missing or unusable file ends the request within a single tick; there is no waiting
        // for it to improve.
        EXPECT_EQ(request, 0u);
        EXPECT_EQ(guard_failed, c.guard_failed);
        EXPECT_EQ(word(rdram(), marker), 1u);
    }
    const int32_t mark = quarn::mark_slot("requests_missing");
    post(mark, kind_load);
    tick();
    EXPECT_EQ(status_log().last(), "Mark requests_missing is empty");
    // A mark also reports its failure as a status of -1, which its caller can ask for by slot
    // number.
    EXPECT_EQ(quarn::mark_status(mark), -1);
}

TEST_F(Requests, ASaveThatCannotHappenGivesUpAfter600Passes) {
    keep_a_process_running();
    post(2, kind_save);
    testing::internal::CaptureStderr();
    EXPECT_EQ(tick_until_idle(), 600);
    const std::string log = testing::internal::GetCapturedStderr();
    // The text ends with a tally of the reasons met on the way, here one reason on all 600 passes.
    EXPECT_NE(log.find("[savestate] gave up saving after 600 ticks: process not stopped (process not stopped 600)\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(status_log().last(), "Can't save a state here (process not stopped)");
    EXPECT_FALSE(fs::exists(states() / "slot2.state"));

    // With the quit save's callback waiting, only the callback hears of it.
    status_log().clear();
    // Starts at -1 so that a callback that never ran is told apart from one called with false,
    // which gives 0.
    int outcome = -1;
    {
        DoneHook& hook = done_hook();
        std::lock_guard lock(hook.done_mutex);
        hook.on_done = [&](bool ok) { outcome = ok; };
        hook.on_done_slot = 3;
    }
    post(2, kind_save);
    EXPECT_EQ(tick_until_idle(), 600);
    EXPECT_EQ(outcome, 0);
    // The same failure that gave a message above must now leave the status log empty.
    EXPECT_TRUE(status_log().texts().empty());
}

TEST_F(Requests, ASaveOnTheSeasonScreenGivesUpAfter20Passes) {
    // One of the call sites names week_driver_routine. That is what the save recognises as a
    // season screen, with a limit of 20 passes in place of 600 and a message of its own.
    add_process(running_process, deeper_entry,
                {site(deeper_row), site(via_row, ovl_b::week_driver_routine), site(sleep_row), site(park_row)});
    post(2, kind_save);
    EXPECT_EQ(tick_until_idle(), 20);
    EXPECT_EQ(status_log().last(), "Season screens can't be saved: save once the game starts");
}

TEST_F(Requests, AWaitOfMoreThan60PassesIsToldWithItsReasons) {
    // The two counts sit on either side of the limit: 60 passes give just the number of ticks, 61
    // add the reasons with their counts.
    for (int passes : {60, 61}) {
        SCOPED_TRACE(passes);
        status_log().clear();
        keep_a_process_running();
        post(2, kind_save);
        testing::internal::CaptureStderr();
        for (int pass = 0; pass < passes; ++pass)
            tick();
        // Once the process is parked, the next tick can save, so the wait reported is exactly the
        // number of passes run above.
        park_the_process();
        tick();
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string line =
            passes == 60 ? "(after waiting 60 ticks)\n" : "(after waiting 61 ticks: process not stopped 61)\n";
        EXPECT_NE(log.find("[savestate]   " + line), std::string::npos) << log;
        EXPECT_TRUE(status_log().wait_for("Slot 2: state saved"));
        // The parked process must be gone before the next round adds a running one.
        forget_threads();
    }
}

TEST_F(Requests, TheLoadWaitLimitComesFromItsSwitch) {
    struct Case {
        const char* value;
        int passes;
    };
    // A positive number is used as it stands. Zero, a negative number, text that is no number and
    // an unset variable all fall back to 3600 passes.
    const Case cases[] = {{"3", 3}, {"0", 3600}, {"-5", 3600}, {"ten", 3600}, {nullptr, 3600}};
    {
        std::lock_guard lock(resumable::threads_mutex());
        // A snapshot already in memory for slot 2 means the load needs no file and waits on the
        // process alone.
        snap() = quarn::make_snapshot(rdram(), &ctx_, 0);
        snap().slot = 2;
    }
    keep_a_process_running();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        // setenv needs a string, so the null case removes the variable that an earlier round set.
        if (c.value != nullptr)
            ::setenv("QUARN_SS_LOAD_WAIT", c.value, 1);
        else
            ::unsetenv("QUARN_SS_LOAD_WAIT");
        post(2, kind_load);
        EXPECT_EQ(tick_until_idle(), c.passes);
        EXPECT_EQ(status_log().last(), "Can't load the state here (process not stopped)");
    }
}

// Where a frame takes the signal processor longer than a retrace, a task is
// in flight at nearly every pass: a load, a menu step to take and a Back a
// step that wait on one hold the game's frame builds until the tasks have
// ended; a save, a load waiting on anything else and no request hold
// nothing, and neither does a load paced by the game, whose retraces wait
// for every task. The counter of RSP tasks cannot be lowered without the
// task threads, so the task goes in flight in a process of its own.
TEST_F(Requests, ALoadOrAMenuStepWaitingOnTheSignalProcessorHoldsTheFrames) {
    {
        std::lock_guard lock(resumable::threads_mutex());
        snap() = quarn::make_snapshot(rdram(), &ctx_, 0);
        snap().slot = 2;
    }
    tick();
    EXPECT_FALSE(quarn_savestate_holds_frames()) << "no request";
    keep_a_process_running();
    post(2, kind_load);
    tick();
    EXPECT_FALSE(quarn_savestate_holds_frames()) << "a load waiting on a process";
    park_the_process();
    // The statement runs in a child process and packs five answers into its exit code. The
    // expected 10 is 2 for the load and 8 for the menu step; bits 1, 4 and 16, for the save, the
    // paced load and the paced step, must stay clear. Requests and pacing set in there do not
    // reach the later tests.
    EXPECT_EXIT(
        {
            divederirid::submit_rsp_task(rdram(), dideve::memory::console_base + 0x300100);
            post(2, kind_save);
            tick();
            const bool save_holds = quarn_savestate_holds_frames();
            post(2, kind_load);
            tick();
            const bool load_holds = quarn_savestate_holds_frames();
            request = 0;
            step_capture = true;
            tick();
            const bool step_holds = quarn_savestate_holds_frames();
            divederirid::set_pacing(divederirid::Pacing::game);
            tick();
            const bool paced_step_holds = quarn_savestate_holds_frames();
            post(2, kind_load);
            tick();
            const bool paced_load_holds = quarn_savestate_holds_frames();
            std::exit((save_holds ? 1 : 0) | (load_holds ? 2 : 0) | (paced_load_holds ? 4 : 0) | (step_holds ? 8 : 0) |
                      (paced_step_holds ? 16 : 0));
        },
        testing::ExitedWithCode(10), "");
}

TEST_F(Requests, AQuestionStopsTheLoadUntilThePlayerConfirmsIt) {
    // The block is stored with the state at the save, so the question belongs to that state and is
    // asked when it is loaded.
    test_block = {1};
    save_and_wait(2);
    word(rdram(), marker) = 2;
    post(2, kind_load);
    tick();
    EXPECT_EQ(word(rdram(), marker), 2u) << "not loaded before the answer";
    // The load is dropped while the question stands, not kept waiting, so confirming it means
    // posting it again.
    EXPECT_EQ(request, 0u);
    {
        LoadQuestion& question = load_question();
        std::lock_guard lock(question.question_mutex);
        // The leading question mark is stripped, and the request kept beside the text, 0x22, is
        // slot 2 with kind 2.
        EXPECT_EQ(question.question_text, "Load it anyway?");
        EXPECT_EQ(question.question_request, 0x22u);
        question.question_text.clear();
    }
    // The confirmation names the request it answers. The load uses it up, so a later load of the
    // same slot would be asked about again.
    load_confirmed = 0x22;
    post(2, kind_load);
    tick();
    EXPECT_EQ(word(rdram(), marker), 1u);
    EXPECT_EQ(load_confirmed, 0u);

    // A mark loads without asking.
    const int32_t mark = quarn::mark_slot("requests_question");
    // The mark's state carries the asking block too, as test_block is still {1}; its load below
    // goes through all the same.
    save_and_wait(mark);
    word(rdram(), marker) = 2;
    post(mark, kind_load);
    tick();
    EXPECT_EQ(word(rdram(), marker), 1u);
}

TEST_F(Requests, AModuleThatRefusesStopsTheLoadWithItsText) {
    test_block = {2};
    save_and_wait(2);
    // Copying the slot's file gives the quit save the same refusing block without going through a
    // quit save and its callback.
    fs::copy_file(states() / "slot2.state", states() / "quit.state");
    word(rdram(), marker) = 2;
    // Slot 2 has to go first: nothing in the loop clears guard_failed once the slot 0 round has
    // set it.
    for (int32_t slot : {2, 0}) {
        SCOPED_TRACE(slot);
        post(slot, kind_load);
        tick();
        EXPECT_EQ(status_log().last(), "Not with this block.");
        EXPECT_EQ(word(rdram(), marker), 2u);
        EXPECT_EQ(request, 0u);
        EXPECT_EQ(guard_failed, slot == 0) << "a refused resume of the quit save tells the resume guard";
    }
}

TEST_F(Requests, TheQuitSaveWritesItsCompanionAndItsLoadRetiresBoth) {
    std::promise<bool> saved;
    {
        DoneHook& hook = done_hook();
        std::lock_guard lock(hook.done_mutex);
        // The callback may come after the tick has returned, so its result is handed over through
        // a promise and awaited with a time limit.
        hook.on_done = [&](bool ok) { saved.set_value(ok); };
        hook.on_done_slot = 1;
    }
    velmor_test::ConsoleView(rdram()).write_string(main_segment::match_team_names, "QRN");
    post(0, kind_save);
    tick();
    std::future<bool> outcome = saved.get_future();
    ASSERT_EQ(outcome.wait_for(velmor_test::patient_timeout), std::future_status::ready);
    EXPECT_TRUE(outcome.get());
    EXPECT_TRUE(status_log().texts().empty()) << "the quit save posts nothing";
    std::ifstream text(states() / "quit.txt");
    std::string line;
    std::getline(text, line);
    // Just one team name was written, so the second is empty and leaves the blank before the
    // comma.
    EXPECT_EQ(line, "QRN 0 - 0 , Q1 0:00");

    word(rdram(), marker) = 2;
    {
        std::lock_guard lock(resumable::threads_mutex());
        // Without a snapshot in memory the resume has to read quit.state, as it would after a
        // fresh start.
        snap() = quarn::Snapshot{};
    }
    post(0, kind_load);
    tick();
    EXPECT_EQ(word(rdram(), marker), 1u);
    EXPECT_TRUE(guard_restored);
    EXPECT_FALSE(fs::exists(states() / "quit.state"));
    // The state is renamed, not deleted, while its companion text is removed.
    EXPECT_TRUE(fs::exists(states() / "quit.state.resuming"));
    EXPECT_FALSE(fs::exists(states() / "quit.txt"));
    EXPECT_EQ(status_log().last(), "Game resumed: warming up, controls may lag for a moment");
    std::lock_guard lock(resumable::threads_mutex());
    // The resumed state is not left in memory as a valid snapshot, so it cannot be loaded from
    // there a second time.
    EXPECT_FALSE(snap().valid);
}

TEST_F(Requests, TheWarmUpEndsWhenFramesFlowAgain) {
    struct Case {
        uint64_t since_ms;
        bool fast;
        bool ready;
    };
    // At 30 frames a second 1000 ms is too early and 2000 ms is enough; at 10 frames 2000 ms is
    // not, yet after 46000 ms the warm-up ends however slow the frames are.
    const Case cases[] = {{1000, true, false}, {2000, false, false}, {2000, true, true}, {46000, false, true}};
    for (const Case& c : cases) {
        status_log().clear();
        // The unary plus turns each lambda into a plain function pointer, which gives both arms of
        // the choice one type.
        services_.fps_last_second = c.fast ? +[] { return 30.0f; } : +[] { return 10.0f; };
        install_services();
        // Moving the start into the past replaces real waiting. A value of 0 means that no warm-up
        // is running.
        warm_from_ms = steady_ms() - c.since_ms;
        tick();
        EXPECT_EQ(warm_from_ms == 0, c.ready) << c.since_ms;
        EXPECT_EQ(status_log().last(), c.ready ? "Ready" : "");
    }
}

TEST_F(Requests, AStateWhoseOtherThreadsDifferIsNotLoaded) {
    {
        std::lock_guard lock(resumable::threads_mutex());
        snap() = sample_snapshot();
        // Without its processes the snapshot cannot match the game's threads. The mismatch is
        // handled like any other wait and retried on each pass until the limit, set to 2 here to
        // keep the test short.
        snap().procs.clear();
        snap().slot = 2;
    }
    ::setenv("QUARN_SS_LOAD_WAIT", "2", 1);
    word(rdram(), marker) = 2;
    post(2, kind_load);
    EXPECT_EQ(tick_until_idle(), 2);
    EXPECT_EQ(status_log().last(), "Can't load the state here (different threads)");
    EXPECT_EQ(word(rdram(), marker), 2u);
}

} // namespace
} // namespace saves_test
