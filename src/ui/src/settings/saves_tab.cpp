#include "setting_handlers.hpp"

#include <ui/services.hpp>
#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>

namespace quarn {
namespace {

constexpr char saves_id[] = "saves";
constexpr char set_aside_key[] = "set_aside_games";
// The Settings request that the builder's tick turns into the screen.
constexpr int set_aside_request = 12;

} // namespace

// The tab's own row opens the games set aside when their pick-up went
// unused; the General tab's save options stand around it, placed there by
// the settings layout.
void create_saves_tab() {
    dideve::config::Config& saves = dideveui::config::create_config_tab("Saves", saves_id, false);
    saves.add_bool_option(set_aside_key, "Set-Aside Games",
                          "Games saved when you quit that weren't picked up at the next start: resume one, or "
                          "delete it. The newest five are kept.",
                          false);
    dideveui::config::set_option_action(saves_id, set_aside_key, "Open");
    dideveui::config::set_option_section(saves_id, set_aside_key, "SAVED GAMES", {});
    saves.add_option_change_callback(set_aside_key, [](dideve::config::ConfigValueVariant value,
                                                       dideve::config::ConfigValueVariant,
                                                       dideve::config::OptionChangeContext context) {
        if (setting_handlers::take_press(dideveui::config::get_config(saves_id), set_aside_key, value, context))
            product_ui_services().settings_row(set_aside_request);
    });
}

} // namespace quarn
