// One mod in the mod menu's list. Its look follows four element states:
// "checked" (selected, or the copy that follows a drag), "hover", "focus"
// and "held" (picked up to be moved by keys); the state styles are attached
// in an order where a later one wins on the border colour, so a focused
// entry shows the focus colour unless it is held.
#include <dideveui/mod_entries.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>

namespace dideveui {

namespace {

using C = theme::color;

constexpr uint32_t focus_pulse_period_ms = 750;
constexpr float thumbnail_size = 120;

} // namespace

ModEntryView::ModEntryView(ResourceId id, Element* parent)
    : Element(id, parent, event_mask(EventType::Update), "div", false) {
    ContextId context = get_current_context();
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_width(100, Unit::Percent);
    set_height_auto();
    set_padding(4);
    set_border_left_width(2);
    set_border_color(C::WhiteA5);
    set_background_color(C::WhiteA5);
    set_cursor(Cursor::Pointer);
    set_color(C::Text);

    thumbnail = context.create_element<Image>(this, "");
    thumbnail->set_width(thumbnail_size);
    thumbnail->set_height(thumbnail_size);
    thumbnail->set_min_width(thumbnail_size);
    thumbnail->set_min_height(thumbnail_size);
    thumbnail->set_background_color(C::BGOverlay);

    body = context.create_element<Element>(this, 0u, "div", false);
    body->set_width_auto();
    body->set_margin_left(16);
    body->set_padding_top(8);
    body->set_padding_bottom(8);
    body->set_max_height(thumbnail_size);
    body->set_overflow_y(Overflow::Hidden);

    name_label = context.create_element<Label>(body, LabelStyle::Heading);
    description_label = context.create_element<Label>(body, LabelStyle::Body);
    description_label->set_margin_top(4);
    description_label->set_color(C::TextDim);

    checked_style = context.create_style();
    hover_style = context.create_style();
    checked_hover_style = context.create_style();
    focus_style = context.create_style();
    held_style = context.create_style();
    checked_style->set_border_color(C::BorderSolid);
    checked_style->set_color(C::White);
    checked_style->set_background_color(C::WhiteA20);
    hover_style->set_border_color(C::BorderHard);
    checked_hover_style->set_border_color(C::Text);
    focus_style->set_border_color(C::SecondaryA80);
    held_style->set_border_color(C::PrimaryL);
    held_style->set_background_color(C::WhiteA20);
    add_style(checked_style, "checked");
    add_style(hover_style, "hover");
    add_style(checked_hover_style, {"checked", "hover"});
    add_style(focus_style, "focus");
    add_style(held_style, "held");
}

void ModEntryView::set_mod_details(const dideve::mods::ModDetails& details) {
    name_label->set_text(details.display_name);
    description_label->set_text(details.short_description);
}

void ModEntryView::set_mod_thumbnail(const std::string& image_name) { thumbnail->set_src(image_name); }

void ModEntryView::set_mod_enabled(bool enabled) { set_opacity(enabled ? 1.0f : 0.5f); }

void ModEntryView::set_selected(bool selected) { set_style_enabled("checked", selected); }

void ModEntryView::set_focused(bool focused) { set_style_enabled("focus", focused); }

void ModEntryView::set_held(bool held) { set_style_enabled("held", held); }

void ModEntryView::process_event(const Event& event) {
    if (event.type != EventType::Update || !is_style_enabled("focus"))
        return;
    focus_style->set_color(get_pulse_color(focus_pulse_period_ms));
    apply_styles();
    queue_update();
}

} // namespace dideveui
