// The settings hold in the program: a dispatcher as the game's, with the
// frame-top gate and the save-state tick before it waits for each retrace,
// runs on a console thread with the program's game entry and services.
// While Settings hold the game it stops making frames, its thread sleeps in
// the message receive, a change that shows lets it go for the moment to be
// kept and redrawn from it and parks again, a stalled UI lets it run on, and closing
// Settings lets it run.
#include "../retrace_messages.hpp"

#include <quarn/game_entry.hpp>
#include <quarn/save_services.hpp>
#include <quarn/settings_services.hpp>

#include <boot/names.hpp>
#include <main_segment/runtime_calls.hpp>
#include <saves/savestate.hpp>
#include <ui/services.hpp>
#include <velmor_test/console_scenario.hpp>
#include <velmor_test/waits.hpp>

#include <divederirid/message_queues.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::atomic<uint32_t> frames{0};
std::atomic<bool> stop{false};
std::atomic<clockid_t> game_clock{0};
std::atomic<bool> game_clock_known{false};
std::atomic<bool> parked{false};

extern "C" void hold_test_dispatcher(uint8_t* rdram, dideve_context* ctx) {
    clockid_t clock = 0;
    pthread_getcpuclockid(pthread_self(), &clock);
    game_clock = clock;
    game_clock_known = true;
    for (;;) {
        quarn_replay_gate(rdram);
        quarn_savestate_tick(rdram, ctx);
        if (stop.load())
            velmor_test::ConsoleScenario::current().finish(rdram);
        osRecvMesg(rdram, static_cast<int32_t>(boot::frame_tick_queue), 0, OS_MESG_BLOCK);
        frames += 1;
    }
}

int64_t cpu_ms(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The UI thread's share: a tick every few milliseconds while it runs, with
// Settings shown or not, and the redraw a changed option asks for.
struct UiTicks {
    std::atomic<bool> shown{false};
    std::atomic<bool> ticking{true};
    std::atomic<bool> redraw{false};
    std::jthread thread{[this](std::stop_token done) {
        while (!done.stop_requested()) {
            if (redraw.exchange(false))
                quarn::settings_hold_redraw();
            if (ticking.load())
                quarn::settings_hold_tick(quarn::settings_hold_now_ms(), shown.load(), true);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }};
};

bool frames_move(uint32_t by) { return quarn_test::frames_move(frames, by); }

TEST(SettingsHoldStart, SettingsParkTheGameInTheRetraceReceive) {
    const fs::path app_folder = fs::temp_directory_path() / ("velmor-hold-start-" + std::to_string(::getpid()));
    fs::remove_all(app_folder);
    ::setenv("APP_FOLDER_PATH", app_folder.c_str(), 1);
    quarn::install_savestate_services();
    quarn::install_product_ui_services();
    quarn::ProductUiServices services = quarn::product_ui_services();
    services.replay_keep_presenting = [](bool on) { parked = on; };
    quarn::set_product_ui_services(services);

    {
        velmor_test::ConsoleScenario console({hold_test_dispatcher}, quarn::supported_games().front().on_thread_start);
        osCreateMesgQueue(console.rdram(), static_cast<int32_t>(boot::frame_tick_queue), console.allocate(8 * 4), 8);
        console.create_idle_thread();
        console.start(console.create_thread(7, hold_test_dispatcher, 10));
        UiTicks ui;
        quarn_test::Retraces retraces;
        ASSERT_TRUE(frames_move(5)) << "the game runs while Settings are closed";

        ui.shown = true;
        ASSERT_TRUE(velmor_test::wait_until([] { return parked.load(); }));
        const uint32_t held_frames = frames.load();
        const int64_t cpu_from = cpu_ms(game_clock.load());
        const auto wall_from = std::chrono::steady_clock::now();
        const uint32_t sent_from = retraces.sent.load();
        ASSERT_TRUE(velmor_test::wait_until([&] { return retraces.sent.load() >= sent_from + 100; }));
        const int64_t wall_ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wall_from).count();
        EXPECT_EQ(frames.load(), held_frames) << "no frame runs while held";
        // Waking once per retrace costs next to nothing; a spinning thread
        // would use about all the time that passed.
        EXPECT_LT(cpu_ms(game_clock.load()) - cpu_from, wall_ms / 4 + 5);

        // A change that shows: the thread goes for the moment to be kept,
        // that moment is loaded again and the game runs the redraw's
        // fourteen frames from it, then parks.
        ui.redraw = true;
        ASSERT_TRUE(velmor_test::wait_until([] { return quarn_savestate_mark_status("settings") == 2; }));
        ASSERT_TRUE(velmor_test::wait_until([&] { return parked.load() && frames.load() >= held_frames + 14; }));
        const uint32_t redrawn = frames.load();
        const uint32_t sent_after = retraces.sent.load();
        ASSERT_TRUE(velmor_test::wait_until([&] { return retraces.sent.load() >= sent_after + 100; }));
        EXPECT_EQ(frames.load(), redrawn);

        // A UI that stops ticking lets the game run on; it parks again once
        // the UI is back.
        ui.ticking = false;
        EXPECT_TRUE(frames_move(5));
        ui.ticking = true;
        ASSERT_TRUE(velmor_test::wait_until([] { return parked.load(); }));

        ui.shown = false;
        EXPECT_TRUE(frames_move(5)) << "closing Settings lets the game run";
        EXPECT_FALSE(quarn_settings_holding());
        stop = true;
        ASSERT_TRUE(console.wait_until_finished());
    }

    quarn::set_product_ui_services({});
    quarn::set_savestate_services({});
    ::unsetenv("APP_FOLDER_PATH");
    fs::remove_all(app_folder);
}

} // namespace
