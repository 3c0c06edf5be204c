/*
 * Draws the tip card and keeps the copy of its text for the upper screen. One card is built when
 * the first tip is shown and refilled for each later one, so whatever a tip changes has to be set
 * or undone by the next. show_card fills and places it at opacity 0, set_look then moves it
 * through its fades, and hide_card takes it down. The scheduler decides when, through the shared
 * State.
 */
#include "ascii_upper.hpp"
#include "box_hit.hpp"
#include "hint_parts.hpp"
#include "hint_state.hpp"

#include <ui/kit.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>
#include <input/services.hpp>
#include <input/touch_controls.hpp>

namespace quarn::hints {
namespace {

using dideveui::Element;
using dideveui::theme::Typography;

struct Card {
    bool built = false;
    dideveui::ContextId context;
    Element* card = nullptr;
    Element* content_box = nullptr;
    Element* title = nullptr;
    Element* body = nullptr;
    // Both are empty until the first apply_look, so that call always reaches the element.
    std::optional<float> opacity;
    std::optional<float> shift;
};

Card card;

Element* div(Element* parent) { return card.context.create_element<Element>(parent, 0u, "div", false); }

Element* label(Element* parent, const std::string& text, Typography preset) {
    return card.context.create_element<dideveui::Label>(parent, text, preset);
}

// Opens and closes the context itself, so show_card has to call it before its own open.
void build() {
    card.context = dideveui::create_context();
    card.context.open();
    card.context.set_captures_input(false);
    card.context.set_captures_mouse(false);
    Element* ground = div(card.context.get_root_element());
    ground->set_position(dideveui::Position::Absolute);
    ground->set_inset(0);
    ground->set_background_color(dideveui::theme::color::Transparent);
    // Neither this full-size layer nor the card takes pointer events. A tap on the card is
    // therefore recognised by its position, through card_hit.
    ground->set_pointer_events(dideveui::PointerEvents::None);
    card.card = div(ground);
    card.card->set_position(dideveui::Position::Absolute);
    card.card->set_max_width(600);
    card.card->set_pointer_events(dideveui::PointerEvents::None);
    ui::PanelOptions options;
    options.grid = true;
    options.chrome_diagonal = true;
    options.chrome_size = 14;
    options.keep_position = true;
    Element* box = ui::panel(card.context, card.card, options);
    card.content_box = box;
    box->set_display(dideveui::Display::Flex);
    box->set_flex_direction(dideveui::FlexDirection::Column);
    box->set_gap(9);
    box->set_padding_top(21);
    box->set_padding_left(30);
    box->set_padding_right(30);
    box->set_padding_bottom(18);
    label(box, "TIP", Typography::Caption)->set_color(dideveui::Color{143, 239, 245, 255});
    card.title = label(box, "", Typography::Title);
    card.title->set_color(dideveui::theme::color::SecondaryL);
    Element* rule = div(box);
    rule->set_height(6);
    rule->set_position(dideveui::Position::Relative);
    ui::stretch(card.context, rule, "rule_flame");
    card.body = div(box);
    card.body->set_display(dideveui::Display::Flex);
    card.body->set_flex_direction(dideveui::FlexDirection::Row);
    card.body->set_flex_wrap(dideveui::FlexWrap::Wrap);
    card.body->set_align_items(dideveui::AlignItems::Center);
    card.body->set_column_gap(9);
    card.body->set_row_gap(3);
    card.body->set_margin_top(6);
    Element* footer = label(box, "HINTS: SETTINGS → GENERAL", Typography::Caption);
    footer->set_color(dideveui::Color{184, 196, 218, 170});
    footer->set_margin_top(9);
    card.context.close();
    card.built = true;
}

// Bottom left, bottom right or top right; with the touch controls on screen
// every tip goes to the top, right of the stick.
void place(const Hint& hint) {
    // The card is reused, so the opposite edge is released each time; an edge left from the
    // previous tip would still constrain it. Without touch controls, place 2 gives right 36 and
    // top 36; with them the same tip gets left 225 and top 36.
    const bool touch = touch_controls_showing();
    if (touch || hint.place == 0) {
        card.card->unset_right();
        card.card->set_left(touch ? 225 : 36);
    } else {
        card.card->unset_left();
        card.card->set_right(36);
    }
    if (hint.place == 2 || touch) {
        card.card->unset_bottom();
        card.card->set_top(36);
    } else {
        card.card->unset_top();
        card.card->set_bottom(129);
    }
}

void fill_body(const std::vector<Piece>& all) {
    card.body->clear_children();
    for (size_t i = 0; i < all.size(); i++) {
        Element* word = label(card.body, all[i].text, Typography::Body);
        // Pulls punctuation back over the column gap: after a plain glyph the space is 3 + 9 - 7.5
        // = 4.5.
        if (hugs(all, i))
            word->set_margin_left(-7.5f);
        if (all[i].glyph) {
            word->set_font_family("promptfont");
            word->set_font_style(dideveui::FontStyle::Normal);
            word->set_font_weight(400);
            word->set_font_size(45);
            word->set_margin_left(3);
            word->set_margin_right(all[i].dpad ? 15 : 3);
        } else {
            word->set_font_size(28.5f);
            word->set_color(dideveui::Color{242, 242, 242, 255});
        }
    }
}

void apply_look(float opacity, float shift) {
    // Stored from the requested opacity, not the drawn one, and before the early return: the upper
    // screen needs its tip while the card here is drawn at 0.
    ds_hint_shown.store(opacity > 0.05f);
    // On a two-screen device the tip shows on the upper screen only.
    const float drawn = input_services().ds_active() ? 0 : opacity;
    // Updates arrive repeatedly with the same values while a tip rests; the element is then left
    // alone.
    if (card.opacity == drawn && card.shift == shift)
        return;
    card.opacity = drawn;
    card.shift = shift;
    card.card->set_opacity(drawn);
    card.card->set_translate_2D(shift, 0);
}

} // namespace

float slide_sign(const Hint& hint) { return hint.place == 0 ? -1.0f : 1.0f; }

void show_card(const Hint& hint, bool preview) {
    if (!card.built)
        build();
    card.context.open();
    place(hint);
    card.title->set_text(ascii_upper(hint.title));
    const std::vector<Piece> all = pieces(body_for(hint));
    {
        // Title and body change under one lock, so hints_for_upper_screen cannot pair one tip's
        // title with another's body.
        std::lock_guard lock(ds_hint_mutex);
        ds_hint_title = ascii_upper(hint.title);
        ds_hint_body = markup(all);
    }
    fill_body(all);
    State& s = state();
    // Only the address is kept, so the hint must outlive its time on the card; the scheduler
    // passes entries of table().
    s.showing = &hint;
    s.preview = preview;
    s.leaving = false;
    s.shown_at = Clock::now();
    ds_hint_shown.store(false);
    // The card starts invisible and 12 dp to its side, at -12 for place 0; keep_card slides it to
    // 0.
    apply_look(0, 12 * slide_sign(hint));
    card.context.close();
    // A preview can replace a tip that is still up, so the context is hidden before it is shown
    // again.
    if (s.up)
        dideveui::hide_context(card.context);
    dideveui::show_context(card.context, "");
    s.up = true;
}

// For callers outside an open context; show_card has it open already and uses apply_look directly.
void set_look(float opacity, float shift) {
    card.context.open();
    apply_look(opacity, shift);
    card.context.close();
}

// The leaving flag stays as it was: the scheduler tests up first, and the next show_card clears
// it.
void hide_card() {
    dideveui::hide_context(card.context);
    State& s = state();
    s.up = false;
    s.showing = nullptr;
    ds_hint_shown.store(false);
}

// The built test guards the null content box before the first tip. A hidden card still has a box,
// so callers check State::up themselves.
bool card_hit(float x, float y) { return card.built && box_hit(card.content_box, x, y); }

} // namespace quarn::hints
