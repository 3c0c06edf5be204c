/*
 * Shows one modal, in a context of its own, in which players are assigned, and keeps it current
 * through an update event that queues its successor. init() creates the context and the element
 * once, and open() and close() reach that element through the shared instance pointer. Opening
 * rebuilds the player cards, chooses the footer buttons and queues the first update. Later updates
 * refresh the cards, the buttons and the focus until one arrives after the modal has closed. The
 * assignment itself is kept by dideveinput; this code reads its state and starts, stops or commits
 * it.
 */
#include "scoped_context.hpp"

#include <dideveui/assign_players_modal.hpp>
#include <dideveui/player_card.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <dideveinput/players.hpp>

#include <string>

namespace dideveui {

ContextId assign_players_modal_context;
// Set by the constructor. While it is null, open() and close() return without doing anything.
AssignPlayersModal* assign_players_modal_instance = nullptr;

namespace {

using C = theme::color;
namespace players = dideveinput::players;
namespace assignment = dideveinput::playerassignment;

// Updates aren't in the mask; they are asked for one at a time with queue_update().
constexpr uint32_t modal_events = event_mask(EventType::MenuAction);
// From this many players on, the cards scroll inside a bordered area.
constexpr size_t scrolling_players = 13;

Element* make_div(ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

Container* button_group(ContextId context, Element* parent, JustifyContent justify) {
    auto* group = context.create_element<Container>(parent, FlexDirection::Row, justify);
    group->set_align_items(AlignItems::Center);
    group->set_width_auto();
    group->set_height_auto();
    group->set_flex_basis_auto();
    group->set_gap(12);
    return group;
}

} // namespace

// Needs an open context, since the children are created in the current one. The modal ends up
// hidden and with its footer buttons disabled; open() and the updates change that.
AssignPlayersModal::AssignPlayersModal(ResourceId id, Element* parent)
    : Element(id, parent, modal_events, "div", false) {
    ContextId context = get_current_context();
    assign_players_modal_instance = this;
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Column);
    set_background_color(C::Transparent);
    set_display(Display::None);
    set_as_navigation_container(NavigationType::Free);
    set_debug_name("AssignPlayersModal");

    Element* dimmer = make_div(context, this);
    dimmer->set_background_color(C::BGOverlay);
    dimmer->set_position(Position::Absolute);
    dimmer->set_inset(0);

    Element* centring = make_div(context, this);
    centring->set_display(Display::Flex);
    centring->set_position(Position::Absolute);
    centring->set_inset(0);
    centring->set_align_items(AlignItems::Center);
    centring->set_justify_content(JustifyContent::Center);

    Element* panel = make_div(context, centring);
    panel->set_display(Display::Flex);
    panel->set_position(Position::Relative);
    panel->set_flex(1, 1, 100, Unit::Percent);
    panel->set_flex_direction(FlexDirection::Column);
    panel->set_width(100, Unit::Percent);
    panel->set_gap(20);
    panel->set_max_width(700);
    panel->set_height_auto();
    panel->set_margin_auto();
    panel->set_border_width(theme::border::width);
    panel->set_border_radius(theme::border::radius_lg);
    panel->set_border_color(C::Border);
    panel->set_background_color(C::ModalOverlay);

    // An invisible button of no size that holds the focus while no real button can take it, as
    // during an assignment that hasn't met its requirements. lock_focus() and retry() move the
    // focus here.
    focus_holder = context.create_element<Element>(panel, 0u, "button", false);
    focus_holder->set_position(Position::Absolute);
    focus_holder->set_width(0);
    focus_holder->set_height(0);
    focus_holder->set_opacity(0);
    focus_holder->enable_focus();

    Element* header = make_div(context, panel);
    header->set_display(Display::Block);
    header->set_width(100, Unit::Percent);
    header->set_height_auto();
    header->set_padding_top(16);
    header->set_padding_left(20);
    header->set_padding_right(20);
    context.create_element<Label>(header, "Assign Players", theme::Typography::Title);

    cards_area = make_div(context, panel);
    cards_area->set_width(100, Unit::Percent);
    cards_area->set_padding_left(20);
    cards_area->set_padding_right(20);
    cards_area->set_padding_top(0);
    cards_area->set_padding_bottom(0);

    Element* footer = make_div(context, panel);
    footer->set_display(Display::Flex);
    footer->set_position(Position::Relative);
    footer->set_flex_direction(FlexDirection::Row);
    footer->set_as_navigation_container(NavigationType::Horizontal);
    footer->set_align_items(AlignItems::Center);
    footer->set_justify_content(JustifyContent::SpaceBetween);
    footer->set_width(100, Unit::Percent);
    footer->set_height_auto();
    footer->set_padding_top(0);
    footer->set_padding_bottom(20);
    footer->set_padding_left(20);
    footer->set_padding_right(20);

    Container* left = button_group(context, footer, JustifyContent::FlexStart);
    keep_button = context.create_element<Button>(left, "Keep players", ButtonStyle::Neutral);
    keep_button->set_debug_name("KeepPlayersButton");
    // Stays disabled until init_pending_state() finds enough players assigned.
    keep_button->set_enabled(false);
    keep_button->add_pressed_callback([] { assignment::stop_and_close_modal(); });

    Container* right = button_group(context, footer, JustifyContent::FlexEnd);
    retry_button = context.create_element<Button>(right, "Retry", ButtonStyle::Warning);
    retry_button->set_debug_name("RetryPlayerAssignmentButton");
    retry_button->set_enabled(false);
    // Needs the modal itself, unlike the Keep and Confirm callbacks, which act on the shared
    // assignment state and capture nothing.
    retry_button->add_pressed_callback([this] { retry(); });
    confirm_button = context.create_element<Button>(right, "Confirm", ButtonStyle::Primary);
    confirm_button->set_debug_name("ConfirmPlayerAssignmentButton");
    confirm_button->set_enabled(false);
    confirm_button->add_pressed_callback([] { assignment::commit_player_assignment(); });
}

void AssignPlayersModal::init() {
    assign_players_modal_context = create_context();
    // The element's constructor asks for the current context, so the new one has to be open while
    // the element is created.
    ScopedContext in_context(assign_players_modal_context);
    assign_players_modal_context.create_element<AssignPlayersModal>(assign_players_modal_context.get_root_element());
}

void AssignPlayersModal::open() {
    AssignPlayersModal* modal = assign_players_modal_instance;
    if (modal == nullptr)
        return;
    // The caller may be working in a context of its own. It is closed here and opened again at the
    // end, so that the caller can carry on where it was.
    ContextId previous = try_close_current_context();
    if (!is_context_shown(assign_players_modal_context))
        show_context(assign_players_modal_context, "");
    assign_players_modal_context.open();
    modal->open_ = true;
    modal->set_display(Display::Block);
    // Cards and buttons are brought up to date before the first update is queued. From then on
    // process_event() queues the next update itself.
    modal->create_player_elements();
    modal->init_pending_state();
    modal->queue_update();
    assign_players_modal_context.close();
    if (previous != ContextId{})
        previous.open();
}

void AssignPlayersModal::close() {
    AssignPlayersModal* modal = assign_players_modal_instance;
    if (modal == nullptr)
        return;
    // The display is changed with the context open, and the inner block closes it again before the
    // context is hidden.
    if (is_context_shown(assign_players_modal_context)) {
        {
            ScopedContext in_context(assign_players_modal_context);
            modal->set_display(Display::None);
        }
        hide_context(assign_players_modal_context);
    }
    // Also ends the update loop: the next event finds the flag false and returns without queueing
    // another.
    modal->open_ = false;
}

// Sets the footer for one of two states. During an assignment, Confirm is shown and Retry waits,
// disabled, for an update that finds the requirements met. Otherwise Keep is shown and the second
// button reads "Reassign".
void AssignPlayersModal::init_pending_state() {
    if (assignment::is_active()) {
        keep_button->set_display(Display::None);
        keep_button->set_enabled(false);
        retry_button->set_enabled(false);
        retry_button->set_text("Retry");
        confirm_button->set_display(Display::Flex);
        return;
    }
    // Keep gets the focus if enough players are assigned. If not, it is disabled and the focus
    // goes to Reassign instead.
    const bool enough = players::has_enough_players_assigned();
    keep_button->set_display(Display::Flex);
    keep_button->set_enabled(enough);
    retry_button->set_enabled(true);
    retry_button->set_text("Reassign");
    confirm_button->set_display(Display::None);
    // A button enabled or shown just now takes the focus once the document
    // has restyled it, at the latest at the second update from now.
    pending_focus = enough ? keep_button : retry_button;
    pending_focus->focus();
}

// The order matters. Clearing pending_focus stops the next update from pulling the focus back to a
// button, and the holder takes the focus before the pressed button is disabled. start() comes
// before init_pending_state(), which reads is_active() to choose the buttons.
void AssignPlayersModal::retry() {
    pending_focus = nullptr;
    set_fake_focus_enabled(true);
    focus_holder->focus();
    assignment::start();
    init_pending_state();
}

// Rebuilds all cards for the current maximum number of players, in rows of four. Both branches set
// the same area properties, so a change of count across the scrolling limit leaves no old styling
// behind.
void AssignPlayersModal::create_player_elements() {
    ContextId context = get_current_context();
    cards_area->clear_children();
    // These pointers refer to the children just removed, so the list has to be emptied with them.
    cards.clear();
    const size_t count = players::get_max_number_of_players();
    if (count >= scrolling_players) {
        cards_area->set_overflow_y(Overflow::Auto);
        cards_area->set_max_height(528);
        cards_area->set_padding_top(20);
        cards_area->set_padding_bottom(20);
        cards_area->set_border_top_width(theme::border::width);
        cards_area->set_border_bottom_width(theme::border::width);
        cards_area->set_border_color(C::Border);
    } else {
        cards_area->set_max_height(1080);
        cards_area->set_overflow_y(Overflow::Auto);
        cards_area->set_padding_top(0);
        cards_area->set_padding_bottom(0);
        cards_area->set_border_top_width(0);
        cards_area->set_border_bottom_width(0);
        cards_area->set_border_color(C::Transparent);
        // With no players no row is made, and the code after the loop must not run without one.
        if (count < 1)
            return;
    }
    Element* row = nullptr;
    for (size_t i = 0; i < count; ++i) {
        // Cards 0 to 3 go in row 0, 4 to 7 in row 1. Thirteen players make four rows, the last
        // with a single card.
        if (i % 4 == 0) {
            row = make_div(context, cards_area);
            row->set_display(Display::Flex);
            row->set_flex_direction(FlexDirection::Row);
            row->set_justify_content(JustifyContent::SpaceBetween);
            row->set_align_items(AlignItems::Center);
            row->set_width(100, Unit::Percent);
            row->set_gap(12);
            row->set_as_navigation_container(NavigationType::Horizontal);
            row->set_debug_name("PlayerCardRowWrapper" + std::to_string(i / 4));
        }
        auto* card = context.create_element<PlayerCard>(row, static_cast<int>(i), true);
        if (count >= scrolling_players) {
            // The negative margin cancels the top padding: the card's box reaches 20 higher while
            // its content stays where it was.
            card->set_margin_top(-20);
            card->set_padding_top(20);
            card->set_padding_bottom(20);
        } else if (i + 4 < count) {
            // Cards with another card below them get the space between rows. With 6 players these
            // are cards 0 and 1; cards 2 to 5 have nothing beneath them.
            card->set_padding_bottom(20);
        }
        cards.push_back(card);
    }
    // A short last row keeps the grid of the full rows above it.
    if (count > 4 && count % 4 != 0) {
        // With 6 players, 6 % 4 = 2, so two empty boxes fill places 2 and 3. Without them, the
        // space-between layout would push the two cards to opposite edges.
        for (size_t i = count % 4; i < 4; ++i)
            make_div(context, row)->set_width(128);
    }
}

// Both flags change together, so the holder can't be reached by navigation once the lock is off.
void AssignPlayersModal::set_fake_focus_enabled(bool enabled) {
    focus_holder->set_enabled(enabled);
    focus_holder->set_focusable(enabled);
}

// Called on every update while the modal is open. Locking brings the focus back to the holder each
// time, so it can't wander off between updates.
void AssignPlayersModal::lock_focus(bool lock) {
    if (lock) {
        if (!focus_holder->is_enabled())
            set_fake_focus_enabled(true);
        focus_holder->focus();
        return;
    }
    // The holder is switched off only after the focus has moved elsewhere; disabling it earlier
    // would take away the element that has the focus.
    if (focus_holder->is_enabled() && get_current_context().get_focused_element() != focus_holder)
        set_fake_focus_enabled(false);
}

void AssignPlayersModal::process_event(const Event& event) {
    // Returning before queue_update() is what stops the updates after close(); open() starts them
    // again.
    if (!open_)
        return;
    switch (event.type) {
    case EventType::MenuAction:
        if (assignment::is_blocking_input())
            break;
        if (std::get<EventMenuAction>(event.variant).action != MenuAction::Back)
            break;
        // With the focus already on Keep, Back stops the assignment and closes the modal. From
        // elsewhere it first asks for the focus to go to Keep.
        if (get_current_context().get_focused_element() == keep_button)
            assignment::stop_and_close_modal();
        else
            keep_button->focus();
        break;
    case EventType::Update:
        // A request for focus may not take effect at once, so it is repeated on each update and
        // dropped when the focused element really is the wanted one.
        if (pending_focus != nullptr) {
            pending_focus->focus();
            if (get_current_context().get_focused_element() == pending_focus)
                pending_focus = nullptr;
        }
        // The maximum number of players can change while the modal is open; the cards are then
        // rebuilt before they are updated.
        if (cards.empty() || cards.size() != players::get_max_number_of_players())
            create_player_elements();
        for (PlayerCard* card : cards)
            card->update_assignment_player_card();
        if (assignment::is_active()) {
            // Until the requirements are met, Confirm and Retry are disabled and the focus is
            // parked on the holder. Once they are met, both are enabled and the focus is free to
            // leave.
            const bool met = assignment::met_assignment_requirements();
            lock_focus(!met);
            confirm_button->set_enabled(met);
            retry_button->set_enabled(met);
        } else {
            lock_focus(false);
        }
        queue_update();
        break;
    default:
        break;
    }
}

} // namespace dideveui
