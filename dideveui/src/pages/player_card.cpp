/*
 * Builds the card for one player and keeps its icon and colours in step with that player's input
 * assignment. A full card adds a profile selector and an edit button, whose use goes to callbacks
 * together with the player index; a compact card is a small square that follows a running
 * assignment. update_assignment_player_card calls update_player_card_icon first, since the
 * spinning that follows depends on the icon state chosen there. The remembered icon_state and
 * was_assigning let repeated calls tell a change from a repeat.
 */
#include <dideveui/player_card.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_select.hpp>

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>
#include <divederirid/console_time.hpp>

#include <string>
#include <vector>

namespace dideveui {

namespace {

using C = theme::color;
namespace players = dideveinput::players;
namespace profiles = dideveinput::profiles;
namespace assignment = dideveinput::playerassignment;

// The selector's choices: the device's own profile, then its single-player
// profile, then the user's custom profiles of that device.
std::vector<SelectOption> profile_choices(int player, dideveinput::InputDevice device) {
    std::vector<int> indices;
    if (device == dideveinput::InputDevice::Keyboard) {
        indices.push_back(profiles::get_or_create_mp_keyboard_profile_index(player));
        indices.push_back(profiles::get_sp_keyboard_profile_index());
    } else {
        SDL_GameController* controller = players::get_player(static_cast<size_t>(player), false).controller;
        // An index of -1 means that no profile is bound to this controller, so it must not become
        // a choice.
        int bound = profiles::get_controller_profile_index_from_sdl_controller(controller);
        if (bound != -1)
            indices.push_back(bound);
        indices.push_back(profiles::get_sp_controller_profile_index());
    }
    for (int custom : profiles::get_indices_for_custom_profiles(device))
        indices.push_back(custom);
    std::vector<SelectOption> choices;
    // The value is the profile index as decimal text, which the selector's change callback turns
    // back with std::stoi: index 3 travels as "3".
    for (int index : indices)
        choices.push_back({profiles::get_input_profile_name(index), std::to_string(index)});
    return choices;
}

} // namespace

// Builds the elements once. The selector and the edit button are created after the compact return,
// so code shared by both forms has to test for them, as process_event does.
PlayerCard::PlayerCard(ResourceId id, Element* parent, int player, bool compact)
    : Element(id, parent, 0u, "div", false), player(player), compact(compact) {
    ContextId context = get_current_context();
    // Width of the card and side of its square frame. The icon takes half of it: 64 when compact,
    // 128 otherwise.
    const float side = compact ? 128 : 256;
    const std::string number = std::to_string(player + 1);
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Column);
    set_align_items(AlignItems::FlexStart);
    set_justify_content(JustifyContent::FlexStart);
    set_width(side);
    set_height_auto();
    set_gap(8);
    if (!compact) {
        set_as_navigation_container(NavigationType::GridLines);
        set_padding_top(64);
        set_padding_bottom(64);
        context.create_element<Label>(this, "Player " + number, LabelStyle::Body);
    }

    frame = context.create_element<Element>(this, 0u, "div", false);
    frame->set_display(Display::Flex);
    frame->set_position(Position::Relative);
    frame->set_flex_direction(FlexDirection::Column);
    frame->set_align_items(AlignItems::Center);
    frame->set_justify_content(JustifyContent::Center);
    frame->set_width(side);
    frame->set_height(side);
    frame->set_border_color(C::BorderSoft);
    frame->set_border_width(theme::border::width);
    frame->set_border_radius(theme::border::radius_sm);
    frame->set_background_color(C::Transparent);
    if (compact) {
        auto* tag = context.create_element<Label>(frame, "P" + number, LabelStyle::Caption);
        tag->set_position(Position::Absolute);
        tag->set_top(8);
        tag->set_left(8);
        tag->set_color(C::TextDim);
    }

    icon = context.create_element<Svg>(frame, "icons/RecordBorder.svg");
    icon->set_width(side / 2);
    icon->set_height(side / 2);
    icon->set_image_color(C::TextDim);
    // Hidden until the first icon update, which the full card runs below and a compact card gets
    // from a later call.
    icon->set_display(Display::None);
    if (compact)
        return;

    update_player_card_icon();
    auto* profile_label = context.create_element<Label>(this, "Profile", LabelStyle::Body);
    profile_label->set_margin_top(8);
    const auto slot = static_cast<size_t>(player);
    const dideveinput::InputDevice device = players::get_player_input_device(slot, false);
    const int current = profiles::get_input_profile_for_player(player, device);
    const bool assigned = players::get_player_is_assigned(slot, false);
    profile_select = context.create_element<Select>(this, profile_choices(player, device), std::to_string(current));
    profile_select->add_change_callback(
        [this](SelectOption& chosen, int32_t) { on_select_player_profile(std::stoi(chosen.value)); });
    profile_select->set_width(100, Unit::Percent);
    profile_select->set_enabled(assigned);

    edit_button = context.create_element<Button>(this, "Edit Profile", ButtonStyle::Secondary, ButtonSize::Size48);
    edit_button->add_pressed_callback([this] { on_edit_profile(); });
    edit_button->set_width(100, Unit::Percent);
    edit_button->set_enabled(assigned);
}

// Picks the assignment to read: the pending one for a compact card while assigning is active,
// otherwise the other. The icon and the background both use this answer, so they agree.
bool PlayerCard::reads_pending() const { return compact && assignment::is_active(); }

// An assigned player gets the icon of the device in use. An unassigned one gets Assigning or
// Waiting on a compact card and Hidden on a full one.
void PlayerCard::update_player_card_icon() {
    const auto slot = static_cast<size_t>(player);
    const bool pending = reads_pending();
    PlayerCardIcon state = PlayerCardIcon::Hidden;
    if (players::get_player_is_assigned(slot, pending)) {
        state = players::get_player_input_device(slot, pending) == dideveinput::InputDevice::Keyboard
                    ? PlayerCardIcon::Keyboard
                    : PlayerCardIcon::Controller;
    } else if (compact) {
        state = assignment::is_player_currently_assigning(slot) ? PlayerCardIcon::Assigning : PlayerCardIcon::Waiting;
    }
    if (state == icon_state)
        return;
    icon_state = state;
    switch (state) {
    case PlayerCardIcon::Hidden:
        // Returns here because the line after the switch would show the icon again.
        icon->set_display(Display::None);
        return;
    case PlayerCardIcon::Keyboard:
        icon->set_src("icons/Keyboard.svg");
        break;
    case PlayerCardIcon::Controller:
        icon->set_src("icons/Cont.svg");
        break;
    case PlayerCardIcon::Waiting:
        icon->set_src("icons/RecordBorder.svg");
        break;
    case PlayerCardIcon::Assigning:
        icon->set_src("icons/RecordSpinner.svg");
        break;
    }
    icon->set_display(Display::Block);
}

// The animations are computed from clock readings, not from a count of calls, so their speed does
// not depend on how often this runs.
void PlayerCard::update_assignment_player_card() {
    update_player_card_icon();
    const auto slot = static_cast<size_t>(player);

    double degrees = 0;
    // At 500 ms the angle is 0.5 * 360 * 0.5 = 90 degrees, and a full turn takes two seconds.
    if (icon_state == PlayerCardIcon::Assigning) {
        const long long milliseconds = divederirid::time_since_start().count() / 1000000;
        // Half a turn per second.
        degrees = static_cast<double>(milliseconds) * 0.001 * 360 * 0.5;
    }
    // Set in the other states too, so that an icon which stops spinning stands upright again.
    icon->set_rotation(static_cast<float>(degrees));

    const bool assigning = assignment::is_player_currently_assigning(slot);
    if (assigning) {
        // Once created, the pill stays until this slot stops assigning; the creating method
        // returns early if it exists, so no second one is added.
        if (assignment::was_keyboard_assigned())
            create_add_multiplayer_pill();
        // Scrolls when assigning begins, not on later calls, which would keep pulling the view
        // back to this card.
        if (!was_assigning)
            scroll_into_view(true);
    } else if (add_keyboard_pill != nullptr) {
        // The pointer is cleared with the removal, so that the next assigning round creates a new
        // pill.
        frame->remove_child(add_keyboard_pill->get_resource_id());
        add_keyboard_pill = nullptr;
    }
    was_assigning = assigning;

    // Tested before assigning, so a slot that is both looks assigned. The outcomes below each set
    // scale, background and icon colour, which leaves nothing of an earlier look.
    if (players::get_player_is_assigned(slot, reads_pending())) {
        frame->set_background_color(C::PrimaryA20);
        const long long milliseconds = assignment::get_player_time_since_last_button_press(slot).count() / 1000000;
        const double seconds = static_cast<double>(milliseconds) / 1000;
        if (seconds > 0 && seconds < 0.25) {
            // A press makes the icon jump and brighten, settling within a
            // quarter second.
            const double k = 1 - 4 * seconds;
            // At 0.05 s, k is 0.8, the scale 1.12 and the alpha 244. At 0.25 s, k reaches 0 and
            // meets the resting values 1 and 200, so the icon settles without a jump.
            const auto scale = static_cast<float>(1 + 0.15 * k);
            icon->set_scale_2D(scale, scale);
            icon->set_image_color(C::Text, 200 + static_cast<int>(55 * k));
        } else {
            icon->set_scale_2D(1, 1);
            icon->set_image_color(C::Text, 200);
        }
    } else if (assigning) {
        icon->set_scale_2D(1.1f, 1.1f);
        frame->set_background_color(C::PrimaryL, 51);
        icon->set_image_color(C::PrimaryL);
    } else {
        icon->set_scale_2D(1, 1);
        frame->set_background_color(C::Transparent);
        icon->set_image_color(C::TextDim);
    }
}

void PlayerCard::create_add_multiplayer_pill() {
    if (add_keyboard_pill != nullptr)
        return;
    add_keyboard_pill = get_current_context().create_element<PillButton>(frame, "", "icons/PlusKeyboard.svg",
                                                                         ButtonStyle::Neutral, PillButtonSize::Size32);
    add_keyboard_pill->add_pressed_callback([] { assignment::add_keyboard_player(); });
    add_keyboard_pill->set_position(Position::Absolute);
    add_keyboard_pill->set_right(4);
    add_keyboard_pill->set_bottom(4);
    add_keyboard_pill->set_debug_name("AddMultiplayerPill");
}

void PlayerCard::on_select_player_profile(int profile) {
    if (select_profile_callback)
        select_profile_callback(player, profile);
}

void PlayerCard::on_edit_profile() {
    if (edit_profile_callback)
        edit_profile_callback(player);
}

// A focus request waits for the next Update event. The flag is cleared first, so one request moves
// the focus once, and a card without an edit button drops it.
void PlayerCard::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Update:
        if (!focus_edit_requested)
            break;
        focus_edit_requested = false;
        if (edit_button != nullptr)
            edit_button->focus();
        break;
    default:
        break;
    }
}

} // namespace dideveui
