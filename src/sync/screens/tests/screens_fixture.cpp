/*
 * Drives the Saves screens without a window: a test picks a device folder, presses buttons by
 * label, and each press is followed by a tick so its effects reach the page. Screens are built
 * afresh from the shared page state on each look, so a test sees the page as it is now. That state
 * belongs to the process, not to the fixture, which is why TearDown waits for a running job before
 * it clears the job's result and the pages.
 */
#include "screens_fixture.hpp"

#include "job_runner.hpp"
#include "page_builder.hpp"
#include "screens_state.hpp"

#include <sync_screens/save_sync_screens.hpp>

#include <saves/services.hpp>

#include <ui_test_support.hpp>

#include <velmor_test/waits.hpp>

#include <dideve/config_path.hpp>

#include <SDL.h>

namespace screens_test {

std::vector<std::string> Screens::statuses;
int Screens::restarts = 0;

void Screens::SetUp() {
    Devices::SetUp();
    // Static, so the subsystem is started once per process and a failure is reported again by each
    // later test.
    static const bool events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    ASSERT_TRUE(events) << SDL_GetError();
    dideveui_test::main_context();
    statuses.clear();
    restarts = 0;
    // Starts from the services already set, so just the two recorded calls are replaced.
    quarn::SaveStateServices services = quarn::savestate_services();
    services.post_status = [](const std::string& text) { statuses.push_back(text); };
    services.restart_fresh = [] { ++restarts; };
    quarn::set_savestate_services(services);
    use_device('b');
}

void Screens::TearDown() {
    // What a job handed over and no tick collected would reach the next
    // test's first tick.
    EXPECT_TRUE(velmor_test::wait_until([] { return !quarn::sync_screens::job_running.load(); }));
    {
        std::lock_guard lock(quarn::sync_screens::job_mutex);
        quarn::sync_screens::job_done = false;
    }
    quarn::sync_screens::reset();
    // Questions put aside outlive the pages; the next test starts without.
    quarn::sync_screens::ask_waiting = false;
    quarn::sync_screens::asked = {};
    quarn::sync_screens::pressed.store(0);
    quarn::sync_screens::dirty.store(false);
    quarn::firstrun_ui::hide();
    Devices::TearDown();
}

void Screens::use_device(char device) { dideve::register_config_path(config(device)); }

void Screens::tick() { quarn::save_sync_update(); }

// With no page up this records a failure and returns an empty screen, so callers can go on without
// a crash.
quarn::firstrun_ui::Screen Screens::screen() {
    const std::optional<quarn::firstrun_ui::Screen> built = quarn::sync_screens::build_screen();
    if (!built) {
        ADD_FAILURE() << "no Saves page is up";
        return {};
    }
    return *built;
}

std::vector<std::string> Screens::labels() {
    std::vector<std::string> found;
    for (const auto& action : screen().actions)
        found.push_back(action.label);
    return found;
}

// Returns right after the run, since the action may have changed the page the loop's screen was
// built from.
void Screens::press(const std::string& label) {
    for (const auto& action : screen().actions) {
        if (action.label == label) {
            action.run();
            tick();
            return;
        }
    }
    ADD_FAILURE() << "no button \"" << label << "\" on page " << page();
}

void Screens::press_back() {
    const quarn::firstrun_ui::Screen up = screen();
    ASSERT_TRUE(up.on_back);
    up.on_back();
    tick();
}

int Screens::page() { return quarn::sync_screens::st.page; }

} // namespace screens_test
