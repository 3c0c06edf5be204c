// A running game on the real runtime, its processes parked at different
// depths, is saved by the save-state engine at a frame boundary and loaded
// again: within the same run from memory, and from its file into a fresh
// start of the game. From the load on, every frame's console RAM must equal
// that of a run that was never interrupted, byte for byte.
#include "../support/status_log.hpp"

#include <threads_game.hpp>

#include <saves/quit_resume.hpp>
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/state_file.hpp>
#include <resumable/threads.hpp>
#include <velmor_test/console_scenario.hpp>
#include <velmor_test/scoped_environment.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dideve::memory::word;
using namespace threads_game;
using saves_test::status_log;

struct Frame {
    uint32_t number;
    std::vector<uint8_t> ram;
};

// One run of the game: what it does at which frame, and what it saw.
struct GameRun {
    uint32_t seed = 0;
    uint32_t last_frame = 0;
    std::map<uint32_t, std::function<void()>> actions; // by pass, before that pass's tick
    uint32_t passes = 0;
    std::vector<int32_t> thread_records; // their host pointers differ between runs
    int32_t receiver = 0;
    bool receiver_started = false;
    bool with_poller = false;
    int32_t poller = 0;
    std::vector<Frame> frames;
};

GameRun* current_run = nullptr;

std::vector<uint8_t> comparable_ram(uint8_t* rdram) {
    std::vector<uint8_t> ram(rdram, rdram + dideve::memory::console_memory_size);
    for (int32_t record : current_run->thread_records)
        std::fill_n(ram.begin() + dideve::memory::host_offset(static_cast<uint32_t>(record) + 0x20), 8, 0);
    return ram;
}

void end_run(uint8_t* rdram) {
    for (uint32_t process = word(rdram, process_list); process != 0; process = word(rdram, process + process_next)) {
        const int32_t thread = static_cast<int32_t>(process + process_thread);
        quarn_ss_note_destroy(thread);
        osDestroyThread(rdram, thread);
    }
    velmor_test::ConsoleScenario::current().finish(rdram);
}

} // namespace

extern "C" void test_pass(uint8_t* rdram, dideve_context*) {
    GameRun& run = *current_run;
    if (!run.receiver_started) {
        run.receiver_started = true;
        osStartThread(rdram, run.receiver);
        if (run.poller != 0)
            osStartThread(rdram, run.poller);
    }
    const uint32_t number = word(rdram, frame);
    run.frames.push_back({number, comparable_ram(rdram)});
    if (number == run.last_frame)
        end_run(rdram);
    const auto action = run.actions.find(run.passes++);
    if (action != run.actions.end())
        action->second();
}

// The product's replacements of the thread calls.
extern "C" void test_start_thread(uint8_t* rdram, dideve_context* ctx) {
    const int32_t thread = static_cast<int32_t>(ctx->r4);
    if (divederirid::thread_record(rdram, thread)->state != 0)
        return;
    quarn_ss_note_start(thread);
    osStartThread(rdram, thread);
}

extern "C" void test_stop_self(uint8_t* rdram, dideve_context*) {
    const int32_t self = divederirid::this_thread();
    divederirid::thread_record(rdram, self)->state = 0;
    quarn_ss_note_stop(rdram, self);
    osStopThread(rdram, 0);
}

namespace {

constexpr uint32_t spawn_at = 5;

void play(GameRun& run) {
    current_run = &run;
    velmor_test::ConsoleScenario console({func_80000400, func_80000420, func_80000440, process_sleep, func_80000480,
                                          func_800004A0, func_800004C0, func_800004E0},
                                         quarn_thread_created);
    uint8_t* rdram = console.rdram();
    const int32_t dispatcher = console.create_thread(1, func_80000400, dispatcher_priority);
    run.thread_records = {dispatcher, console.create_idle_thread()};
    word(rdram, receiver_queue) = static_cast<uint32_t>(console.new_queue(4));
    run.receiver = console.create_thread(2, func_800004C0, receiver_priority);
    run.thread_records.push_back(run.receiver);
    if (run.with_poller) {
        word(rdram, poller_queue) = static_cast<uint32_t>(console.new_queue(1));
        run.poller = console.create_thread(3, func_800004E0, poller_priority);
        run.thread_records.push_back(run.poller);
    }
    word(rdram, seed) = run.seed;

    // Two processes from the start, parking two and three calls deep; a
    // third made at frame spawn_at.
    const auto make_record = [&](dideve_func_t* entry) {
        const uint32_t process = static_cast<uint32_t>(console.allocate(process_size));
        word(rdram, process + process_arg) = process;
        word(rdram, process + process_entry) = static_cast<uint32_t>(console.address_of(entry));
        word(rdram, process + process_step_function) = static_cast<uint32_t>(console.address_of(func_80000440));
        run.thread_records.push_back(static_cast<int32_t>(process + process_thread));
        return process;
    };
    uint32_t* link = &word(rdram, process_list);
    int32_t game_id = 10;
    for (dideve_func_t* entry : {func_80000420, func_80000480}) {
        const uint32_t process = make_record(entry);
        word(rdram, process + process_sleep_frames) = entry == func_80000480 ? 1 : 0;
        osCreateThread(rdram, static_cast<int32_t>(process + process_thread), game_id++,
                       static_cast<int32_t>(word(rdram, process + process_entry)), static_cast<int32_t>(process),
                       console.new_stack(), process_priority);
        *link = process;
        link = &word(rdram, process + process_next);
    }
    word(rdram, spawn_record) = make_record(func_80000420);
    word(rdram, spawn_stack) = static_cast<uint32_t>(console.new_stack());
    word(rdram, spawn_frame) = spawn_at;

    console.start(dispatcher);
    EXPECT_TRUE(console.wait_until_finished());
    current_run = nullptr;
}

class RunningGame : public testing::Test {
protected:
    void SetUp() override {
        // The game here keeps no pak: a load leaves the pak view in console
        // RAM as the state had it, so that frames compare byte for byte.
        ::setenv("QUARN_PAK_STALE", "1", 1);
        folder_ = fs::temp_directory_path() / ("velmor-running-game-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        quarn::set_savestate_services(saves_test::recording_services(folder_));
        status_log().clear();
        std::lock_guard lock(resumable::threads_mutex());
        quarn::savestate::snap() = quarn::Snapshot{};
    }
    void TearDown() override {
        quarn::set_savestate_services({});
        fs::remove_all(folder_);
    }

    static void request(int32_t slot, int32_t kind) {
        quarn::savestate::current_slot = slot;
        quarn_savestate_request(kind);
    }

    static const Frame& frame_of(const GameRun& run, uint32_t number) {
        return *std::find_if(run.frames.begin(), run.frames.end(), [&](const Frame& f) { return f.number == number; });
    }

    // Frames of `run` from its entry `first` on match the reference's frames
    // of the same number.
    static void expect_frames_match(const GameRun& run, size_t first, const GameRun& reference) {
        for (size_t i = first; i < run.frames.size(); ++i) {
            const Frame& frame = run.frames[i];
            EXPECT_TRUE(frame.ram == frame_of(reference, frame.number).ram) << "frame " << frame.number;
        }
    }

    static void step_poller(const GameRun& run) {
        EXPECT_TRUE(divederirid::give_way_to(velmor_test::ConsoleScenario::current().rdram(), run.poller));
    }

    // A run with the poller: `at_save` just before the save at frame spawn_at,
    // and at frame 7 a step of the poller and a load, whose one pass must find
    // the game in the state's place. Returns the poller as the state holds it.
    resumable::ThreadImage poller_saved_and_loaded(GameRun& run, const std::function<void()>& at_save) {
        velmor_test::ScopedEnvironment one_pass("QUARN_SS_LOAD_WAIT", "1");
        run.with_poller = true;
        run.last_frame = 9;
        run.actions[spawn_at] = [&] {
            at_save();
            request(2, 1);
        };
        run.actions[7] = [&] {
            step_poller(run);
            request(2, 2);
        };
        play(run);
        const std::vector<std::string> posted = status_log().texts();
        EXPECT_NE(std::ranges::find(posted, "Slot 2: state loaded, warming up for a moment"), posted.end())
            << status_log().last();
        std::vector<uint32_t> order;
        for (const Frame& frame : run.frames)
            order.push_back(frame.number);
        EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 6, 7, 8, 9}));
        EXPECT_TRUE(status_log().wait_for("Slot 2: state saved"));
        const quarn::StateFileRead saved = quarn::read_state_file(folder_ / "savestates" / "slot2.state");
        EXPECT_EQ(saved.error, quarn::StateFileError::none);
        EXPECT_EQ(saved.snapshot.threads.size(), 2u) << "the receiver and the poller";
        return saved.snapshot.threads.size() == 2 ? saved.snapshot.threads[1] : resumable::ThreadImage{};
    }

    fs::path folder_;
};

// Saved at frame 5 and loaded at frame 8; saved again on the pass after the
// load, while the process that sleeps every other frame has been re-created
// but has not run yet, and loaded again: the frames go 0-8, 6-8, 7-12.
TEST_F(RunningGame, SavedAndLoadedInTheSameRunReplaysEveryFrameFromTheSave) {
    GameRun reference;
    reference.last_frame = 12;
    play(reference);
    ASSERT_EQ(reference.frames.size(), 13u);
    ASSERT_NE(reference.frames[7].ram, reference.frames[6].ram) << "the processes must change RAM every frame";

    GameRun resumed;
    resumed.last_frame = 12;
    int32_t sleeping_thread = 0;
    bool saved_while_pending = false;
    resumed.actions[spawn_at] = [] { request(2, 1); };
    resumed.actions[8] = [] { request(2, 2); };
    resumed.actions[9] = [&] {
        sleeping_thread = static_cast<int32_t>(resumed.thread_records[4]);
        std::lock_guard lock(resumable::threads_mutex());
        saved_while_pending = resumable::thread_book().pending_resume.contains(sleeping_thread);
        quarn::savestate::current_slot = 3;
        quarn_savestate_request(1);
    };
    resumed.actions[11] = [] { request(3, 2); };
    play(resumed);
    EXPECT_TRUE(saved_while_pending) << "the second save found the sleeping process re-created but not yet run";

    std::vector<uint32_t> order;
    for (const Frame& frame : resumed.frames)
        order.push_back(frame.number);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 6, 7, 8, 7, 8, 9, 10, 11, 12}));
    expect_frames_match(resumed, 0, reference);
    EXPECT_TRUE(status_log().wait_for("Slot 2: state saved"));
    EXPECT_TRUE(status_log().wait_for("Slot 3: state saved"));

    // The first state: processes parked two and three calls deep, the
    // third made but never run, the receiver waiting in its receive.
    const quarn::StateFileRead first = quarn::read_state_file(folder_ / "savestates" / "slot2.state");
    ASSERT_EQ(first.error, quarn::StateFileError::none);
    const quarn::Snapshot& state = first.snapshot;
    ASSERT_EQ(state.procs.size(), 3u);
    const resumable::ThreadImage& two_deep = state.procs[0].thread;
    ASSERT_EQ(two_deep.depth, 3u);
    EXPECT_EQ(two_deep.entries[0].site, 68u);
    EXPECT_EQ(two_deep.entries[1].site, 69u);
    EXPECT_EQ(two_deep.entries[2].site, 1698u);
    const resumable::ThreadImage& three_deep = state.procs[1].thread;
    ASSERT_EQ(three_deep.depth, 4u);
    EXPECT_EQ(three_deep.entries[1].site, 71u);
    EXPECT_EQ(three_deep.entries[1].target, 0x80000440u) << "an indirect call records its target";
    EXPECT_EQ(three_deep.entries[3].site, 1698u);
    EXPECT_EQ(state.procs[2].fresh, 1);
    ASSERT_EQ(state.threads.size(), 1u) << "the receiver stays in place";
    EXPECT_EQ(state.threads[0].depth, 1u);
    EXPECT_EQ(state.threads[0].entries[0].site, 72u);
    EXPECT_EQ(state.run_queue.size(), 1u) << "the idle thread, started and waiting to run";

    // The second state holds the sleeping process as the first one did.
    std::lock_guard lock(resumable::threads_mutex());
    const resumable::ThreadImage& again = quarn::savestate::snap().procs[1].thread;
    EXPECT_EQ(again.id, sleeping_thread);
    EXPECT_EQ(again.depth, three_deep.depth);
    EXPECT_EQ(std::memcmp(again.entries, three_deep.entries, sizeof(again.entries)), 0);
    EXPECT_EQ(std::memcmp(&again.ctx, &three_deep.ctx, offsetof(dideve_context, f_odd)), 0);
}

// The poller waits to run at whichever of its two points the dispatcher last
// took the processor back: saved at the first and found at the second when
// the load comes, it is given a step to the first, and the load goes on at
// its first pass; without the step it would give up there.
TEST_F(RunningGame, ALoadStepsAThreadWaitingToRunElsewhereIntoTheStatesPlace) {
    GameRun run;
    run.actions[2] = [&] { step_poller(run); };
    const resumable::ThreadImage poller = poller_saved_and_loaded(run, [] {});
    EXPECT_EQ(poller.entries[0].site, 73u) << "saved at its poll";
}

// Caught just after its poll took a message, the poller stands where only
// the same moment brings it again: the save first gives it a step, on to
// where it waits of its own accord, and the load finds it there at its first
// pass; a snapshot of it at that moment would never load.
TEST_F(RunningGame, ASaveStepsAThreadCaughtJustAfterItsCallTookEffect) {
    GameRun run;
    const resumable::ThreadImage poller = poller_saved_and_loaded(run, [&] {
        uint8_t* rdram = velmor_test::ConsoleScenario::current().rdram();
        ASSERT_EQ(osSendMesg(rdram, static_cast<int32_t>(word(rdram, poller_queue)), 1, OS_MESG_NOBLOCK), 0);
        step_poller(run);
    });
    EXPECT_EQ(poller.depth, 1u);
    EXPECT_NE(poller.entries[0].target, site_call_done) << "saved where it waits, not where it took the message";
}

TEST_F(RunningGame, FileLoadedIntoAFreshStartContinuesAsTheUninterruptedRun) {
    GameRun reference;
    reference.last_frame = 14;
    play(reference);

    // The saving run writes slot 2, then slot 3, so that the state in
    // memory is another slot's and the load below must read the file.
    GameRun saving;
    saving.last_frame = 9;
    saving.actions[spawn_at] = [] { request(2, 1); };
    saving.actions[7] = [] { request(3, 1); };
    play(saving);
    ASSERT_TRUE(status_log().wait_for("Slot 2: state saved"));
    ASSERT_TRUE(status_log().wait_for("Slot 3: state saved"));
    expect_frames_match(saving, 0, reference);
    ASSERT_TRUE(fs::exists(folder_ / "savestates" / "slot2.state"));
    EXPECT_FALSE(fs::exists(folder_ / "savestates" / "slot2.state.tmp"));

    // A fresh start that plays differently loads the file at its frame 2.
    GameRun fresh;
    fresh.seed = 0x5EED;
    fresh.last_frame = 14;
    fresh.actions[2] = [] { request(2, 2); };
    play(fresh);
    ASSERT_TRUE(status_log().wait_for("Slot 2: state loaded, warming up for a moment"));
    ASSERT_GE(fresh.frames.size(), 4u);
    EXPECT_NE(fresh.frames[2].ram, frame_of(reference, 2).ram) << "the fresh start plays another game";
    EXPECT_EQ(fresh.frames[3].number, spawn_at + 1) << "the frame after the load is the one after the save";
    expect_frames_match(fresh, 3, reference);
    EXPECT_EQ(fresh.frames.back().number, 14u);
}

// What the quit save and the pick-up offer saw of the UI.
struct QuitUi {
    std::optional<quarn::ChoicePrompt> prompt;
    std::optional<quarn::OfferToast> toast;
    bool toast_up = false;
    int quits = 0;
    uint64_t frames = 0;
};
QuitUi quit_ui;

void install_quit_ui() {
    quit_ui = QuitUi{};
    quarn::savestate::quit_saving = false;
    quarn::savestate::reset_startup_offer();
    quarn::QuitResumeServices services;
    services.open_choice_prompt = [](quarn::ChoicePrompt prompt) { quit_ui.prompt = std::move(prompt); };
    services.quit_app = [] { ++quit_ui.quits; };
    services.game_started = [] { return true; };
    services.game_frames = [] { return quit_ui.frames; };
    services.toast_offer = [](quarn::OfferToast toast) {
        quit_ui.toast = std::move(toast);
        quit_ui.toast_up = true;
    };
    services.toast_offer_up = [] { return quit_ui.toast_up; };
    quarn::set_quit_resume_services(services);
}

// The game's mode word says a match is on from the first pass of every run.
void in_a_match(GameRun& run) {
    run.actions[0] = [] { word(velmor_test::ConsoleScenario::current().rdram(), main_segment::game_phase) = 2; };
}

// Quit in a match: the prompt's "Quit" saves into the quit slot, and the
// app quits once "quit.state" and "quit.txt" are written. The next start
// offers the game and its "Resume" loads it: the game goes on from the
// frame after the quit, as the run that never quit did; once the resumed
// game has run, the guard's files are gone.
TEST_F(RunningGame, QuitInAMatchIsOfferedAndResumedAtTheNextStart) {
    install_quit_ui();
    GameRun reference;
    reference.last_frame = 12;
    in_a_match(reference);
    play(reference);

    GameRun quitting;
    quitting.last_frame = 9;
    in_a_match(quitting);
    bool took_over = false;
    quitting.actions[spawn_at] = [&] {
        took_over = quarn::savestate_quit_prompt();
        ASSERT_TRUE(quit_ui.prompt.has_value());
        quit_ui.prompt->confirm_action();
    };
    play(quitting);
    EXPECT_TRUE(took_over);
    EXPECT_EQ(quit_ui.prompt->title, "Quit Quarn?");
    EXPECT_EQ(quit_ui.prompt->cancel_label, "Keep Playing");
    for (const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
         quit_ui.quits == 0 && std::chrono::steady_clock::now() < deadline;) {
        quarn::savestate_startup_prompt();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(quit_ui.quits, 1) << "the app quits once the quit save is written";
    const fs::path states = folder_ / "savestates";
    ASSERT_TRUE(fs::exists(states / "quit.state"));
    ASSERT_TRUE(fs::exists(states / "quit.txt"));

    // The next start.
    quarn::savestate::reset_startup_offer();
    {
        std::lock_guard lock(resumable::threads_mutex());
        quarn::savestate::snap() = quarn::Snapshot{};
    }
    quit_ui.prompt.reset();
    GameRun resumed;
    resumed.seed = 0x5EED;
    resumed.last_frame = 12;
    in_a_match(resumed);
    resumed.actions[1] = [] { quarn::savestate_startup_prompt(); };
    resumed.actions[2] = [&] {
        quit_ui.frames = 30;
        quarn::savestate_startup_prompt();
        ASSERT_TRUE(quit_ui.toast.has_value()) << "the offer is made once the game has run";
        EXPECT_TRUE(fs::exists(folder_ / "savestates" / "quit.resuming"));
        quit_ui.toast->accept();
        quit_ui.toast_up = false;
    };
    play(resumed);
    EXPECT_EQ(quit_ui.toast->heading, "Pick up your last game?");
    EXPECT_EQ(quit_ui.toast->button_label, "Resume");
    EXPECT_EQ(quit_ui.toast->note, "");
    ASSERT_GE(resumed.frames.size(), 4u);
    EXPECT_EQ(resumed.frames[3].number, spawn_at + 1) << "the frame after the load is the one after the quit save";
    expect_frames_match(resumed, 3, reference);
    EXPECT_TRUE(fs::exists(states / "quit.state.resuming"));
    EXPECT_FALSE(fs::exists(states / "quit.state"));

    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (fs::exists(states / "quit.resuming") && std::chrono::steady_clock::now() < deadline) {
        quit_ui.frames += 1;
        quarn::savestate_startup_prompt();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(fs::exists(states / "quit.resuming"));
    EXPECT_FALSE(fs::exists(states / "quit.state.resuming"));
    quarn::savestate::reset_startup_offer();
    quarn::set_quit_resume_services({});
}

} // namespace
