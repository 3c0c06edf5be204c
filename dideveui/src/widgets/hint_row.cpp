/*
 * Turns menu actions into the glyphs and labels of a button hint row for the input in use.
 * hint_input_info picks a device and a binding profile, and glyph_field maps an action to an input
 * field through fixed keyboard keys or that profile's bindings. build_hint_row refills a container
 * from those fields and leaves out hints without a glyph. NoDevice means no hints at all: the
 * glyph text is empty and the row is left cleared.
 */
#include <dideveui/hint_input.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <optional>

namespace dideveui {

namespace {

using dideveinput::InputDevice;
using dideveinput::InputField;
using dideveinput::InputType;

// Optional hook: while it is empty, hint_input_info goes straight to the input devices.
std::function<bool()> touch_only_check;

// On the keyboard these actions have fixed keys whatever the profile says.
constexpr int backspace_scancode = 42;
constexpr int page_up_scancode = 75;
constexpr int page_down_scancode = 78;

// A rejected field makes glyph_field try the next slot. The fake-mapped test applies to keyboard
// keys alone, so controller inputs pass as soon as they are bound.
bool usable(const InputField& field) {
    if (field.input_type == static_cast<uint32_t>(InputType::Unbound))
        return false;
    return !(field.input_type == static_cast<uint32_t>(InputType::KeyboardKey) &&
             menu_action_mapping::is_sdl_input_fake_mapped(field.input_id));
}

std::optional<InputField> glyph_field(MenuAction action, InputDevice device, int profile) {
    // These keys are returned before the profile is looked at, so Back and the tab actions get a
    // keyboard glyph even when the profile index is out of range.
    if (device == InputDevice::Keyboard) {
        auto key = [](int scancode) { return InputField{static_cast<uint32_t>(InputType::KeyboardKey), scancode}; };
        if (action == MenuAction::Back)
            return key(backspace_scancode);
        if (action == MenuAction::TabLeft)
            return key(page_up_scancode);
        if (action == MenuAction::TabRight)
            return key(page_down_scancode);
    }
    dideveinput::GameInput input = menu_action_mapping::game_input_from_menu_action(action);
    // A profile index past the table (none are loaded yet) has no bindings.
    if (profile < 0 || profile >= dideveinput::profiles::get_input_profile_count() ||
        input == dideveinput::GameInput::COUNT)
        return std::nullopt;
    // The first usable slot wins: slot 1 is shown only when slot 0 is unbound or a fake-mapped
    // key.
    for (size_t slot = 0; slot < 2; ++slot) {
        const InputField& field = dideveinput::profiles::get_input_binding(profile, input, slot);
        if (usable(field))
            return field;
    }
    return std::nullopt;
}

// The shoulder buttons and the triggers are drawn larger.
bool is_large_glyph(const InputField& field) {
    if (field.input_type == static_cast<uint32_t>(InputType::ControllerButton))
        return field.input_id == 9 || field.input_id == 10;
    if (field.input_type == static_cast<uint32_t>(InputType::ControllerAxis))
        return field.input_id == 5 || field.input_id == 6;
    return false;
}

// Only a to z change. Bytes outside ASCII, such as those of accented letters in UTF-8, pass
// through whole, so "é" stays lower case.
std::string ascii_upper(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

} // namespace

void set_touch_only_check(std::function<bool()> check) { touch_only_check = std::move(check); }

std::string menu_action_glyph(MenuAction action, InputDevice device, int profile) {
    if (device == InputDevice::NoDevice)
        return {};
    std::optional<InputField> field = glyph_field(action, device, profile);
    return field ? field->to_string() : std::string();
}

// The touch-only check outranks everything. In single-player mode get_cont_active then decides
// between controller and keyboard; otherwise player 0's device is used. NoDevice is paired with
// profile -1, so results can be compared as whole pairs to notice a change of input.
std::pair<InputDevice, int> hint_input_info() {
    namespace profiles = dideveinput::profiles;
    if (touch_only_check && touch_only_check())
        return {InputDevice::NoDevice, -1};
    if (dideveinput::players::is_single_player_mode()) {
        if (get_cont_active())
            return {InputDevice::Controller, profiles::get_sp_controller_profile_index()};
        return {InputDevice::Keyboard, profiles::get_sp_keyboard_profile_index()};
    }
    InputDevice device = dideveinput::players::get_player_input_device(0, false);
    if (device == InputDevice::NoDevice)
        return {device, -1};
    return {device, profiles::get_input_profile_for_player(0, device)};
}

void build_hint_row(ContextId context, Element* container, const std::vector<HintItem>& items, InputDevice device,
                    int profile) {
    // Clearing comes before the device test, so a switch to NoDevice also removes the hints drawn
    // earlier.
    container->clear_children();
    if (device == InputDevice::NoDevice)
        return;
    for (const HintItem& item : items) {
        std::vector<InputField> glyphs;
        for (MenuAction action : item.actions) {
            // Actions without a binding drop out one at a time. A hint for two actions still
            // appears with one glyph if only one is bound, and is skipped when none is.
            if (auto field = glyph_field(action, device, profile))
                glyphs.push_back(*field);
        }
        if (glyphs.empty())
            continue;
        auto* group = context.create_element<Element>(container, 0u, "span", false);
        group->set_display(Display::Flex);
        group->set_flex_direction(FlexDirection::Row);
        group->set_align_items(AlignItems::Center);
        group->set_gap(12);
        group->set_color(theme::color::Text);
        auto* glyph_box = context.create_element<Element>(group, 0u, "span", false);
        glyph_box->set_display(Display::Flex);
        glyph_box->set_align_items(AlignItems::Center);
        glyph_box->set_gap(6);
        for (const InputField& field : glyphs) {
            // The field's text becomes a button picture only in the promptfont font, so the font
            // settings that the Label took from its typography are overridden after creation.
            auto* glyph = context.create_element<Label>(glyph_box, field.to_string(), theme::Typography::Subheading);
            glyph->set_font_family("promptfont");
            glyph->set_font_style(FontStyle::Normal);
            glyph->set_font_weight(400);
            glyph->set_letter_spacing(0);
            glyph->set_font_size(is_large_glyph(field) ? 66 : 54);
        }
        auto* label = context.create_element<Label>(group, ascii_upper(item.label), theme::Typography::Subheading);
        label->set_font_size(30);
        label->set_white_space(WhiteSpace::NoWrap);
    }
}

} // namespace dideveui
