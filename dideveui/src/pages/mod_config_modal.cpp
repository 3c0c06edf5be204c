// Editing a mod's own options in the one modal shared by every mod menu.
// Each opening replaces the modal's header, body, Back action and closing
// steps; the options page writes each change into the mod's configuration,
// and the file is written when the modal closes. A mod's texture-pack
// switch among its options takes effect on closing too.
#include <dideveui/config_page_options.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/mod_menu.hpp>
#include <dideveui/texture_packs.hpp>
#include <dideveui/ui_label.hpp>

#include <dideve/mods/mod_runtime.hpp>

namespace dideveui {

Modal* mod_config_modal = nullptr;

void create_mod_config_modal() {
    if (mod_config_modal != nullptr)
        return;
    mod_config_modal = Modal::create_modal(ModalType::Fullscreen);
    // The options stand over the settings' mod menu: a see-through panel
    // would run the menu's text into theirs.
    ContextId previous = try_close_current_context();
    ContextId modal_context = mod_config_modal->get_context();
    modal_context.open();
    mod_config_modal->get_panel()->set_background_color(theme::color::ModalOverlay, 255);
    modal_context.close();
    if (previous != ContextId{})
        previous.open();
}

void ModMenu::mod_configure_requested() {
    const dideve::mods::ModDetails* mod = selected_mod();
    if (mod == nullptr || mod_config_modal == nullptr)
        return;
    dideve::config::Config* config = dideve::mods::get_mod_config(mod->mod_id);
    if (config == nullptr)
        return;
    Modal* modal = mod_config_modal;
    ContextId previous = try_close_current_context();
    ContextId modal_context = modal->get_context();
    modal_context.open();

    // The modal outlives the menus: a menu destroyed while its options were
    // shown has nothing left to save or focus.
    modal->set_on_close_callback([this] {
        if (mod_menu == this)
            mod_config_closed();
    });

    Container* header = modal->get_header()->get_left();
    header->set_padding(16);
    header->set_padding_left(20);
    header->set_gap(24);
    header->set_flex(1, 1, 100, Unit::Percent);
    header->clear_children();
    auto* back_button =
        modal_context.create_element<Button>(header, "Back", ButtonStyle::Secondary, ButtonSize::Size48);
    back_button->add_pressed_callback([modal] { modal->close(); });
    modal_context.create_element<Label>(header, mod->display_name, theme::Typography::Title);

    // Back first moves the focus to the Back button, and closes from there.
    modal->set_menu_action_callback(
        MenuAction::Back,
        [modal, back_button, modal_context]() mutable {
            if (modal_context.get_focused_element() != back_button) {
                back_button->focus();
                return;
            }
            modal->close();
        },
        "");

    modal->get_body()->clear_children();
    modal_context.create_element<ConfigPageOptionsMenu>(modal->get_body(), config, false);

    modal_context.close();
    if (previous != ContextId{})
        previous.open();
    modal->open();
    back_button->focus();
}

void ModMenu::mod_config_closed() {
    const dideve::mods::ModDetails* mod = selected_mod();
    if (mod == nullptr)
        return;
    dideve::config::Config* config = dideve::mods::get_mod_config(mod->mod_id);
    if (config == nullptr)
        return;
    config->save_config();
    details_panel->get_configure_button()->focus();
    const dideve::config::ConfigSchema schema = config->get_config_schema();
    for (const dideve::config::ConfigOption& option : schema.options) {
        if (handle_special_config_options(option, config->get_option_value(option.id)))
            break;
    }
}

void ModMenu::set_texture_pack_enabled(bool enabled) {
    const dideve::mods::ModDetails* mod = selected_mod();
    if (mod == nullptr)
        return;
    if (enabled)
        renderer::secondary_enable_texture_pack(mod->mod_id);
    else
        renderer::secondary_disable_texture_pack(mod->mod_id);
}

bool ModMenu::handle_special_config_options(const dideve::config::ConfigOption& option,
                                            const dideve::config::ConfigValueVariant& value) {
    if (!renderer::is_texture_pack_enable_config_option(option, true))
        return false;
    if (option.type == dideve::config::ConfigOptionType::Enum) {
        if (const auto* choice = std::get_if<uint32_t>(&value))
            set_texture_pack_enabled(*choice != 0);
    } else if (option.type == dideve::config::ConfigOptionType::Bool) {
        if (const auto* on = std::get_if<bool>(&value))
            set_texture_pack_enabled(*on);
    }
    return true;
}

void ModMenu::mod_hd_textures_enabled_changed(uint32_t value) { set_texture_pack_enabled(value != 0); }

void ModMenu::mod_enum_option_changed(const std::string& option_id, uint32_t value) {
    if (const dideve::mods::ModDetails* mod = selected_mod())
        dideve::mods::set_mod_config_value(mod->mod_id, option_id, value);
}

void ModMenu::mod_string_option_changed(const std::string& option_id, const std::string& value) {
    if (const dideve::mods::ModDetails* mod = selected_mod())
        dideve::mods::set_mod_config_value(mod->mod_id, option_id, value);
}

void ModMenu::mod_number_option_changed(const std::string& option_id, double value) {
    if (const dideve::mods::ModDetails* mod = selected_mod())
        dideve::mods::set_mod_config_value(mod->mod_id, option_id, value);
}

} // namespace dideveui
