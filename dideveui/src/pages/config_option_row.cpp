/*
 * Provides the part that option rows share: layout, name label, hidden state, access to the
 * configuration and the highlight. The row keeps a pointer to the configuration and looks its
 * option up by index or id on each call, so the configuration must outlive the row. Focus, whether
 * on the row or passed on by a control through control_focused, lights the row and reports the
 * option through hovered.
 */
#include <dideveui/config_option_rows.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>

namespace dideveui {

namespace {

using C = theme::color;

} // namespace

ConfigOptionElement::ConfigOptionElement(ResourceId id, Element* parent, const std::string& option_id,
                                         size_t option_index, const dideve::config::Config* config,
                                         OptionValueCallback value_changed, OptionHoverCallback hovered)
    : Element(id, parent, event_mask(EventType::Focus) | event_mask(EventType::Hover), "div", false),
      option_id(option_id), option_index(option_index), config(config), value_changed(std::move(value_changed)),
      hovered(std::move(hovered)) {
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Row);
    set_align_items(AlignItems::Center);
    // The name keeps to one line; a control too wide for the rest of the
    // row goes on to a line of its own, at the row's right end.
    set_justify_content(JustifyContent::FlexEnd);
    set_flex_wrap(FlexWrap::Wrap);
    set_gap(18);
    set_row_gap(9);
    set_padding_left(24);
    set_padding_right(18);
    set_min_height(78);
    set_border_bottom_width(1.5f);
    set_border_bottom_color(C::BorderSoft);
    set_background_color(C::Transparent);
    set_height_auto();
    set_width(100, Unit::Percent);
    set_as_navigation_container(NavigationType::Free);

    ContextId context = get_current_context();
    const std::string& name = option().name;
    // The label is created even for an empty name, because set_row_lit uses it without a check.
    // Its automatic right margin takes up the free space and pushes the control to the right.
    name_label = context.create_element<Label>(this, upper_text(name), theme::Typography::Heading);
    name_label->set_margin_right_auto();
    if (!name.empty()) {
        name_label->set_flex_shrink(0);
        name_label->set_white_space(WhiteSpace::NoWrap);
        name_label->set_color(C::Text);
    } else {
        set_padding_top(0);
    }
    update_hidden();
}

ConfigOptionElement::~ConfigOptionElement() = default;

const dideve::config::ConfigOption& ConfigOptionElement::option() const { return config->get_option(option_index); }

// A hidden row is disabled as well as taken out of the layout.
void ConfigOptionElement::update_hidden() {
    bool hidden = get_hidden();
    set_display(hidden ? Display::None : Display::Flex);
    set_enabled(!hidden);
}

// Where changes need confirming, the row shows the temporary value, so an edit not yet confirmed
// stays visible after a refresh.
dideve::config::ConfigValueVariant ConfigOptionElement::get_value() const {
    return config->requires_confirmation ? config->get_temp_option_value(option_id)
                                         : config->get_option_value(option_id);
}

bool ConfigOptionElement::get_disabled() const { return config->disabled_options.contains(option_index); }

bool ConfigOptionElement::get_hidden() const { return config->is_config_option_hidden(option_index); }

void ConfigOptionElement::set_row_lit(bool lit) {
    set_background_color(lit ? C::Primary : C::Transparent);
    name_label->set_color(lit ? C::SecondaryL : C::Text);
}

// Losing focus only removes the highlight; hovered is not called, so the last reported option
// stands until another one is reported.
void ConfigOptionElement::control_focused(bool focused) {
    set_row_lit(focused);
    if (focused)
        hovered(option_id);
}

// Focus is handled in both directions, but hover only on entry. Hovering reports the option
// without lighting the row.
void ConfigOptionElement::process_event(const Event& event) {
    if (event.type == EventType::Focus) {
        bool focused = std::get<EventFocus>(event.variant).active;
        control_focused(focused);
    } else if (event.type == EventType::Hover && std::get<EventHover>(event.variant).active) {
        hovered(option_id);
    }
}

} // namespace dideveui
