// The program's start path uses the save states: the game entry registers
// every console thread with them, the start-up hands them the shell's
// status line and the app folder, and a save asked for while the game runs
// is carried out by the tick on the game thread and written beside the
// program's other files.
#include <quarn/game_entry.hpp>
#include <quarn/notices.hpp>
#include <quarn/save_services.hpp>

#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <resumable/threads.hpp>
#include <velmor_test/console_scenario.hpp>

#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using dideve::memory::word;

constexpr uint32_t frame = dideve::memory::console_base + 0x380100;

bool registered = false;

// A dispatcher as the game's: the save-state tick at the top of every pass.
extern "C" void start_test_dispatcher(uint8_t* rdram, dideve_context* ctx) {
    {
        std::lock_guard lock(resumable::threads_mutex());
        registered = resumable::thread_book().live.contains(divederirid::this_thread());
    }
    for (;;) {
        quarn_savestate_tick(rdram, ctx);
        word(rdram, frame) += 1;
        if (word(rdram, frame) == 3)
            velmor_test::ConsoleScenario::current().finish(rdram);
    }
}

TEST(SaveStateStart, TheProgramsGameEntryAndServicesCarryASave) {
    const fs::path app_folder = fs::temp_directory_path() / ("velmor-savestate-start-" + std::to_string(::getpid()));
    fs::remove_all(app_folder);
    ::setenv("APP_FOLDER_PATH", app_folder.c_str(), 1);
    quarn::install_savestate_services();

    std::promise<bool> written;
    {
        quarn::savestate::DoneHook& hook = quarn::savestate::done_hook();
        std::lock_guard lock(hook.done_mutex);
        hook.on_done = [&](bool ok) { written.set_value(ok); };
        hook.on_done_slot = 2;
    }
    {
        velmor_test::ConsoleScenario console({start_test_dispatcher}, quarn::supported_games().front().on_thread_start);
        quarn::savestate::current_slot = 1;
        quarn_savestate_request(1);
        console.start(console.create_thread(7, start_test_dispatcher, 10));
        ASSERT_TRUE(console.wait_until_finished());
    }
    EXPECT_TRUE(registered) << "the game entry's thread start registers the thread";
    std::future<bool> outcome = written.get_future();
    ASSERT_EQ(outcome.wait_for(velmor_test::patient_timeout), std::future_status::ready);
    EXPECT_TRUE(outcome.get());
    EXPECT_TRUE(fs::exists(app_folder / "savestates" / "slot1.state"));
    std::string status;
    quarn::latest_status(status);
    EXPECT_EQ(status, "Slot 1: state saved");

    quarn::set_savestate_services({});
    quarn::take_status();
    ::unsetenv("APP_FOLDER_PATH");
    fs::remove_all(app_folder);
}

} // namespace
