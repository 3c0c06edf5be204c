// The replay's gate in the program: a dispatcher as the game's, with the
// frame-top gate before it waits for each retrace, runs on a console
// thread. The gate follows the match's phases, holds the game while the
// replay asks and lets it go when asked and while a state is saved or
// loaded.
#include "../retrace_messages.hpp"

#include <quarn/game_entry.hpp>
#include <quarn/notices.hpp>
#include <quarn/save_services.hpp>

#include <boot/names.hpp>
#include <divederirid/message_queues.hpp>
#include <main_segment/names.hpp>
#include <main_segment/runtime_calls.hpp>
#include <presentation/replay.hpp>
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>
#include <velmor_test/console_scenario.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using main_segment::game_phase;
using main_segment::pause_active;
using main_segment::play_state;

std::atomic<uint32_t> frames{0};
std::atomic<bool> stop{false};

extern "C" void replay_gate_test_dispatcher(uint8_t* rdram, dideve_context* ctx) {
    for (;;) {
        quarn_replay_gate(rdram);
        quarn_savestate_tick(rdram, ctx);
        if (stop.load())
            velmor_test::ConsoleScenario::current().finish(rdram);
        osRecvMesg(rdram, static_cast<int32_t>(boot::frame_tick_queue), 0, OS_MESG_BLOCK);
        frames += 1;
    }
}

bool frames_move(uint32_t by) { return quarn_test::frames_move(frames, by); }

TEST(ReplayGateStart, TheGameHoldsAtTheTopOfItsFrameWhileTheReplayAsks) {
    const fs::path app_folder = fs::temp_directory_path() / ("velmor-replay-gate-" + std::to_string(::getpid()));
    fs::remove_all(app_folder);
    ::setenv("APP_FOLDER_PATH", app_folder.c_str(), 1);
    quarn::install_savestate_services();
    std::promise<void> written;
    {
        velmor_test::ConsoleScenario console({replay_gate_test_dispatcher},
                                             quarn::supported_games().front().on_thread_start);
        velmor_test::ConsoleView& ram = console.ram();
        ram.write_word(game_phase, 2);
        ram.write_word(play_state, 0);
        ram.write_word(pause_active, 1);
        osCreateMesgQueue(console.rdram(), static_cast<int32_t>(boot::frame_tick_queue), console.allocate(8 * 4), 8);
        console.create_idle_thread();
        console.start(console.create_thread(7, replay_gate_test_dispatcher, 10));
        quarn_test::Retraces retraces;
        ASSERT_TRUE(frames_move(5));
        EXPECT_EQ(quarn::replay_phase.load(), 2);
        EXPECT_TRUE(quarn::replay_pause_menu.load());

        // Play phases 2 and 5 are live; each start of a live play counts.
        const int32_t snaps = quarn::replay_snaps.load();
        for (const uint32_t phase : {2U, 5U, 1U, 5U}) {
            ram.write_word(play_state, phase);
            ASSERT_TRUE(frames_move(2));
        }
        EXPECT_EQ(quarn::replay_snaps.load(), snaps + 2);
        EXPECT_TRUE(quarn::replay_play_live.load());
        ram.write_word(game_phase, 3);
        ASSERT_TRUE(frames_move(2));
        EXPECT_FALSE(quarn::replay_play_live.load()) << "outside the match no play is live";

        quarn::replay_gate_request = true;
        ASSERT_TRUE(velmor_test::wait_until([] { return quarn::replay_gated.load(); }));
        EXPECT_TRUE(retraces.pass_without_frames(frames, 50)) << "no frame runs while held";
        quarn::replay_gate_request = false;
        EXPECT_TRUE(frames_move(5));
        EXPECT_FALSE(quarn::replay_gated.load());

        // The frame under way when the hold is asked for still ends.
        quarn::background_hold = true;
        retraces.pass_without_frames(frames, 10);
        EXPECT_TRUE(retraces.pass_without_frames(frames, 50)) << "the app's background holds it too";
        quarn::background_hold = false;
        EXPECT_TRUE(frames_move(5));

        // A state to be saved or loaded must find the game running; once
        // it is done the game holds again.
        quarn::replay_gate_request = true;
        ASSERT_TRUE(velmor_test::wait_until([] { return quarn::replay_gated.load(); }));
        {
            quarn::savestate::DoneHook& hook = quarn::savestate::done_hook();
            std::lock_guard lock(hook.done_mutex);
            hook.on_done = [&](bool) { written.set_value(); };
            hook.on_done_slot = static_cast<uint8_t>(quarn::savestate::current_slot + 1);
        }
        // The gate opens for the save and closes again at the next frame's
        // top, too briefly to be seen open: the frame that ran shows it.
        const uint32_t held_at = frames.load();
        quarn_savestate_request(1);
        EXPECT_TRUE(velmor_test::wait_until([&] { return frames.load() > held_at; }));
        EXPECT_TRUE(velmor_test::wait_until([] { return !quarn_savestate_busy() && quarn::replay_gated.load(); }));
        quarn::replay_gate_request = false;
        stop = true;
        ASSERT_TRUE(console.wait_until_finished());
    }
    // The state's file is written after the game ran on; its writer is done
    // before the app folder goes.
    ASSERT_EQ(written.get_future().wait_for(velmor_test::patient_timeout), std::future_status::ready);
    quarn::take_status();
    quarn::set_savestate_services({});
    ::unsetenv("APP_FOLDER_PATH");
    fs::remove_all(app_folder);
}

} // namespace
