/*
 * Works out which steps a run shows and moves between them. plan_for() rebuilds the list from the
 * flags and the shared State at every call, so an answer can add or drop later steps; next() and
 * base() find the current step in it through representative(). Steps left behind go on the history
 * that Back pops. Ending or leaving a run is only posted to module().pending, with the dirty flag
 * raised, and is not carried out here.
 */
#include "firstrun_flow.hpp"

#include <setup/firstrun_services.hpp>

#include <divederirid/game_status.hpp>

#include <algorithm>
#include <cstdlib>

namespace quarn::firstrun {

namespace {

bool contains(const std::vector<int32_t>& steps, int32_t step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// Leaves `step` on the Back stack unless it is the top already.
void push_history(int32_t left, int32_t to) {
    std::vector<int32_t>& history = state().history;
    if (left != idle && left != to && (history.empty() || history.back() != left))
        history.push_back(left);
}

} // namespace

bool desktop_build() { return this_build == Build::desktop; }

void set_dirty() { module().dirty.store(true); }

void reset_state() { state() = State{}; }

// The first matching case wins, so an autostart or a running game holds setup back even when
// welcomed is unset.
bool decide() {
    Module& m = module();
    bool needed = false;
    const char* reason = "welcomed";
    if (m.autostarted) {
        reason = "autostart";
    } else if (divederirid::is_game_started()) {
        reason = "game";
    } else if (!flag("welcomed")) {
        needed = true;
        reason = "not-welcomed";
    } else if (flag("setup_ask_updates") && !flag("setup_updates_asked")) {
        needed = true;
        reason = "updates-unasked";
    } else if (cloud_moment() == 2) {
        needed = true;
        reason = "cloud-ask";
    } else if (m.builder_done_at_start) {
        // Only the logged reason changes here; needed stays false.
        reason = "builder_done";
    }
    const std::string decision = std::string(needed ? "yes" : "no") + " reason=" + reason;
    if (decision != m.last_decision) {
        log("needed=%s", decision.c_str());
        m.last_decision = decision;
    }
    return needed;
}

int32_t representative(int32_t step) {
    switch (step) {
    case rom_bad:
        return rom;
    case season_download:
    case season_failed:
        return season;
    case customize:
        return setup;
    case report_view:
        return updates;
    case sending:
    case send_failed:
        if (state().target == playstation)
            return ps5;
        // Must make the same android or iphone choice as plan_for(), or next() would not find a
        // sending step in the plan. Example: sending with android_usb stands for android, so
        // next() goes on to install_steps.
        return state().device_kind == android_usb || state().device_kind == android_file ? android : iphone;
    case export_wait:
        return export_rom;
    case cloud_wait:
        return cloud;
    default:
        return step;
    }
}

std::vector<int32_t> plan() { return plan_for(this_build); }

std::vector<int32_t> plan_for(Build build) {
    const State& s = state();
    std::vector<int32_t> steps;
    const bool updates_unasked = !flag("setup_updates_asked");
    if (s.pending_only) {
        // The seen flags keep a step listed after its own condition has turned false; without them
        // it could drop out of the plan while still on screen, and the step numbers would shift.
        if ((flag("setup_ask_updates") && updates_unasked) || s.updates_seen)
            steps.push_back(updates);
        if (cloud_moment() != 0 || s.cloud_seen)
            steps.push_back(cloud);
        return steps;
    }
    if (build == Build::desktop)
        steps.push_back(where);
    if (rom_needed() || s.rom_seen)
        steps.push_back(rom);
    if ((!firstrun_services().season_content() && !flag("setup_season_asked")) || s.season_seen)
        steps.push_back(season);
    steps.push_back(setup);
    // For other targets, or with questions_on_phone set, this plan leaves out both the updates and
    // the cloud step.
    const bool questions_here = s.target == computer && !s.questions_on_phone;
    if (questions_here && (updates_unasked || s.updates_seen))
        steps.push_back(updates);
    if (questions_here && (cloud_moment() != 0 || s.cloud_seen))
        steps.push_back(cloud);
    if (s.target == phone) {
        steps.push_back(device);
        steps.push_back(s.device_kind == android_usb || s.device_kind == android_file ? android : iphone);
        steps.push_back(install_steps);
    } else if (s.target == playstation) {
        steps.push_back(ps5);
        steps.push_back(sent);
    } else if (s.target == cartridge) {
        steps.push_back(export_rom);
        steps.push_back(export_done);
    }
    return steps;
}

void next() {
    State& s = state();
    const std::vector<int32_t> steps = plan();
    const int32_t current = representative(s.step);
    const auto found = std::find(steps.begin(), steps.end(), current);
    if (found == steps.end()) {
        // The current step is not in the plan, so the first listed step that is not on the history
        // is taken, which keeps steps already passed from coming up again. With none left the run
        // finishes.
        for (int32_t candidate : steps) {
            if (candidate == current || contains(s.history, candidate))
                continue;
            push_history(s.step, candidate);
            s.step = candidate;
            set_dirty();
            return;
        }
    } else if (found + 1 != steps.end()) {
        push_history(s.step, *(found + 1));
        s.step = *(found + 1);
        set_dirty();
        return;
    }
    finish_with(target_name(s.target));
}

void go_to(int32_t step) {
    State& s = state();
    if (s.step != idle && s.step != step)
        push_history(s.step, step);
    s.step = step;
    set_dirty();
}

void finish_with(const std::string& target) {
    // The name is written before the store, so code that sees pending_finish finds its target
    // already set.
    module().pending_target = target;
    module().pending.store(pending_finish);
    set_dirty();
}

firstrun_ui::Screen base(const std::string& title, const std::string& body) {
    const State& s = state();
    firstrun_ui::Screen screen;
    screen.title = title;
    screen.body = body;
    const std::vector<int32_t> steps = plan();
    screen.kicker = s.builder ? "QUARN BUILDER" : "SETUP";
    const auto found = std::find(steps.begin(), steps.end(), representative(s.step));
    // Example: with the plan where, rom, setup, the rom step reads STEP 2 OF 3. The where step is
    // counted but shows no number itself.
    if (found != steps.end() && s.step != where)
        screen.kicker += " · STEP " + std::to_string(found - steps.begin() + 1) + " OF " + std::to_string(steps.size());
    if (s.pending_only && steps.size() == 1 && (s.step == cloud || s.step == cloud_wait))
        screen.kicker = "CLOUD SYNC";
    if (!s.history.empty()) {
        // Reads the state at the press, not as it was when the screen was built, so a history
        // emptied since then makes this do nothing. The step is set directly because go_to() would
        // push the step being left, and Back would then bounce between two screens.
        screen.on_back = [] {
            State& now = state();
            if (now.history.empty())
                return;
            const int32_t back = now.history.back();
            now.history.pop_back();
            log("back to %s", step_name(back));
            now.step = back;
            set_dirty();
        };
    }
    screen.on_exit = [] {
        module().pending.store(pending_leave);
        set_dirty();
    };
    return screen;
}

firstrun_ui::Action act(const std::string& label, const std::string& id, std::function<void()> handler) {
    // Taken when the button is built, so the log names the step that asked even if the state has
    // moved on by the press.
    const int32_t asked = state().step;
    return {label, [asked, id, handler = std::move(handler)] {
                log("answered %s %s", step_name(asked), id.c_str());
                handler();
            }};
}

} // namespace quarn::firstrun
