// The mod game id and the requests to the mod menu. A request only sets the
// menu's flags and queues an update while it holds the settings modal's
// context (and with it the global UI lock), so the menu rebuilds itself in
// its own update event, never in the middle of a frame.
#include <dideveui/config_modal.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/mod_menu.hpp>

namespace dideveui {

std::string current_game_mod_id;
ModMenu* mod_menu = nullptr;

void update_game_mod_id(const std::string& mod_game_id) { current_game_mod_id = mod_game_id; }

const std::string& get_game_mod_id() { return current_game_mod_id; }

namespace {

template <typename Action>
void with_settings_context(Action&& action) {
    ContextId context = config::get_config_context_id();
    const bool opened_here = context.open_if_not_already();
    action();
    if (opened_here)
        context.close();
}

} // namespace

void update_mod_list(bool rescan) {
    if (mod_menu == nullptr)
        return;
    with_settings_context([rescan] { mod_menu->request_update(rescan); });
}

void process_game_started() {
    if (mod_menu == nullptr)
        return;
    with_settings_context([] { mod_menu->queue_update(); });
}

void focus_mod_configure_button() {
    if (mod_menu == nullptr)
        return;
    ModDetailsPanel* panel = mod_menu->get_details_panel();
    if (panel == nullptr || panel->get_configure_button() == nullptr)
        return;
    panel->get_configure_button()->focus();
}

} // namespace dideveui
