/*
 * Runs the controls page, which shows either the input mappings of one profile or, in multiplayer,
 * the player cards. Callbacks change state such as selected_player, current_profile_index and
 * show_mappings. They then either refresh the existing rows through update_control_mappings or
 * raise update_count to ask for a full rebuild. The rebuild happens in process_event on the next
 * Update event, which also notices when a binding scan has ended. The global controls_page lets
 * code outside the page ask for a rebuild under the UI lock.
 */
#include <dideveui/assign_players_modal.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/config_page_controls.hpp>
#include <dideveui/player_card.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_modal.hpp>
#include <dideveui/ui_radio.hpp>
#include <dideveui/ui_state.hpp>

#include <dideveinput/input_events.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <mutex>

namespace dideveui {

// The page now alive, or null. Access from outside goes through force_update_controls_page, which
// holds ui_state_mutex.
ConfigPageControls* controls_page = nullptr;

namespace {

namespace players = dideveinput::players;
namespace profiles = dideveinput::profiles;
using dideveinput::GameInput;
using dideveinput::InputDevice;

} // namespace

// The mode and player count are read before render_all, which depends on them. Multiplayer starts
// on the player cards. The closing queue_update starts the chain of Update events that
// process_event keeps going.
ConfigPageControls::ConfigPageControls(ResourceId id, Element* parent) : ConfigPage(id, parent, 0) {
    controls_page = this;
    multiplayer = !players::is_single_player_mode();
    if (multiplayer) {
        player_count = players::get_max_number_of_players();
        show_mappings = false;
    }
    set_as_navigation_container(NavigationType::Vertical);
    set_debug_name("ConfigPageControls");
    render_all();
    queue_update();
}

// The pointer is cleared only if it still refers to this page, so a newer page that has already
// registered itself is not lost.
ConfigPageControls::~ConfigPageControls() {
    if (controls_page == this)
        controls_page = nullptr;
}

void ConfigPageControls::process_event(const Event& event) {
    if (event.type != EventType::Update)
        return;
    // Scanning reports no result to this page, so its end is found by polling. The rows are then
    // refreshed, and the modal's menu actions are rendered again if the input just bound was a
    // menu input.
    if (awaiting_binding && !dideveinput::binding::is_binding()) {
        awaiting_binding = false;
        update_control_mappings();
        if (binding_menu_input)
            config::get_config_modal()->render_menu_actions();
    }
    // The counter is read once, so a request that arrives during render_all still differs from
    // last_update_count at the next event and is not lost. Several requests between two events
    // cost one rebuild: going from 3 to 6 renders once.
    const int requested = update_count.load();
    if (last_update_count != requested) {
        last_update_count = requested;
        render_all();
    }
    placed_rows.poll();
    // Each Update asks for the next one. Without this, the polling for bindings, rebuild requests
    // and placed rows would stop after one pass.
    queue_update();
}

// Touches no elements; the rebuild itself waits for process_event.
void ConfigPageControls::force_update() { ++update_count; }

void ConfigPageControls::render_all() {
    render_header();
    render_body();
    render_footer();
}

void ConfigPageControls::set_selected_player(int player) { selected_player = player; }

bool ConfigPageControls::should_show_mappings() const { return !multiplayer || show_mappings; }

// In multiplayer the index comes from on_edit_player_profile and must not be overwritten here.
void ConfigPageControls::set_current_profile_index() {
    if (multiplayer)
        return;
    current_profile_index =
        keyboard_selected ? profiles::get_sp_keyboard_profile_index() : profiles::get_sp_controller_profile_index();
}

InputDevice ConfigPageControls::get_player_input_device() const {
    if (multiplayer)
        return players::get_player_input_device(static_cast<size_t>(selected_player), false);
    return keyboard_selected ? InputDevice::Keyboard : InputDevice::Controller;
}

// Resets the bindings for the device being edited, then refreshes the rows in place.
void ConfigPageControls::reset_profile() {
    profiles::reset_profile_bindings(current_profile_index, get_player_input_device());
    update_control_mappings();
}

// Single player empties both header sides and builds them afresh on each render. Multiplayer
// creates its label and buttons once, when first needed, and afterwards switches between them with
// their display setting.
void ConfigPageControls::render_header() {
    ContextId context = get_current_context();
    add_header();
    header->set_as_navigation_container(NavigationType::Horizontal);
    if (!multiplayer) {
        header->set_padding_left(36);
        header->set_padding_right(18);
        header->get_left()->clear_children();
        auto* choice = context.create_element<Radio>(header->get_left());
        choice->add_option("Controller");
        choice->add_option("Keyboard");
        choice->set_index(keyboard_selected ? 1 : 0);
        // Registered after set_index, so choosing the initial entry does not run it. Changing the
        // device needs no rebuild, because both devices share the same rows.
        choice->add_index_changed_callback([this](uint32_t index) {
            keyboard_selected = index == 1;
            update_control_mappings();
        });
        device_choice = choice;
        header->get_right()->clear_children();
        reset_button = context.create_element<Button>(header->get_right(), "Reset to defaults", ButtonStyle::Danger,
                                                      ButtonSize::Size60);
        reset_button->add_pressed_callback([this] { reset_profile(); });
        return;
    }

    if (show_mappings) {
        const std::string text = "Editing: " + profiles::get_input_profile_name(current_profile_index);
        if (editing_label == nullptr)
            editing_label = context.create_element<Label>(header->get_left(), text, LabelStyle::Heading);
        else if (text != editing_label_text)
            editing_label->set_text(text);
        editing_label_text = text;
        editing_label->set_display(Display::Block);
    } else if (editing_label != nullptr) {
        editing_label->set_display(Display::None);
    }

    if (show_mappings) {
        if (go_back_button == nullptr) {
            go_back_button = context.create_element<Button>(header->get_right(), "Go back", ButtonStyle::Neutral);
            // Only state is changed here; the cards come back at the next Update event.
            // focus_selected_card then returns the focus to the card whose profile was being
            // edited.
            go_back_button->add_pressed_callback([this] {
                show_mappings = false;
                focus_selected_card = true;
                ++update_count;
            });
            go_back_button->set_as_primary_focus(true);
        }
        go_back_button->set_display(Display::Flex);
        if (assign_players_button != nullptr)
            assign_players_button->set_display(Display::None);
        return;
    }
    if (assign_players_button == nullptr) {
        assign_players_button =
            context.create_element<Button>(header->get_right(), "Assign players", ButtonStyle::Primary);
        assign_players_button->set_debug_name("AssignPlayersButton");
        assign_players_button->add_pressed_callback([] {
            if (!players::has_enough_players_assigned())
                dideveinput::playerassignment::start();
            AssignPlayersModal::open();
        });
        assign_players_button->set_as_primary_focus(true);
    }
    if (go_back_button != nullptr)
        go_back_button->set_display(Display::None);
    assign_players_button->set_display(Display::Flex);
}

// The footer exists for the reset button of the multiplayer mappings. Single player has that
// button in its header, and the player cards have nothing to reset.
void ConfigPageControls::render_footer() {
    if (!multiplayer || !show_mappings) {
        hide_footer();
        return;
    }
    add_footer();
    footer->set_as_navigation_container(NavigationType::Horizontal);
    footer->get_left()->clear_children();
    footer->get_right()->clear_children();
    reset_button =
        get_current_context().create_element<Button>(footer->get_right(), "Reset to defaults", ButtonStyle::Warning);
    reset_button->add_pressed_callback([this] { reset_profile(); });
}

// Only starts the scan. The two fields tell process_event to watch for its end and what to refresh
// afterwards.
void ConfigPageControls::on_bind_click(GameInput input, int slot) {
    dideveinput::binding::start_scanning(selected_player, input, slot, get_player_input_device());
    awaiting_binding = true;
    binding_menu_input = dideveinput::get_game_input_is_menu(input);
}

// A reset needs the device to find the defaults, while clearing goes by profile and input alone.
// The rows are updated in place, so the row whose callback is running is not destroyed.
void ConfigPageControls::on_clear_or_reset_game_input(GameInput input, bool reset) {
    if (reset)
        profiles::reset_input_binding(current_profile_index, get_player_input_device(), input);
    else
        profiles::clear_input_binding(current_profile_index, input);
    update_control_mappings();
}

void ConfigPageControls::on_select_player_profile(int player, int profile) {
    const InputDevice device = players::get_player_input_device(static_cast<size_t>(player), false);
    if (device == InputDevice::NoDevice)
        return;
    profiles::set_input_profile_for_player(player, profile, device);
}

// Rendering is left to the next Update event because it clears the column holding the card whose
// callback is running. Without a device there is no profile to look up, so the cards stay.
void ConfigPageControls::on_edit_player_profile(int player) {
    selected_player = player;
    const InputDevice device = players::get_player_input_device(static_cast<size_t>(player), false);
    if (device == InputDevice::NoDevice)
        return;
    current_profile_index = profiles::get_input_profile_for_player(player, device);
    show_mappings = true;
    focus_first_binding = true;
    ++update_count;
}

// Game inputs come first, then menu inputs. The pointers lead into the section vectors, so they
// are valid only until create_game_input_contexts fills those again.
std::vector<GameInputContext*> ConfigPageControls::Contexts::get_all_contexts() {
    std::vector<GameInputContext*> all;
    for (GameInputSection* section : {&game, &menu}) {
        for (GameInputContext& context : section->contexts)
            all.push_back(&context);
    }
    return all;
}

// Returns null for an input that has no context, such as a disabled one.
GameInputContext* ConfigPageControls::Contexts::get_context_by_input_id(GameInput input) {
    for (GameInputContext* context : get_all_contexts()) {
        if (context->input == input)
            return context;
    }
    return nullptr;
}

// Sorts the enabled inputs into the game and menu sections, keeping the order of their enum
// values. Clearing first keeps a second render from listing inputs twice.
void ConfigPageControls::create_game_input_contexts() {
    contexts.game.contexts.clear();
    contexts.menu.contexts.clear();
    for (size_t value = 0; value < dideveinput::num_game_inputs; ++value) {
        const auto input = static_cast<GameInput>(value);
        if (dideveinput::get_game_input_disabled(input))
            continue;
        GameInputContext context{dideveinput::get_game_input_name(input),
                                 dideveinput::get_game_input_description(input), input,
                                 dideveinput::get_game_input_clearable(input)};
        (dideveinput::get_game_input_is_menu(input) ? contexts.menu : contexts.game).contexts.push_back(context);
    }
}

// Does nothing when no page is open. The lock is held across both the check and the call, so the
// page cannot go away between them.
void force_update_controls_page() {
    // The page is made and destroyed with the UI lock held.
    std::lock_guard lock(ui_state_mutex);
    if (controls_page != nullptr)
        controls_page->force_update();
}

} // namespace dideveui
