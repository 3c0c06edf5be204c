/*
 * Draws a row of labelled boxes and a fading ring at the latest touch over the game, and tells
 * which box a touch position hits. Positions are fractions of the layout's width and height. The
 * touch side leaves its mark in atomics, which the UI tick's update reads to draw the ring. The
 * hit test and the layout hold the same fractions separately, so a change to one needs the same
 * change in the other.
 */
#include "layout_units.hpp"
#include "ui_parts.hpp"

#include <input/ds_touch.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>

using dideveui::Color;
using dideveui::Element;
using namespace quarn::ui_parts;

namespace {

constexpr float ring_ms = 350;
// With a gap of 0.006 the boxes repeat every 0.112 of the width: 0.018, 0.13, 0.242, 0.354.
constexpr float box_width = 0.106f;

// Indexes both Routes::boxes and the lefts in lay_out, so the order here has to match theirs.
enum Box : int { box_page, box_flip, box_replay, box_settings, box_count };

std::atomic<int> mark_kind{0};
std::atomic<float> mark_x{0};
std::atomic<float> mark_y{0};
// Raised after the position and kind are stored, so a reader that sees a new count also sees that
// mark's values or later ones.
std::atomic<uint32_t> mark_seq{0};
std::atomic<bool> routes_drawn{false};

struct Routes {
    dideveui::ContextId context{0xFFFFFFFF};
    bool built = false;
    bool shown = false;
    Element* bar = nullptr;
    Element* boxes[box_count] = {};
    Element* ring = nullptr;
    // The drawn_ fields hold what the elements show now; the update compares against them to skip
    // work. A width of -1 forces the first layout.
    bool drawn_routes = false;
    bool drawn_replay = false;
    int drawn_side = 0;
    float drawn_width = -1;
    bool ring_shown = false;
    int ring_kind = -1;
    uint32_t seen_seq = 0;
    std::chrono::steady_clock::time_point seen_at;
};

Routes& routes() {
    static Routes state;
    return state;
}

// Read from the environment once per run; unset, zero or text that is not a number leaves the
// rings off.
bool tap_rings() {
    static const bool on = [] {
        const char* value = std::getenv("QUARN_TAP_RINGS");
        return value != nullptr && std::atoi(value) != 0;
    }();
    return on;
}

Element* make_route(Element* parent, const char* text, Color text_colour, Color border) {
    Element* box = block(parent);
    box->set_height(91.8f);
    box->set_top(23.76f);
    box->set_background_color(Color{13, 26, 58, 225});
    box->set_border_width(3);
    box->set_border_color(border);
    box->set_border_radius(8);
    box->display_hide();
    Element* caption = label(box);
    caption->set_typography(dideveui::theme::Typography::Subheading);
    caption->set_inset(0);
    caption->set_text_align(dideveui::TextAlign::Center);
    caption->set_font_size(24);
    // The box height of 91.8 less its two borders of 3, which centres the single line vertically.
    caption->set_line_height(85.8f);
    caption->set_color(text_colour);
    caption->set_text(text);
    return box;
}

void build(Routes& r) {
    r.context = dideveui::create_context();
    r.context.open();
    r.context.set_captures_input(false);
    r.context.set_captures_mouse(false);
    Element* overlay = block(r.context.get_root_element());
    fill_parent(overlay);
    r.bar = block(overlay);
    r.bar->set_top(17.28f);
    r.bar->set_height(104.76f);
    r.bar->set_background_color(Color{2, 7, 18, 215});
    r.bar->set_border_width(3);
    r.bar->set_border_color(Color{143, 239, 245, 140});
    r.bar->set_border_radius(10);
    r.bar->display_hide();
    const Color white{255, 255, 255, 255};
    r.boxes[box_page] = make_route(overlay, "PAGE", white, Color{143, 239, 245, 160});
    r.boxes[box_flip] = make_route(overlay, "FLIP", white, Color{143, 239, 245, 160});
    r.boxes[box_replay] = make_route(overlay, "REPLAY", Color{246, 212, 0, 255}, Color{246, 212, 0, 128});
    r.boxes[box_settings] = make_route(overlay, "SETTINGS", Color{184, 196, 218, 255}, Color{143, 239, 245, 97});
    r.ring = block(overlay);
    r.ring->set_width(120);
    r.ring->set_height(120);
    r.ring->set_border_radius(60);
    r.ring->set_border_width(8);
    r.ring->display_hide();
    r.context.close();
    r.built = true;
}

Color ring_colour(int kind) {
    if (kind == 1)
        return {255, 225, 74, 255};
    if (kind == 2)
        return {255, 106, 61, 255};
    // Also covers kind 0, which a new mark carries until its result arrives.
    return {255, 255, 255, 220};
}

void draw_ring(Routes& r, bool show, float width, float since_ms) {
    set_shown(r.ring, show);
    r.ring_shown = show;
    if (!show)
        return;
    const int kind = mark_kind;
    // The result can arrive while the ring is already fading, so the colour is checked on each
    // pass; ring_kind starts at -1 so that the first ring gets one.
    if (kind != r.ring_kind) {
        r.ring->set_border_color(ring_colour(kind));
        r.ring_kind = kind;
    }
    // 60 is half the ring's size, which puts its centre on the touch. Halfway through, at 175 ms,
    // the opacity is 0.5.
    r.ring->set_left(mark_x * width - 60);
    r.ring->set_top(mark_y * 1080 - 60);
    r.ring->set_opacity(1 - since_ms / ring_ms);
}

void lay_out(Routes& r, float width, bool replay) {
    // Without a replay box, settings moves left into its place.
    const float lefts[box_count] = {0.018f, 0.13f, 0.242f, replay ? 0.354f : 0.242f};
    for (int box = 0; box < box_count; box++) {
        r.boxes[box]->set_width(box_width * width);
        r.boxes[box]->set_left(lefts[box] * width);
    }
    const float boxes = replay ? 4.0f : 3.0f;
    r.bar->set_left(0.012f * width);
    // Leaves 0.006 beyond the outer boxes. With four: 0.424 + 0.018 + 0.012 = 0.454, so the bar
    // runs from 0.012 to 0.466 and the last box ends at 0.46.
    r.bar->set_width((boxes * box_width + (boxes - 1) * 0.006f + 0.012f) * width);
}

} // namespace

void quarn::ds_touch_mark(float x, float y) {
    mark_x = x;
    mark_y = y;
    mark_kind = 0;
    mark_seq++;
}

void quarn::ds_touch_result(int kind) { mark_kind = kind; }

// Each box's area reaches 0.003 past both sides, so neighbours meet in the middle of the gap and a
// shared edge goes to the box tested first. The replay flag must match the drawn one: x = 0.3 is
// replay with it and settings without it.
int quarn::ds_touch_route_at(float x, float y, bool replay, int) {
    if (y > 0.15f)
        return route_none;
    if (x >= 0.015f && x <= 0.127f)
        return route_page;
    if (x >= 0.127f && x <= 0.239f)
        return route_flip;
    if (replay && x >= 0.239f && x <= 0.351f)
        return route_replay;
    const float settings = replay ? 0.354f : 0.242f;
    if (x >= settings - 0.003f && x <= settings + 0.109f)
        return route_settings;
    return route_none;
}

bool quarn::ds_touch_routes_up() { return routes_drawn; }

void quarn::ds_touch_update(SDL_Window* window, bool show_routes, bool replay, int side) {
    Routes& r = routes();
    const auto now = std::chrono::steady_clock::now();
    const uint32_t seq = mark_seq;
    if (seq != r.seen_seq) {
        r.seen_seq = seq;
        // The fade is timed from the tick that first notices the mark, not from the touch itself.
        r.seen_at = now;
    }
    const float since_ms = std::chrono::duration<float, std::milli>(now - r.seen_at).count();
    const bool ring = tap_rings() && seq != 0 && since_ms < ring_ms;
    const bool active =
        (show_routes || ring) && (divederirid::is_game_started() || dideveui::is_context_capturing_input());
    if (!active) {
        if (r.shown)
            dideveui::hide_context(r.context);
        r.shown = false;
        routes_drawn = false;
        // Drawn again in full when it comes back, so that the routes count
        // as up again with the same flags.
        r.drawn_routes = false;
        return;
    }
    if (!r.built)
        build(r);
    const float width = ds::layout_width(window);
    const bool stale = show_routes && (width != r.drawn_width || side != r.drawn_side);
    const bool flags_changed = show_routes != r.drawn_routes || replay != r.drawn_replay;
    // ring_shown grants one more pass after the fade ends, in which draw_ring hides the ring.
    if (r.ring_shown || ring || flags_changed || stale) {
        r.context.open();
        draw_ring(r, ring, width, since_ms);
        if (flags_changed) {
            for (const int box : {box_page, box_flip, box_settings})
                set_shown(r.boxes[box], show_routes);
            set_shown(r.bar, show_routes);
            set_shown(r.boxes[box_replay], show_routes && replay);
            routes_drawn = show_routes;
            r.drawn_routes = show_routes;
            r.drawn_replay = replay;
        }
        if (flags_changed || stale) {
            lay_out(r, width, replay);
            r.drawn_side = side;
            r.drawn_width = width;
        }
        r.context.close();
    }
    if (!r.shown)
        dideveui::show_context(r.context, "");
    r.shown = true;
}
