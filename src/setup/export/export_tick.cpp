#include "export_run.hpp"

#include <setup/export_rom.hpp>

#include <ui/services.hpp>

#include <dideveui/prompt_services.hpp>
#include <divederirid/game_status.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace quarn {
namespace {

// Set by the live-command watcher's thread, taken on the UI thread.
std::atomic<bool> dev_export{false};
std::atomic<bool> dev_screen{false};

// A start with QUARN_EXPORT_SCREEN set opens the screen once the launcher
// has shown for 41 ticks; a game started first holds the request back.
constexpr int screen_wait_ticks = 41;
struct ScreenRequest {
    bool waiting = std::getenv("QUARN_EXPORT_SCREEN") != nullptr;
    int ticks = 0;
};

void serve_screen_request() {
    static ScreenRequest request;
    if (!request.waiting || divederirid::is_game_started())
        return;
    if (++request.ticks < screen_wait_ticks)
        return;
    request.waiting = false;
    export_screen_open();
}

// The game runs about three seconds (60 ticks of 50 ms) before a pending
// export reads it, so that its teams and files are set up.
constexpr int pending_wait_ticks = 60;
int pending_ticks = 0;

void run_pending_export() {
    if (!cart::export_waiting() || !divederirid::is_game_started() ||
        product_ui_services().monitor_rdram() == nullptr || dideveui::is_prompt_open())
        return;
    if (++pending_ticks < pending_wait_ticks)
        return;
    pending_ticks = 0;
    cart::end_pending_export();
    export_rom_finish();
}

} // namespace

void export_rom_now_dev() { dev_export.store(true); }
void export_screen_dev() { dev_screen.store(true); }

void export_update() {
    serve_screen_request();
    if (dev_screen.exchange(false))
        export_screen_open();
    if (dev_export.exchange(false))
        std::fprintf(stderr, "[export] dev: %s\n", cart::export_for_development().c_str());
    run_pending_export();
}

} // namespace quarn
