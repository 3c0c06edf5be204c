// The controls page's body: the mappings of one profile with the
// description panel, or the player cards of multiplayer mode.
#include <dideveui/config_page_controls.hpp>
#include <dideveui/controls_tab.hpp>
#include <dideveui/player_card.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <map>

namespace dideveui {

namespace {

namespace players = dideveinput::players;
namespace profiles = dideveinput::profiles;
using C = theme::color;
using T = theme::Typography;
using dideveinput::GameInput;
using dideveinput::InputDevice;

constexpr Color accent{143, 239, 245, 255};
constexpr const char* instructions =
    "Choose a slot, then press the button you want. The bin clears a slot. Reset puts every button back.";
constexpr size_t cards_per_row = 4;

Element* make_div(ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

Label* heading(ContextId context, Element* parent, const std::string& text) {
    auto* label = context.create_element<Label>(parent, text, T::Caption);
    label->set_color(accent);
    return label;
}

} // namespace

// The placed rows belong to the left column, which both branches empty. They are dropped first so
// that process_event does not go on polling rows of the old content.
void ConfigPageControls::render_body() {
    placed_rows.clear();
    placed_block = nullptr;
    if (should_show_mappings()) {
        body->get_right()->set_display(Display::Flex);
        render_body_mappings();
    } else {
        body->get_right()->set_display(Display::None);
        render_body_players();
    }
}

void ConfigPageControls::render_body_mappings() {
    body->set_as_navigation_container(NavigationType::Horizontal);
    render_control_mappings();
    render_description_panel();
}

// Builds the panel anew with the general instructions. on_option_hover and describe_placed_option
// later replace its texts through the three description members, so those must point at the new
// elements after each render.
void ConfigPageControls::render_description_panel() {
    ContextId context = get_current_context();
    Element* column = body->get_right();
    column->clear_children();
    column->set_flex_grow(0);
    column->set_flex_shrink(0);
    // With no growing or shrinking, the panel stays 435 wide and the mappings take the rest.
    column->set_flex_basis(435);
    column->set_width(435);
    column->set_display(Display::Flex);
    column->set_flex_direction(FlexDirection::Column);

    Element* panel = make_div(context, column);
    panel->set_margin(16);
    panel->set_flex_grow(1);
    Element* content = decorate_panel(context, panel, "description");
    content->set_padding(24);

    description_kicker = heading(context, content, "");
    description_kicker->set_margin_bottom(9);
    description_kicker->set_letter_spacing(0);
    description_kicker->set_white_space(WhiteSpace::NoWrap);
    description_title = context.create_element<Label>(content, "", T::Title);
    description_title->set_color(C::Secondary);
    Element* rule = make_div(context, content);
    rule->set_height(6);
    rule->set_width(140);
    rule->set_margin_top(10);
    rule->set_margin_bottom(14);
    rule->set_background_color(C::SecondaryD);
    description_text = context.create_element<Element>(content, 0u, "p", true);
    description_text->set_typography(T::Body);
    description_text->set_line_height(42);
    description_text->set_color(C::TextDim);

    description_title->set_text("CONTROLS");
    description_text->set_text(instructions);
}

// Rebuilds the left column from top to bottom: placed options if there are any, the column
// headings, then one wrapper for each section that has inputs. The contexts and the profile index
// are settled before the rows are made, since the rows take their inputs from the contexts and
// update_control_mappings reads the bindings of that profile.
void ConfigPageControls::render_control_mappings() {
    ContextId context = get_current_context();
    Element* column = body->get_left();
    column->clear_children();
    column->set_display(Display::Block);
    column->set_padding(0);
    column->set_as_navigation_container(NavigationType::Vertical);
    column->set_position(Position::Relative);
    column->set_height(100, Unit::Percent);
    column->set_max_height(100, Unit::Percent);
    column->set_overflow_y(Overflow::Auto);

    Element* scroll = make_div(context, column);
    scroll->set_display(Display::Block);
    scroll->set_width(100, Unit::Percent);
    scroll->set_max_height(100, Unit::Percent);
    scroll->set_overflow_y(Overflow::Scroll);
    scroll->set_as_navigation_container(NavigationType::GridLines);
    scroll->set_padding_left(8);
    scroll->set_padding_right(8);
    scroll->set_debug_name("Mappings Scroll Container");

    game_input_rows.clear();
    create_game_input_contexts();
    set_current_profile_index();
    placed_rows.clear();
    placed_block = nullptr;
    if (!placed_options(config::controls::id).empty()) {
        Element* placed = make_div(context, scroll);
        // Kept so that update_control_mappings can hide the block while the keyboard is being
        // edited.
        placed_block = placed;
        placed->set_display(Display::Block);
        placed->set_width(100, Unit::Percent);
        placed->set_margin_bottom(18);
        placed->set_as_navigation_container(NavigationType::Vertical);
        auto hovered = [this](dideve::config::Config* config, const std::string& option_id) {
            describe_placed_option(config, option_id);
        };
        placed_rows.render(context, placed, config::controls::id, true, hovered);
        placed_rows.render(context, placed, config::controls::id, false, hovered);
    }

    Element* headings = make_div(context, scroll);
    headings->set_display(Display::Flex);
    headings->set_align_items(AlignItems::Center);
    headings->set_height(51);
    headings->set_padding_left(36);
    headings->set_padding_right(18);
    headings->set_gap(18);
    // The first heading grows to fill the line, which pushes the slot headings to the right.
    heading(context, headings, "N64 BUTTON")->set_flex_grow(1);
    Element* slot_headings = make_div(context, headings);
    slot_headings->set_display(Display::Flex);
    slot_headings->set_gap(12);
    for (const char* slot : {"MAIN", "ALSO"}) {
        Label* label = heading(context, slot_headings, slot);
        label->set_width(156);
        label->set_text_align(TextAlign::Center);
    }
    // An empty column that cannot shrink; it holds 56 free at the right end so that the slot
    // headings do not move into that space.
    Element* icon_column = make_div(context, headings);
    icon_column->set_width(56);
    icon_column->set_flex_shrink(0);

    // The old wrappers went with the cleared column, so their pointers must go before new ones are
    // added.
    row_wrappers.clear();
    for (GameInputSection* section : {&contexts.game, &contexts.menu}) {
        if (section->contexts.empty())
            continue;
        auto* wrapper = context.create_element<GameInputRowsWrapper>(scroll, section->name, section == &contexts.menu);
        row_wrappers.push_back(wrapper);
        for (const GameInputContext& input_context : section->contexts) {
            // A copy for the hover callback to capture. The context itself sits in a vector that
            // the next render clears, so a captured reference would dangle.
            GameInput input = input_context.input;
            auto* row = context.create_element<GameInputRow>(
                wrapper, input_context, [this, input] { on_option_hover(input); },
                [this](GameInput bound, int slot) { on_bind_click(bound, slot); },
                [this](GameInput changed, bool reset) { on_clear_or_reset_game_input(changed, reset); });
            row->set_as_navigation_container(NavigationType::GridColumns);
            game_input_rows.push_back(row);
        }
    }
    // Fills in the bindings of the new rows and sets which sections are visible for the device.
    update_control_mappings();
    // Set when a player's profile is opened for editing. It is cleared after use, so later renders
    // do not pull the focus back to the top.
    if (focus_first_binding && !game_input_rows.empty()) {
        game_input_rows.front()->focus_on_first_binding();
        focus_first_binding = false;
    }
}

// Refreshes bindings and visibility without recreating any row, which lets row callbacks call it.
// Single player selects player 0 and looks the profile up again, because the device choice may
// have changed. In multiplayer it does nothing while the player cards are shown, as there are no
// mappings to refresh.
void ConfigPageControls::update_control_mappings() {
    if (!multiplayer) {
        selected_player = 0;
        set_current_profile_index();
    } else if (!show_mappings) {
        return;
    }
    const bool keyboard = multiplayer ? players::get_player_input_device(static_cast<size_t>(selected_player), false) ==
                                            InputDevice::Keyboard
                                      : keyboard_selected;
    if (placed_block != nullptr)
        placed_block->set_display(keyboard ? Display::None : Display::Block);
    std::vector<GameInputRowsWrapper*> displayed;
    for (GameInputRowsWrapper* wrapper : row_wrappers) {
        wrapper->set_margin_top(0);
        wrapper->set_margin_bottom(0);
        // Menu inputs are not offered for the keyboard, so their section is hidden instead of
        // removed and can return when the device changes.
        const bool hidden = wrapper->menu_inputs && keyboard;
        wrapper->set_display(hidden ? Display::None : Display::Block);
        if (!hidden)
            displayed.push_back(wrapper);
    }
    // The outer margins go to the first and last visible wrappers. If the menu section is hidden,
    // the game section is both and gets 8 above and below. The margins were set to 0 in the loop
    // so that none remain from an earlier state.
    if (!displayed.empty()) {
        displayed.front()->set_margin_top(8);
        displayed.back()->set_margin_bottom(8);
    }

    std::map<GameInput, std::vector<dideveinput::InputField>> bindings;
    for (GameInputContext* context : contexts.get_all_contexts()) {
        // Each input has two slots, 0 and 1, in the order of the MAIN and ALSO headings.
        bindings[context->input] = {profiles::get_input_binding(current_profile_index, context->input, 0),
                                    profiles::get_input_binding(current_profile_index, context->input, 1)};
    }
    for (GameInputRow* row : game_input_rows)
        row->update_bindings(bindings[row->get_input()]);
}

// Describes the input under the pointer or focus in the side panel. The first line names the
// player and device; players count from 0 in the code, so player 0 reads as PLAYER 1.
void ConfigPageControls::on_option_hover(GameInput input) {
    if (description_text == nullptr)
        return;
    GameInputContext* context = contexts.get_context_by_input_id(input);
    const std::string player = "PLAYER " + std::to_string(selected_player + 1);
    if (description_kicker != nullptr) {
        description_kicker->set_text(player + (get_player_input_device() == InputDevice::Keyboard
                                                   ? " \xC2\xB7 KEYBOARD"
                                                   : " \xC2\xB7 CONTROLLER"));
    }
    // With no context for the input, the text is emptied and the title keeps what it had.
    if (context == nullptr) {
        description_text->set_text("");
        return;
    }
    std::string title = upper_text(context->name);
    const std::string& meaning = get_game_input_meaning(input);
    // Only the name is put in capitals. A name of Start with the meaning Pause gives START, a
    // middle dot, then Pause; an empty meaning adds no dot.
    if (!meaning.empty())
        title += " \xC2\xB7 " + meaning;
    description_title->set_text(title);
    std::string text = context->description.empty() ? "" : context->description + "<br/><br/>";
    // The text contains line break tags, which have to be taken as markup here. The instructions
    // follow each description, so they stay in view whichever input is chosen.
    description_text->set_text_unsafe(text + instructions);
}

// Placed options belong to a configuration and not to a player's profile, so the line with player
// and device is emptied.
void ConfigPageControls::describe_placed_option(dideve::config::Config* config, const std::string& option_id) {
    if (description_text == nullptr)
        return;
    const dideve::config::ConfigOption& option = config->get_option(option_id);
    description_kicker->set_text("");
    description_title->set_text(upper_text(option.name));
    description_text->set_text_unsafe(option.description);
}

// Lays the players out as cards in rows of four. Clearing the column ends the old cards, so
// player_cards is emptied with it and then refilled in player order, which makes a player's number
// the index of the card.
void ConfigPageControls::render_body_players() {
    ContextId context = get_current_context();
    body->set_as_navigation_container(NavigationType::Horizontal);
    body->set_max_height(100, Unit::Percent);
    Element* column = body->get_left();
    column->clear_children();
    player_cards.clear();
    column->set_display(Display::Block);
    column->set_padding_top(0);
    column->set_padding_bottom(0);
    column->set_padding_left(64);
    column->set_padding_right(64);
    column->set_as_navigation_container(NavigationType::GridLines);
    column->set_position(Position::Relative);
    column->set_height_auto();
    column->set_max_height(100, Unit::Percent);
    column->set_overflow_y(Overflow::Auto);

    Element* row = nullptr;
    // Six players give two rows: 0 to 3, then 4 and 5 followed by two spacers of width 256. With
    // no players the loop does not run and row stays null.
    for (uint64_t start = 0; start < player_count; start += cards_per_row) {
        row = make_div(context, column);
        row->set_as_navigation_container(NavigationType::GridColumns);
        row->set_display(Display::Flex);
        row->set_flex_direction(FlexDirection::Row);
        row->set_align_items(AlignItems::Center);
        row->set_justify_content(JustifyContent::Center);
        row->set_width(100, Unit::Percent);
        row->set_height_auto();
        row->set_gap(64);
        row->set_margin_bottom(-64);
        for (uint64_t i = 0; i < cards_per_row; ++i) {
            const uint64_t player = start + i;
            if (player >= player_count) {
                // A single row needs no grid to match, so the loop stops and the cards are
                // centred: three players give three cards and no spacer.
                if (player_count <= cards_per_row)
                    break;
                // A short last row keeps the grid of the full rows above.
                make_div(context, row)->set_width(256);
                continue;
            }
            auto* card = context.create_element<PlayerCard>(row, static_cast<int>(player), false);
            card->select_profile_callback = [this](int chosen, int profile) {
                on_select_player_profile(chosen, profile);
            };
            card->edit_profile_callback = [this](int chosen) { on_edit_player_profile(chosen); };
            if (player == 0)
                card->set_as_primary_focus(true);
            player_cards.push_back(card);
        }
    }
    // The rows above keep their negative bottom margin of 64; the last one gets 0, so the column's
    // content does not end short.
    if (row != nullptr)
        row->set_margin_bottom(0);

    if (!focus_selected_card)
        return;
    // Cleared before the range check, so one return from the mappings leads to at most one attempt
    // to move the focus.
    focus_selected_card = false;
    if (selected_player >= 0 && static_cast<size_t>(selected_player) < player_cards.size()) {
        PlayerCard* card = player_cards[static_cast<size_t>(selected_player)];
        // The request is only marked here; queue_update makes the card receive an Update event, in
        // which it can act on it.
        card->focus_edit_requested = true;
        card->queue_update();
    }
}

} // namespace dideveui
