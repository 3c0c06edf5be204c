// The page of the settings modal's Controls tab: for one input profile the
// two binding slots of every console-controller input and of the menu
// inputs, which the player binds by pressing a key or button, clears or
// resets; the options placed on the Controls tab; and a description panel.
// In multiplayer mode it first shows one player card per player slot, and
// a card's edit request shows that player's profile.
#pragma once

#include <dideveui/game_input_rows.hpp>
#include <dideveui/option_placement.hpp>
#include <dideveui/ui_container.hpp>

#include <dideveinput/input_types.hpp>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace dideveui {

class Button;
class Label;
class PlayerCard;

class ConfigPageControls : public ConfigPage {
public:
    ConfigPageControls(ResourceId id, Element* parent);
    ~ConfigPageControls() override;

    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "ConfigPageControls"; }

    // Any thread: the page re-renders header, body and footer at its next
    // update.
    void force_update();
    void render_all();
    void set_selected_player(int player);
    bool should_show_mappings() const;
    void set_current_profile_index();
    dideveinput::InputDevice get_player_input_device() const;
    void create_game_input_contexts();
    void update_control_mappings();
    void on_bind_click(dideveinput::GameInput input, int slot);
    void on_clear_or_reset_game_input(dideveinput::GameInput input, bool reset);
    void on_select_player_profile(int player, int profile);
    void on_edit_player_profile(int player);
    void on_option_hover(dideveinput::GameInput input);

    struct Contexts {
        GameInputSection game{"", {}};
        GameInputSection menu{"Menu Buttons", {}};

        std::vector<GameInputContext*> get_all_contexts();
        GameInputContext* get_context_by_input_id(dideveinput::GameInput input);
    };

    int get_selected_player() const { return selected_player; }
    int get_current_profile_index() const { return current_profile_index; }
    bool is_multiplayer() const { return multiplayer; }
    bool is_keyboard_selected() const { return keyboard_selected; }
    const std::vector<PlayerCard*>& get_player_cards() const { return player_cards; }
    const std::vector<GameInputRowsWrapper*>& get_row_wrappers() const { return row_wrappers; }
    const std::vector<GameInputRow*>& get_game_input_rows() const { return game_input_rows; }
    const PlacedOptionRows& get_placed_rows() const { return placed_rows; }
    Element* get_description_text() const { return description_text; }
    Label* get_description_kicker() const { return description_kicker; }
    Label* get_description_title() const { return description_title; }
    Label* get_editing_label() const { return editing_label; }
    Button* get_go_back_button() const { return go_back_button; }
    Button* get_assign_players_button() const { return assign_players_button; }
    Element* get_device_choice() const { return device_choice; }
    Button* get_reset_button() const { return reset_button; }

private:
    void render_header();
    void render_body();
    void render_footer();
    void render_body_mappings();
    void render_body_players();
    void render_control_mappings();
    void render_description_panel();
    void describe_placed_option(dideve::config::Config* config, const std::string& option_id);
    void reset_profile();

    int last_update_count = 0;
    std::atomic<int> update_count{0};
    int selected_player = 0;
    int current_profile_index = -1;
    uint64_t player_count = 1;
    bool multiplayer = false;
    bool show_mappings = true;
    bool keyboard_selected = false;
    bool awaiting_binding = false;
    bool binding_menu_input = false;
    bool focus_first_binding = false;
    bool focus_selected_card = false;
    Contexts contexts;
    std::vector<PlayerCard*> player_cards;
    std::vector<GameInputRowsWrapper*> row_wrappers;
    std::vector<GameInputRow*> game_input_rows;
    Element* description_text = nullptr;
    Label* description_kicker = nullptr;
    Label* description_title = nullptr;
    PlacedOptionRows placed_rows;
    // The block of the options placed here, all of them a controller's
    // (rumble, deadzone, button icons): hidden while the keyboard's
    // mapping shows.
    Element* placed_block = nullptr;
    Label* editing_label = nullptr;
    std::string editing_label_text;
    Button* go_back_button = nullptr;
    Button* assign_players_button = nullptr;
    // The single-player header's device choice and reset button, or the
    // multiplayer footer's reset button, of the last render.
    Element* device_choice = nullptr;
    Button* reset_button = nullptr;
};

// The live page, or null; the input mapping's player assignment refreshes
// it after the assignment modal closes.
extern ConfigPageControls* controls_page;

// Any thread: asks the live page, if there is one, to re-render at its next
// update.
void force_update_controls_page();

} // namespace dideveui
