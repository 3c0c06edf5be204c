/*
 * Starts a setup run and tells whether one is still due. The marker file and an autostart are
 * noted in the shared Module, a launcher frame then consults decide(), and firstrun_start() resets
 * the State, sorts the run into first run, pending questions or builder, and puts it on a step of
 * the plan. A step other than idle means a run is under way, so a second start only logs.
 */
#include "firstrun_flow.hpp"

#include <setup/firstrun.hpp>
#include <setup/firstrun_services.hpp>

#include <velmor/build_info.hpp>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace quarn {

using namespace firstrun;

void firstrun_app_up(const std::filesystem::path& app_folder, const std::string& build) {
    // With an error code passed in, a missing or unreadable file counts as absent instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(app_folder / "builder_done", error))
        module().builder_done_at_start = true;
    log("app up platform=%s build=%s appfolder=%s", velmor::build::platform_id, build.c_str(),
        app_folder.string().c_str());
}

void firstrun_settings_loaded() {
    log_state(false);
    log("waiting for launcher");
}

void builder_autostarted() { module().autostarted = true; }

void firstrun_builder_done_seen() {
    module().builder_done_at_start = true;
    log("builder_done: set up from a computer");
}

void firstrun_launcher_frame(int frame) {
    Module& m = module();
    if (frame == 1) {
        m.launcher_ready_at = SDL_GetTicks();
        log("launcher ready ms=%u", m.launcher_ready_at);
        log_state(true);
    } else if (frame == 30 && !m.abandoned && decide() && state().step == idle) {
        firstrun_start("launcher-ready", -1);
    }
}

void firstrun_start(const std::string& trigger, int target) {
    Module& m = module();
    if (state().step != idle || firstrun_ui::shown()) {
        log("trigger=%s: already running", trigger.c_str());
        return;
    }
    log("trigger=%s", trigger.c_str());
    m.abandoned = false;
    reset_state();
    // Cleared before cloud_moment() is called below, so that the cloud service's state is read
    // anew for this run.
    m.cloud_moment_cached = -1;
    State& s = state();
    const bool welcomed = flag("welcomed");
    const bool updates_pending = flag("setup_ask_updates") && !flag("setup_updates_asked");
    // Example: a welcomed user with no updates question pending gets builder when cloud_moment()
    // is 0; when it is 2 the run is pending_only and its plan holds the cloud step. A user not yet
    // welcomed gets neither.
    s.builder = welcomed && !updates_pending && cloud_moment() != 2;
    s.pending_only = welcomed && !s.builder;
    setup_started();
    if (target >= 0)
        s.target = target;
    const bool rom_valid = firstrun_services().rom_valid();
    if (std::getenv("QUARN_LEAN") != nullptr && !s.builder && rom_valid) {
        // rom_ready lets the start below pass over the rom step, while rom_seen keeps that step in
        // the plan and its count.
        s.rom_ready = true;
        s.rom_seen = true;
        log("rom ready source=potato-before-setup name=%s", firstrun_services().stored_rom_display_name().c_str());
    }
    const std::vector<int32_t> steps = plan();
    // steps.front() below needs a non-empty plan.
    if (steps.empty()) {
        m.pending_target = "computer";
        m.pending.store(pending_finish);
        set_dirty();
        return;
    }
    int32_t first = steps.front();
    if (first == rom && s.rom_ready && steps.size() > 1)
        first = steps[1];
    if (first == rom && rom_valid && !rom_needed())
        log("skipped rom: stored");
    s.step = first;
    set_dirty();
}

bool firstrun_unfinished() {
    // Unlike decide(), this ignores an autostart and a running game, so it can be true while setup
    // is held back.
    const bool welcomed = flag("welcomed");
    return !welcomed || (flag("setup_ask_updates") && !flag("setup_updates_asked")) ||
           (welcomed && cloud_moment() == 2);
}

void firstrun_finish_setup_row() { firstrun_start("finish-setup-row", -1); }

} // namespace quarn
