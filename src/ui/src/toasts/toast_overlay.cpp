/*
 * Builds and holds the overlay that the status toast and the offer card share. build creates the
 * context, the column and both hidden cards once, then registers an SDL event watch; the toast
 * code fills the cards and fades them through Look::apply. The watch only records a left click
 * under click_mutex, and the UI tick tests it against the offer later. show_overlay and
 * place_column remember what they last set, so calling them on every tick costs little.
 */
#include "toast_overlay.hpp"

#include <ui/kit.hpp>
#include <ui/toasts.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace quarn::toast {
namespace {

using dideveui::Element;
using dideveui::theme::Typography;

constexpr dideveui::Color eyebrow_color{143, 239, 245, 255};
// In dp. Also the least distance place_column gives the column.
constexpr float column_top = 105;
// Between the Settings' tab bar and the cards.
constexpr float below_tabs = 18;
constexpr dideveui::Color text_color{242, 242, 242, 255};

Element* div(dideveui::ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

// Created without text; the code that shows a card sets it.
Element* label(dideveui::ContextId context, Element* parent, Typography preset) {
    return context.create_element<dideveui::Label>(parent, "", preset);
}

// A flame rule under the card's text.
Element* flame_rule(dideveui::ContextId context, Element* parent) {
    Element* rule = div(context, parent);
    rule->set_height(6);
    rule->set_margin_top(6);
    rule->set_position(dideveui::Position::Relative);
    ui::stretch(context, rule, "rule_flame");
    return rule;
}

// A hidden framed card and its content column.
Element* card(dideveui::ContextId context, Element* column, Element*& outer) {
    // The caller gets two elements: `outer` is the one faded, shifted and hidden, the returned
    // content is the box that presses are tested against.
    outer = div(context, column);
    outer->set_position(dideveui::Position::Relative);
    outer->set_max_width(630);
    // The card lets the pointer through, so presses reach the offer by the event watch and
    // toast_tap, not by the element.
    outer->set_pointer_events(dideveui::PointerEvents::None);
    outer->set_display(dideveui::Display::None);
    ui::PanelOptions options;
    options.grid = true;
    options.chrome_diagonal = true;
    options.chrome_size = 14;
    options.keep_position = true;
    Element* content = ui::panel(context, outer, options);
    content->set_display(dideveui::Display::Flex);
    content->set_flex_direction(dideveui::FlexDirection::Column);
    content->set_gap(6);
    content->set_padding_top(21);
    content->set_padding_left(30);
    content->set_padding_right(30);
    content->set_padding_bottom(18);
    // The outer width of 630 less the 30 of padding on each side.
    content->set_max_width(570);
    return content;
}

// Both cards open with a small cyan eyebrow over a yellow title.
void headings(dideveui::ContextId context, Element* box, Element*& eyebrow, Element*& title) {
    eyebrow = label(context, box, Typography::Caption);
    eyebrow->set_color(eyebrow_color);
    title = label(context, box, Typography::Title);
    title->set_color(dideveui::theme::color::SecondaryL);
}

void build_offer(Overlay& o, Element* column) {
    dideveui::ContextId context = o.context;
    o.offer_box = card(context, column, o.offer_card);
    headings(context, o.offer_box, o.offer_eyebrow, o.offer_title);
    o.offer_detail = label(context, o.offer_box, Typography::Subheading);
    o.offer_detail->set_color(text_color);
    o.offer_note = label(context, o.offer_box, Typography::Caption);
    o.offer_note->set_color(dideveui::Color{242, 242, 242, 200});
    Element* row = div(context, o.offer_box);
    row->set_display(dideveui::Display::Flex);
    row->set_flex_direction(dideveui::FlexDirection::Row);
    row->set_align_items(dideveui::AlignItems::Center);
    row->set_gap(12);
    row->set_margin_top(9);
    o.offer_glyph = label(context, row, Typography::Body);
    // The button symbols are characters of this font; the other labels keep the font of their
    // preset.
    o.offer_glyph->set_font_family("promptfont");
    o.offer_glyph->set_font_style(dideveui::FontStyle::Normal);
    o.offer_glyph->set_font_weight(400);
    o.offer_glyph->set_font_size(45);
    o.offer_glyph->set_color(dideveui::Color{255, 255, 255, 255});
    o.offer_action = label(context, row, Typography::Heading);
    o.offer_action->set_color(dideveui::theme::color::SecondaryL);
    o.offer_rule = flame_rule(context, o.offer_box);
    // Must match the starting 100 of offer_rule_pct, since update_offer writes the width only when
    // the percentage differs from that field.
    o.offer_rule->set_width(100, dideveui::Unit::Percent);
}

void build_status(Overlay& o, Element* column) {
    dideveui::ContextId context = o.context;
    o.content_box = card(context, column, o.card);
    headings(context, o.content_box, o.eyebrow, o.title);
    // Not kept in the Overlay, as this rule is decoration and does not count down.
    flame_rule(context, o.content_box);
}

// Clicks arrive on SDL's event thread; the UI tick takes them. Presses made
// up from touches are left to the touch watch.
int watch_clicks(void*, SDL_Event* event) {
    if (event->type != SDL_MOUSEBUTTONDOWN || event->button.button != SDL_BUTTON_LEFT ||
        event->button.which == SDL_TOUCH_MOUSEID)
        return 1;
    Overlay& o = overlay();
    // The lock keeps the window and both coordinates of one press together. A second press before
    // the next tick replaces the first.
    std::lock_guard lock(o.click_mutex);
    o.click_pending = true;
    // The position is in window points, so the window is kept for take_offer_presses to scale it
    // to pixels; it also checks for a null window.
    o.click_window = SDL_GetWindowFromID(event->button.windowID);
    o.click_x = static_cast<float>(event->button.x);
    o.click_y = static_cast<float>(event->button.y);
    return 1;
}

} // namespace

// An empty optional equals no number, so the first call writes both values. The shift is
// horizontal: an entering card starts 12 to the right and moves to 0.
void Look::apply(dideveui::Element* card, float new_opacity, float new_shift) {
    if (opacity == new_opacity && shift == new_shift)
        return;
    opacity = new_opacity;
    shift = new_shift;
    card->set_opacity(new_opacity);
    card->set_translate_2D(new_shift, 0);
}

// The UI tick and the event watch both come here; the static's initialisation is thread-safe, so
// they get the same object.
Overlay& overlay() {
    // Never destroyed: the event watch may still run while the process ends.
    static Overlay* state = new Overlay;
    return *state;
}

// Does nothing after the first call, which also keeps the watch from being registered twice. The
// context is left closed and not yet shown: callers open it to write the cards and call
// show_overlay afterwards.
void build() {
    Overlay& o = overlay();
    if (o.built)
        return;
    o.context = dideveui::create_context();
    o.context.open();
    o.context.set_captures_input(false);
    o.context.set_captures_mouse(false);
    Element* ground = div(o.context, o.context.get_root_element());
    ground->set_position(dideveui::Position::Absolute);
    ground->set_inset(0);
    ground->set_background_color(dideveui::theme::color::Transparent);
    ground->set_pointer_events(dideveui::PointerEvents::None);
    Element* column = div(o.context, ground);
    o.column = column;
    // Kept equal to the top set on the element, which place_column relies on to skip unchanged
    // positions.
    o.column_top = column_top;
    column->set_position(dideveui::Position::Absolute);
    column->set_top(column_top);
    column->set_left(0);
    column->set_right(0);
    column->set_display(dideveui::Display::Flex);
    column->set_flex_direction(dideveui::FlexDirection::Column);
    column->set_gap(18);
    column->set_align_items(dideveui::AlignItems::Center);
    column->set_pointer_events(dideveui::PointerEvents::None);
    // Built first, so the offer stands above the status card when both are displayed.
    build_offer(o, column);
    build_status(o, column);
    o.context.close();
    SDL_AddEventWatch(watch_clicks, nullptr);
    o.built = true;
}

void show_overlay(bool up) {
    Overlay& o = overlay();
    // toast_update calls this on each tick, so the context is shown or hidden only on a change.
    if (o.context_up == up)
        return;
    o.context_up = up;
    if (up)
        dideveui::show_context(o.context, "");
    else
        dideveui::hide_context(o.context);
}

// Settings that are not built yet, or not shown, leave the column where it
// stands on any other screen.
void place_column(Overlay& o) {
    float top = column_top;
    try {
        if (dideveui::is_context_shown(dideveui::config::get_config_context_id())) {
            const Element* tabs = dideveui::config::get_config_modal()->get_header();
            const float bottom = tabs->get_absolute_top() + tabs->get_client_height();
            // The tabs are measured in pixels and the column in dp. A bottom edge at 180 pixels
            // with a ratio of 1.5 is 120 dp, which puts the column at 138; one at 90 pixels gives
            // 78, and the column stays at 105.
            top = std::max(top, bottom / tabs->get_dp_to_pixel_ratio() + below_tabs);
        }
    } catch (const std::runtime_error&) {
    }
    if (top == o.column_top)
        return;
    o.column_top = top;
    o.column->set_top(top);
}

// Lets a time point be kept in an atomic integer, as `started` is for the event thread; from_ticks
// turns it back without loss.
int64_t ticks(Clock::time_point at) { return at.time_since_epoch().count(); }
Clock::time_point from_ticks(int64_t ticks) { return Clock::time_point(Clock::duration(ticks)); }

} // namespace quarn::toast
