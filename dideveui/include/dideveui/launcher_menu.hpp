// The launcher: the first screen, with the program's name, its version and
// a column of rows (start the game or load a ROM, controls, settings, mods,
// exit). The application fills it through an init callback and runs an
// update callback every frame while it is shown.
#pragma once

#include <dideveui/mod_game_id.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_label.hpp>

#include <dideve/rom.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace dideveui {

enum class GameOptionsMenuLayout : int { Left = 0, Center = 1, Right = 2 };

class GameModeMenu;

class GameOption : public Element {
public:
    GameOption(ResourceId id, Element* parent, const std::string& title, std::function<void()> callback,
               GameOptionsMenuLayout layout);
    void set_title(const std::string& title);
    void set_callback(std::function<void()> callback);
    const std::string& get_title() const { return title; }
    // Elements shown only while this row has the focus.
    void set_focus_shown(std::vector<Element*> elements);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "GameOption"; }

private:
    std::string title;
    std::function<void()> callback;
    std::vector<Element*> focus_shown;
    Label* label;
    Style* hover_style;
    Style* focus_style;
    Style* disabled_style;
    Style* hover_disabled_style;
};

class GameOptionsMenu : public Element {
public:
    GameOptionsMenu(ResourceId id, Element* parent, const std::string& game_id, const std::string& mod_game_id,
                    const std::string& title, std::span<const uint8_t> thumbnail, GameOptionsMenuLayout layout);
    GameOption* add_option(const std::string& title, std::function<void()> callback);
    GameOption* add_start_game_or_load_rom_option(const std::string& load_title, const std::string& start_title);
    GameOption* add_change_rom_option(const std::string& title);
    GameOption* add_setup_controls_option(const std::string& title);
    GameOption* add_settings_option(const std::string& title);
    GameOption* add_mods_option(const std::string& title);
    GameOption* add_exit_option(const std::string& title);
    void add_default_options();
    // Every answer of the file dialog ends in one call of the completion.
    void select_rom(std::function<void(bool)> completion);
    GameOption* get_start_option() const { return start_option; }
    const std::vector<GameOption*>& get_options() const { return options; }
    std::string_view get_type_name() override { return "GameOptionsMenu"; }

private:
    GameOption* add_settings_tab_option(const std::string& title, const std::string& tab);
    void start_game();

    std::vector<GameOption*> options;
    GameOption* start_option = nullptr;
    std::string game_id;
    std::string mod_game_id;
    std::string title;
    std::span<const uint8_t> thumbnail;
    // Written by the file dialog's thread, read by the UI's.
    std::atomic<bool> rom_valid;
    GameOptionsMenuLayout layout;
};

class LauncherMenu : public Element {
public:
    LauncherMenu(ResourceId id, Element* parent, ContextId context);
    GameOptionsMenu* init_game_options_menu(const std::string& game_id, const std::string& mod_game_id,
                                            const std::string& title, std::span<const uint8_t> thumbnail,
                                            GameOptionsMenuLayout layout);
    void remove_default_title();
    void set_launcher_background_svg(const std::string& svg);
    void show_game_mode_menu(const std::string& game_id, const std::string& title, std::span<const uint8_t> thumbnail);
    void hide_game_mode_menu();
    // The row column again, with its start row focused.
    void show_game_options_menu();
    GameModeMenu* get_game_mode_menu() const { return game_mode_menu; }
    GameOptionsMenu* get_game_options_menu() const { return game_options_menu; }
    // The full-size holder of the background picture, under everything.
    Element* get_background_container() const { return background_holder; }
    Label* get_version_label() const { return version_label; }
    std::string_view get_type_name() override { return "LauncherMenu"; }

private:
    ContextId context;
    Element* background_holder;
    Element* background_svg = nullptr;
    Element* row_column;
    Label* version_label;
    Element* title_holder;
    GameOptionsMenu* game_options_menu = nullptr;
    GameModeMenu* game_mode_menu = nullptr;
};

using rom_import_function = dideve::RomValidationError (*)(const std::filesystem::path& path,
                                                           const std::string& game_id);
using rom_text_function = std::string (*)(dideve::RomValidationError result);
void set_rom_import(rom_import_function import, rom_text_function text);
// Starts the game in the mode (empty: the base game) and hides every
// context, unless the game runs already: a second start would change the
// running game's mode under it. False when the game was running.
bool start_game_once(const std::string& game_id, const std::string& mode_id);

void init_launcher_menu();
void update_launcher_menu();
ContextId get_launcher_context_id();
LauncherMenu* get_launcher_menu();
void register_launcher_init_callback(void (*callback)(LauncherMenu* menu));
void register_launcher_update_callback(void (*callback)(LauncherMenu* menu));
void default_launcher_init_callback(LauncherMenu* menu);

} // namespace dideveui
