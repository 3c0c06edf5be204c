#include "export_run.hpp"

#include <setup/export_rom.hpp>

#include <ui/services.hpp>

#include <dideveui/prompt_services.hpp>
#include <divederirid/game_status.hpp>

#include <atomic>
#include <cstdio>

namespace quarn {
namespace {

// Set by the live-command watcher's thread, taken on the UI thread.
std::atomic<bool> dev_export{false};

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

void export_update() {
    if (dev_export.exchange(false))
        std::fprintf(stderr, "[export] dev: %s\n", cart::export_for_development().c_str());
    run_pending_export();
}

} // namespace quarn
