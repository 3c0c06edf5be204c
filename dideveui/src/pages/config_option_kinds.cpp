/*
 * Builds the rows for enum, number, string, action and bool options, each around one control. The
 * constructors pass the shared arguments to ConfigOptionElement, create the control and wire its
 * callbacks. An edit leaves through value_changed with the option's id and a ConfigValueVariant,
 * while focus goes to control_focused, which lights the row. In the other direction, update_value
 * and update_disabled read the configuration again and push its state into the control. The held
 * type has to fit the row, because std::get throws on a mismatch.
 */
#include <dideveui/config_option_rows.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_radio.hpp>
#include <dideveui/ui_slider.hpp>
#include <dideveui/ui_text_input.hpp>
#include <dideveui/ui_toggle.hpp>

#include <variant>

namespace dideveui {

namespace {

using C = theme::color;
using T = theme::Typography;
namespace cfg = dideve::config;

// With this many choices or more, an enum row wraps its choices.
constexpr size_t wrap_from_choices = 5;

} // namespace

// The choices go into the radio before the update calls at the end, because update_enum_disabled
// walks the radio's own option list and would find nothing to enable or disable in an empty one.
// The holder keeps radio and details together as one flex item, so they move to a new line as a
// unit.
ConfigOptionEnum::ConfigOptionEnum(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                                   const cfg::Config* config, OptionValueCallback value_changed,
                                   OptionHoverCallback hovered)
    : ConfigOptionElement(id, parent, option_id, option_index, config, std::move(value_changed), std::move(hovered)) {
    ContextId context = get_current_context();
    auto* holder = context.create_element<Element>(this, 0u, "div", false);
    holder->set_display(Display::Flex);
    holder->set_flex_direction(FlexDirection::Row);
    holder->set_align_items(AlignItems::Center);
    holder->set_justify_content(JustifyContent::FlexEnd);
    holder->set_flex_shrink(0);
    holder->set_gap(12);

    radio = context.create_element<Radio>(holder);
    radio->set_focus_callback([this](bool focused) { control_focused(focused); });
    // Reports the value of the choice, not its position. The bounds check drops the index one past
    // the end that update_value sets when nothing matches. The callback needs this-> because the
    // constructor parameter of the same name hides the member and has already been moved from.
    radio->add_index_changed_callback([this](uint32_t index) {
        const auto& options = choices().options;
        if (index < options.size())
            this->value_changed(this->option_id, cfg::ConfigValueVariant(options[index].value));
    });

    details = context.create_element<Label>(holder, "", T::Body);
    details->set_font_size(27);
    details->set_color(C::TextDim);
    details->set_text_align(TextAlign::Right);
    details->set_max_width(420);

    for (const cfg::ConfigOptionEnumOption& choice : choices().options)
        radio->add_option(choice.name);
    // Four choices stay beside the name; from five on, the holder asks for the full row width and
    // so takes a line of its own. The radio may then shrink and wrap inside it, with 9 between its
    // lines.
    if (choices().options.size() >= wrap_from_choices) {
        set_flex_wrap(FlexWrap::Wrap);
        set_row_gap(9);
        set_padding_top(15);
        set_padding_bottom(15);
        holder->set_flex_basis(100, Unit::Percent);
        // Choices wider than the row go on to further lines rather than
        // past the row's left edge, where no scroll reaches them.
        holder->set_min_width(0);
        radio->set_flex_shrink(1);
        radio->set_min_width(0);
        radio->set_flex_wrap(FlexWrap::Wrap);
        radio->set_justify_content(JustifyContent::FlexEnd);
        radio->set_row_gap(9);
    }
    update_value();
    update_enum_details();
    update_enum_disabled();
}

// Throws std::bad_variant_access if the option at this index is not an enum, so this row must be
// made for enum options only.
const cfg::ConfigOptionEnum& ConfigOptionEnum::choices() const {
    return std::get<cfg::ConfigOptionEnum>(option().variant);
}

// Turns the stored value into a position in the radio, as values need not be consecutive. With
// choices valued 0, 2 and 5, a stored 5 gives index 2. A stored 7 matches none and gives index 3,
// one past the last choice. If two choices share a value, the first wins.
void ConfigOptionEnum::update_value() {
    uint32_t value = std::get<uint32_t>(get_value());
    const auto& options = choices().options;
    uint32_t index = static_cast<uint32_t>(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].value == value) {
            index = static_cast<uint32_t>(i);
            break;
        }
    }
    radio->set_index(index);
}

void ConfigOptionEnum::update_disabled() { update_enum_disabled(); }

// The disabled state is worked out again here because whether the details text is empty helps
// decide if the radio is shown.
void ConfigOptionEnum::update_enum_details() {
    details->set_text(config->get_enum_option_details(option_index));
    update_enum_disabled();
}

// A choice is off when the whole option is disabled or when the configuration disables that
// choice. The radio disappears when every choice is off and there is a details text to show in its
// place; with no details, the greyed choices stay visible. all_disabled starts true, so an option
// without choices counts as fully disabled.
void ConfigOptionEnum::update_enum_disabled() {
    bool whole = get_disabled();
    const auto& options = choices().options;
    bool all_disabled = true;
    // Both sizes bound the loop, since the two lists are indexed in step and belong to different
    // objects.
    for (size_t i = 0; i < options.size() && i < radio->get_options().size(); ++i) {
        // The configuration keeps disabled choices by their value.
        bool disabled = whole || config->get_enum_option_disabled(option_index, options[i].value);
        radio->get_options()[i]->set_enabled(!disabled);
        all_disabled = all_disabled && disabled;
    }
    bool only_details = !config->get_enum_option_details(option_index).empty() && all_disabled;
    radio->set_display(only_details ? Display::None : Display::Flex);
}

ConfigOptionNumber::ConfigOptionNumber(ResourceId id, Element* parent, const std::string& option_id,
                                       size_t option_index, const cfg::Config* config,
                                       OptionValueCallback value_changed, OptionHoverCallback hovered)
    : ConfigOptionElement(id, parent, option_id, option_index, config, std::move(value_changed), std::move(hovered)) {
    const auto& number = std::get<cfg::ConfigOptionNumber>(option().variant);
    slider =
        get_current_context().create_element<Slider>(this, number.percent ? SliderType::Percent : SliderType::Double);
    slider->set_width(420);
    slider->set_flex_shrink(0);
    // Range, step and precision are in place before update_value puts the first value into the
    // slider.
    slider->set_min_value(number.min);
    slider->set_max_value(number.max);
    slider->set_step_value(number.step);
    slider->set_precision(number.precision);
    slider->add_value_changed_callback(
        [this](double value) { this->value_changed(this->option_id, cfg::ConfigValueVariant(value)); });
    slider->set_focus_callback([this](bool focused) { control_focused(focused); });
    update_value();
    update_disabled();
}

void ConfigOptionNumber::update_value() { slider->set_value(std::get<double>(get_value())); }

void ConfigOptionNumber::update_disabled() { set_enabled(!get_disabled()); }

ConfigOptionString::ConfigOptionString(ResourceId id, Element* parent, const std::string& option_id,
                                       size_t option_index, const cfg::Config* config,
                                       OptionValueCallback value_changed, OptionHoverCallback hovered)
    : ConfigOptionElement(id, parent, option_id, option_index, config, std::move(value_changed), std::move(hovered)) {
    text_input = get_current_context().create_element<TextInput>(this, true);
    text_input->set_keyboard(option().name, 64);
    text_input->set_width(60, Unit::Percent);
    text_input->set_max_width(60, Unit::Percent);
    // The stored text is filled in before the change callback exists, so building the row cannot
    // report that text as an edit.
    update_value();
    text_input->add_text_changed_callback(
        [this](const std::string& text) { this->value_changed(this->option_id, cfg::ConfigValueVariant(text)); });
    text_input->set_focus_callback([this](bool focused) { control_focused(focused); });
}

void ConfigOptionString::update_value() { text_input->set_text(std::get<std::string>(get_value())); }

void ConfigOptionString::update_disabled() { text_input->set_enabled(!get_disabled()); }

ConfigOptionAction::ConfigOptionAction(ResourceId id, Element* parent, const std::string& option_id,
                                       size_t option_index, const cfg::Config* config,
                                       OptionValueCallback value_changed, OptionHoverCallback hovered,
                                       const std::string& text)
    : ConfigOptionElement(id, parent, option_id, option_index, config, std::move(value_changed), std::move(hovered)) {
    button = get_current_context().create_element<Button>(this, text, ButtonStyle::Secondary, ButtonSize::Size60);
    button->set_flex_shrink(0);
    button->set_min_width(150);
    button->focus_callback = [this](bool focused) { control_focused(focused); };
    // An action holds no value to display; a press is reported as the value true under the
    // option's id.
    button->add_pressed_callback([this] { this->value_changed(this->option_id, cfg::ConfigValueVariant(true)); });
}

void ConfigOptionAction::update_disabled() { button->set_enabled(!get_disabled()); }

ConfigOptionBool::ConfigOptionBool(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                                   const cfg::Config* config, OptionValueCallback value_changed,
                                   OptionHoverCallback hovered)
    : ConfigOptionElement(id, parent, option_id, option_index, config, std::move(value_changed), std::move(hovered)) {
    ContextId context = get_current_context();
    state_label = context.create_element<Label>(this, "", T::Heading);
    state_label->set_font_size(30);
    state_label->set_width(60);
    state_label->set_margin_left_auto();
    state_label->set_text_align(TextAlign::Right);
    state_label->set_flex_shrink(0);

    toggle = context.create_element<Toggle>(this, ToggleSize::Medium);
    toggle->set_flex_shrink(0);
    // The focused member is stored first because show_state reads it to choose the colour. The
    // parameter has another name so that it does not hide the member.
    toggle->focus_callback = [this](bool now_focused) {
        focused = now_focused;
        control_focused(now_focused);
        show_state(toggle->is_checked());
    };
    update_value();
    // Added after the first update_value, so the initial state is not reported as an edit. On a
    // later change the label is brought up to date before the change is reported.
    toggle->add_checked_callback([this](bool checked) {
        show_state(checked);
        this->value_changed(this->option_id, cfg::ConfigValueVariant(checked));
    });
}

void ConfigOptionBool::update_value() {
    bool checked = std::get<bool>(get_value());
    toggle->set_checked(checked);
    show_state(checked);
}

void ConfigOptionBool::update_disabled() { toggle->set_enabled(!get_disabled()); }

// Focus outranks the state when the colour is chosen: a focused row uses SecondaryL for both ON
// and OFF, to go with the lit background.
void ConfigOptionBool::show_state(bool checked) {
    state_label->set_text(checked ? "ON" : "OFF");
    state_label->set_color(focused ? C::SecondaryL : checked ? C::Success : C::TextDim);
}

} // namespace dideveui
