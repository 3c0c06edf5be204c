// The two-screen layout stepped by a tap on the panel or a controller's
// hotkey: asked for from any thread, applied on the UI tick, where the
// settings live.
#include <ui/services.hpp>
#include <ui/settings.hpp>

#include <dideveui/general_tab.hpp>

#include <SDL.h>

#include <atomic>
#include <variant>

namespace quarn {

namespace {

std::atomic<bool> step_wanted{false};

constexpr const char* layout_names[] = {"Both Screens", "Game + Companion", "Stylus", "Controller"};
constexpr uint32_t stylus = 2;

bool controller_connected() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i))
            return true;
    }
    return false;
}

} // namespace

void ds_screens_next() { step_wanted = true; }

void ds_screens_update() {
    if (!step_wanted.exchange(false))
        return;
    dideve::config::Config& general = dideveui::config::get_general_config();
    const dideve::config::ConfigValueVariant value = general.get_option_value("ds_screens");
    const uint32_t* now = std::get_if<uint32_t>(&value);
    const uint32_t current = now != nullptr ? *now : 0;
    // A controller in hand has no use for the touch controller layout.
    const uint32_t next = current >= 3 || (current == stylus && controller_connected()) ? 0 : current + 1;
    general.update_option_value("ds_screens", next);
    general.save_config();
    quarn_ds_screen_mode = static_cast<int>(next);
    product_ui_services().post_status(layout_names[next]);
}

} // namespace quarn
