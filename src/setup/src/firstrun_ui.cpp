/*
 * Keeps the one setup screen: its context, its copy of the Screen and whether it is up, all in a
 * single Kit. show draws at once unless a handler is running; then the screen waits in deferred,
 * where a later show replaces it and a hide drops it, until settle draws it. Handlers must go
 * through run_handler, whose count is what tells show to wait.
 */
#include "firstrun_ui_kit.hpp"

#include <dideveui/ui_state.hpp>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace quarn::firstrun_ui {

namespace {

// A show from inside a handler waits here for the next settle.
std::mutex deferred_mutex;
std::optional<Screen> deferred;
// Any thread's handler counts: the shown copy must outlive all of them.
std::atomic<int> handlers_running{0};

void show_now(const Screen& screen) {
    Kit& state = kit();
    install_keyboard_watch();
    if (state.context == no_context)
        state.context = dideveui::create_context();
    if (state.up && dideveui::is_context_shown(state.context))
        dideveui::hide_context(state.context);
    state.context.open();
    if (state.parts.root != nullptr) {
        // update_note writes through this pointer, so it is cleared before the elements go; the
        // other parts are reset right after for the same reason.
        state.parts.note = nullptr;
        state.context.clear_children();
        state.parts = ScreenParts{};
    }
    state.screen = screen;
    state.went_on = false;
    set_digit_handler(state.screen.on_digit);
    build();
    state.context.close();
    dideveui::show_context(state.context, "");
    state.up = true;
}

// A screen already hidden keeps the way it went.
void hide_as(bool going_on) {
    {
        std::lock_guard lock(deferred_mutex);
        deferred.reset();
    }
    set_digit_handler({});
    Kit& state = kit();
    if (!state.up)
        return;
    state.up = false;
    state.went_on = going_on;
    if (state.context != no_context && dideveui::is_context_shown(state.context))
        dideveui::hide_context(state.context);
}

} // namespace

Kit& kit() {
    static Kit instance;
    return instance;
}

void run_handler(const std::function<void()>& handler) {
    if (!handler)
        return;
    ++handlers_running;
    handler();
    --handlers_running;
}

// Back and exit fall back to each other's handler, so with only one set both do the same; with
// neither, run_handler does nothing.
void back_step() { run_handler(kit().screen.on_back ? kit().screen.on_back : kit().screen.on_exit); }
void exit_step() { run_handler(kit().screen.on_exit ? kit().screen.on_exit : kit().screen.on_back); }

void show(const Screen& screen) {
    if (handlers_running > 0) {
        std::lock_guard lock(deferred_mutex);
        deferred = screen;
        return;
    }
    {
        std::lock_guard lock(deferred_mutex);
        deferred.reset();
    }
    show_now(screen);
}

void settle() {
    std::optional<Screen> next;
    {
        std::lock_guard lock(deferred_mutex);
        // Taken out under the lock but drawn after its release, so that a show on another thread
        // does not wait for the build.
        next.swap(deferred);
    }
    if (next)
        show_now(*next);
}

void hide() { hide_as(false); }

void hide_going_on() { hide_as(true); }

bool went_on() { return kit().went_on; }

bool shown() {
    const Kit& state = kit();
    if (state.up && state.context != no_context && dideveui::is_context_shown(state.context))
        return true;
    // A screen that still waits for settle already counts as shown.
    std::lock_guard lock(deferred_mutex);
    return deferred.has_value();
}

bool update_note(const std::string& text) {
    Kit& state = kit();
    if (state.parts.note == nullptr || state.context == no_context)
        return false;
    const bool opened_here = state.context.open_if_not_already();
    state.parts.note->set_text(text);
    if (opened_here)
        state.context.close();
    return true;
}

float large_scale() {
    // Read once, on the first call; a later change of the variable has no effect. Only the first
    // character counts, so "1" and "10" both give 1.9.
    static const float scale = [] {
        const char* phone_ui = std::getenv("QUARN_PHONE_UI");
        return phone_ui != nullptr && phone_ui[0] == '1' ? 1.9f : 1.3f;
    }();
    return scale;
}

const ScreenParts& screen_parts() { return kit().parts; }

} // namespace quarn::firstrun_ui

extern "C" int quarn_own_screen_up() { return quarn::firstrun_ui::shown() ? 1 : 0; }
