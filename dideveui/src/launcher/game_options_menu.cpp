// The launcher's column of rows and the rows themselves: starting the game
// (or first choosing its ROM), the settings on a tab, and quitting.
#include "../widgets/widget_events.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/file.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/current_game.hpp>
#include <dideve/mods/mod_runtime.hpp>
#include <dideve/rom.hpp>
#include <divederirid/game_status.hpp>

#include <cctype>
#include <mutex>

namespace dideveui {

namespace {

using C = theme::color;

// Optional replacements set by set_rom_import(). Null selects the built-in behaviour, and each is
// tested separately, so a custom import can be used with the built-in messages.
rom_import_function app_rom_import = nullptr;
rom_text_function app_rom_error_text = nullptr;

std::string upper_case(const std::string& text) {
    std::string upper = text;
    // Works byte by byte, so it suits single-byte letters. The cast to unsigned char is required,
    // as toupper is undefined for negative values other than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Returns null for results without a message, Good among them. select_rom() takes null to mean
// that nothing should be shown.
const char* built_in_rom_error_text(dideve::RomValidationError result) {
    switch (result) {
    case dideve::RomValidationError::FailedToOpen:
        return "Failed to open ROM file.";
    case dideve::RomValidationError::NotARom:
        return "This is not a valid ROM file.";
    case dideve::RomValidationError::IncorrectRom:
        return "This ROM is not the correct game.";
    case dideve::RomValidationError::NotYet:
        return "This game isn't supported yet.";
    case dideve::RomValidationError::IncorrectVersion:
        return "This ROM is the correct game, but the wrong version.\n"
               "This project requires the NTSC-U N64 version of the game.";
    case dideve::RomValidationError::OtherError:
        return "An unknown error has occurred.";
    default:
        return nullptr;
    }
}

// Creates a style, registers it on the element under a state name and returns it to be filled in.
// It applies once that state is switched on with the same string.
Style* state_style(Element* element, const char* state) {
    Style* style = get_current_context().create_style();
    element->add_style(style, state);
    return style;
}

} // namespace

void set_rom_import(rom_import_function import, rom_text_function text) {
    app_rom_import = import;
    app_rom_error_text = text;
}

// A row of the menu. The title is kept as given and only the label shows it in capitals. Layout
// affects just where the text sits in the row: left, right, or centred for anything else.
GameOption::GameOption(ResourceId id, Element* parent, const std::string& title, std::function<void()> callback,
                       GameOptionsMenuLayout layout)
    : Element(id, parent, widget_events::pressable, "button", false), title(title), callback(std::move(callback)) {
    set_opacity(1);
    set_cursor(Cursor::Pointer);
    enable_focus();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_align_items(AlignItems::Center);
    set_justify_content(layout == GameOptionsMenuLayout::Left    ? JustifyContent::FlexStart
                        : layout == GameOptionsMenuLayout::Right ? JustifyContent::FlexEnd
                                                                 : JustifyContent::Center);
    label = get_current_context().create_element<Label>(this, upper_case(title), theme::Typography::TitleWide);
    set_width(100, Unit::Percent);
    set_height(81);
    set_padding_left(24);
    set_padding_right(24);
    set_border_radius(theme::border::radius_sm);
    set_background_color(C::Transparent);
    set_color(C::TextA80);
    hover_style = state_style(this, "hover");
    hover_style->set_color(C::Text);
    focus_style = state_style(this, "focus");
    focus_style->set_background_color(C::Primary);
    focus_style->set_color(C::SecondaryL);
    disabled_style = state_style(this, "disabled");
    disabled_style->set_opacity(0.5f);
    disabled_style->set_background_color(C::Transparent);
    disabled_style->set_tab_index_none();
    disabled_style->set_cursor(Cursor::None);
    // Registered for hover and disabled together, repeating the disabled look so that pointing at
    // a disabled row doesn't brighten it.
    hover_disabled_style = get_current_context().create_style();
    add_style(hover_disabled_style, {"hover", "disabled"});
    hover_disabled_style->set_opacity(0.5f);
    hover_disabled_style->set_background_color(C::Transparent);
}

void GameOption::set_title(const std::string& new_title) {
    title = new_title;
    label->set_text(upper_case(title));
}

void GameOption::set_callback(std::function<void()> new_callback) { callback = std::move(new_callback); }

// Replaces the list without changing what is visible now; that happens at the next focus event.
// The pointers aren't owned, so the elements must live as long as this row can gain or lose focus.
void GameOption::set_focus_shown(std::vector<Element*> elements) { focus_shown = std::move(elements); }

void GameOption::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        // A row may have no callback yet, as while the start row is being built, and calling an
        // empty std::function would throw. Clicks on a disabled row are dropped.
        if (is_enabled() && callback)
            callback();
        break;
    case EventType::Focus: {
        const bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", active);
        for (Element* element : focus_shown)
            element->set_display(active ? Display::Block : Display::None);
        break;
    }
    case EventType::Hover:
        set_style_enabled("hover", widget_events::hovered_and_enabled(*this, event));
        break;
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        break;
    default:
        break;
    }
}

// Whether the ROM is valid is asked once, here. Afterwards the answer changes only when a ROM
// chosen through this menu is accepted.
GameOptionsMenu::GameOptionsMenu(ResourceId id, Element* parent, const std::string& game_id,
                                 const std::string& mod_game_id, const std::string& title,
                                 std::span<const uint8_t> thumbnail, GameOptionsMenuLayout layout)
    : Element(id, parent, 0u, "div", false), game_id(game_id), mod_game_id(mod_game_id), title(title),
      thumbnail(thumbnail), rom_valid(dideve::is_rom_valid(game_id)), layout(layout) {
    set_position(Position::Absolute);
    set_display(Display::Flex);
    set_height_auto();
    set_width(50, Unit::Percent);
    set_flex_direction(FlexDirection::Column);
    set_gap(8);
    set_align_items(AlignItems::Center);
    set_as_navigation_container(NavigationType::Vertical);
    set_nav_wrapping(true);
    switch (layout) {
    case GameOptionsMenuLayout::Left:
        set_left(24);
        set_bottom(24);
        break;
    case GameOptionsMenuLayout::Center:
        // Centres the menu: in a parent 1000 wide the left edge starts at 500, and since the menu
        // is 500 wide, moving it back by half its own width puts it from 250 to 750.
        set_left(50, Unit::Percent);
        set_bottom(25, Unit::Percent);
        set_translate_2D(-50, 0, Unit::Percent);
        break;
    case GameOptionsMenuLayout::Right:
        set_right(24);
        set_bottom(24);
        break;
    }
}

// Rows appear in the order they are added. The returned pointer lets the caller adjust the row;
// the row itself is a child of this menu.
GameOption* GameOptionsMenu::add_option(const std::string& option_title, std::function<void()> callback) {
    auto* option = get_current_context().create_element<GameOption>(this, option_title, std::move(callback), layout);
    options.push_back(option);
    return option;
}

// Returns true only for the call that really starts the game. An empty mode_id means no game mode.
// The contexts are hidden after the start, so a refused call leaves the interface as it was.
bool start_game_once(const std::string& game_id, const std::string& mode_id) {
    // Every press arrives on the present thread, so a second press (a double
    // click, a held Accept) already sees the first start.
    if (divederirid::is_game_started())
        return false;
    dideve::start_game(game_id, mode_id);
    hide_all_contexts();
    return true;
}

void GameOptionsMenu::start_game() {
    // Has to come first: the mode menu reads the current mod id when it builds its list, and would
    // otherwise list mods for whichever game was set before.
    update_game_mod_id(mod_game_id);
    // With at least one mode the choice is handed to the mode menu, which starts the game itself
    // later. With none, the game starts directly with an empty mode, just as the base card would
    // do.
    if (dideve::mods::game_mode_count(mod_game_id, false) != 0) {
        get_launcher_menu()->show_game_mode_menu(game_id, title, thumbnail);
        return;
    }
    start_game_once(game_id, "");
}

GameOption* GameOptionsMenu::add_start_game_or_load_rom_option(const std::string& load_title,
                                                               const std::string& start_title) {
    // The row is made without a callback because the callback needs the pointer to the row. It is
    // filled in below.
    GameOption* option = add_option(rom_valid ? start_title : load_title, {});
    option->set_as_primary_focus(true);
    get_current_context().set_autofocus_element(option);
    start_option = option;
    // rom_valid is read at each press, not when the row is made, so the row that loaded a ROM
    // starts the game on the next press. start_title is captured by value because the callback
    // outlives this call.
    option->set_callback([this, option, start_title] {
        if (rom_valid) {
            start_game();
            return;
        }
        select_rom([this, option, start_title](bool success) {
            if (!success)
                return;
            rom_valid = true;
            ContextId launcher = get_launcher_context_id();
            // The file dialog may finish while the launcher is closed, so the context is opened
            // for the title change. It is closed again only if this code opened it, leaving a
            // launcher that was already open on screen.
            bool opened = launcher.open_if_not_already();
            option->set_title(start_title);
            if (opened)
                launcher.close();
        });
    });
    return option;
}

// A cancelled or failed choice leaves rom_valid alone, so a game that could be started before
// still can.
GameOption* GameOptionsMenu::add_change_rom_option(const std::string& option_title) {
    return add_option(option_title, [this] {
        select_rom([this](bool success) {
            if (success)
                rom_valid = true;
        });
    });
}

// The mod id and the tab are set before the configuration opens so that it comes up for this game
// on the right page. Other contexts are hidden first, as hiding them after open() would hide the
// configuration too.
GameOption* GameOptionsMenu::add_settings_tab_option(const std::string& option_title, const std::string& tab) {
    return add_option(option_title, [this, tab] {
        update_game_mod_id(mod_game_id);
        config::set_tab(tab);
        hide_all_contexts();
        config::open();
    });
}

GameOption* GameOptionsMenu::add_setup_controls_option(const std::string& t) {
    return add_settings_tab_option(t, "controls");
}
GameOption* GameOptionsMenu::add_settings_option(const std::string& t) { return add_settings_tab_option(t, "general"); }
GameOption* GameOptionsMenu::add_mods_option(const std::string& t) { return add_settings_tab_option(t, "mods"); }

GameOption* GameOptionsMenu::add_exit_option(const std::string& option_title) {
    return add_option(option_title, [] { divederirid::quit(); });
}

// The order of calls is the order of the rows from top to bottom. The first row also takes the
// primary focus.
void GameOptionsMenu::add_default_options() {
    add_start_game_or_load_rom_option("Load ROM", "Start Game");
    add_setup_controls_option("Controls");
    add_settings_option("Settings");
    add_mods_option("Mods");
    add_exit_option("Exit");
}

// Calls completion once for each dialog result: false on cancel, true on success, false after an
// error. The menu must still exist when the dialog answers, because the callback uses its game_id.
void GameOptionsMenu::select_rom(std::function<void(bool)> completion) {
    file::open_rom_file_dialog([this, completion](bool chosen, const std::filesystem::path& path) {
        if (!chosen) {
            completion(false);
            return;
        }
        // An import function set by the application replaces the library's own selection entirely,
        // so it has to do the validation and return the result.
        dideve::RomValidationError result =
            app_rom_import != nullptr ? app_rom_import(path, game_id) : dideve::select_rom(path, game_id);
        if (result == dideve::RomValidationError::Good) {
            // The stored ROMs are checked again before completion is told, so code run from there
            // sees the new one.
            dideve::check_all_stored_roms();
            completion(true);
            return;
        }
        // A custom text function has the final say: if it returns an empty string no message
        // appears, and the built-in text isn't used as a fallback.
        if (app_rom_error_text != nullptr) {
            std::string text = app_rom_error_text(result);
            if (!text.empty())
                show_message(text);
        } else if (const char* text = built_in_rom_error_text(result)) {
            show_message(text);
        }
        completion(false);
    });
}

} // namespace dideveui
