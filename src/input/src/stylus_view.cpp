/*
 * Draws the stylus layout, a heading, a fan of three sectors and two tiles, and publishes their
 * zones for the finger watch. Each tick decides whether the layout is wanted, picks one of three
 * arrangements, places the elements again only if the arrangement or the width changed, and then
 * lights what the fingers hold. The view is used by the UI tick alone; the zones reach the watch
 * as copies made under the shared mutex.
 */
#include "fan_art.hpp"
#include "game_words.hpp"
#include "stylus_state.hpp"
#include "ui_parts.hpp"

#include <input/ds_stylus.hpp>
#include <input/game_moment.hpp>
#include <input/receiver_targets.hpp>
#include <input/services.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <SDL.h>

#include <cmath>
#include <numbers>

using dideveui::Color;
using dideveui::Element;
using namespace quarn::ui_parts;

namespace quarn::stylus {
namespace {

enum Layout : int { layout_throw = 0, layout_run = 1, layout_defend = 2 };

const Color gold{255, 225, 74, 255};
const Color white{255, 255, 255, 255};

struct Tile {
    Element* slot = nullptr;
    Element* panel = nullptr;
    Element* title = nullptr;
    Element* sub = nullptr;
    Zone zone;
    // Whether the hot frame is set now, so that light changes the panel only when this differs.
    bool lit = false;
};

struct View {
    dideveui::ContextId context{0xFFFFFFFF};
    bool built = false;
    bool shown = false;
    Element* heading = nullptr;
    Element* fan_art[4] = {};
    Element* fan_glyph[3] = {};
    Tile tiles[tile_count];
    Fan fan;
    // The arrangement and width last placed; -1 matches neither, so the first update places
    // everything.
    int drawn_layout = -1;
    float drawn_width = -1;
    // The lit sector, 0 to 2, or -1 for none. -2 equals neither and forces light to redraw the
    // fan.
    int fan_lit = -2;
};

View& view() {
    static View state;
    return state;
}

// The B tile and the A tile.
constexpr uint16_t tile_masks[tile_count] = {0x4000, 0x8000};

// The slot carries position and size, which set_tile changes, and the panel with its texts sits
// inside it. It stays hidden until the first layout. The mask is set here once and kept through
// later layouts.
void build_tile(View& v, Element* root, int index) {
    Tile& tile = v.tiles[index];
    tile.zone.mask = tile_masks[index];
    tile.slot = block(root);
    tile.slot->display_hide();
    PanelOptions options;
    options.frame_image = "panel_frame";
    options.frame_size = 16;
    options.grid = true;
    for (bool& corner : options.corners)
        corner = true;
    options.corner_size = 26;
    options.keep_position = true;
    tile.panel = input_services().panel(v.context, tile.slot, options);
    Element* content = block(tile.panel, false);
    content->set_height(100, dideveui::Unit::Percent);
    content->set_display(dideveui::Display::Flex);
    content->set_flex_direction(dideveui::FlexDirection::Column);
    content->set_justify_content(dideveui::JustifyContent::Center);
    content->set_align_items(dideveui::AlignItems::Center);
    tile.title = dideveui::get_current_context().create_element<Element>(content, 0u, "div", true);
    tile.title->set_typography(dideveui::theme::Typography::DisplayLarge);
    tile.title->set_color(white);
    tile.sub = dideveui::get_current_context().create_element<Element>(content, 0u, "div", true);
    tile.sub->set_typography(dideveui::theme::Typography::Subheading);
    tile.sub->set_color(Color{143, 239, 245, 255});
    tile.sub->set_font_size(34);
    tile.sub->set_margin_top(14);
}

void build(View& v) {
    // Image 0 is the fan with no sector lit, images 1 to 3 have one lit each. The names queued
    // here must match those given to the fan_art elements below.
    for (int image = 0; image < 4; image++) {
        const touch::Image art = fan_pixels(image);
        dideveui::queue_image_from_bytes_rgba32("?/quarn/stylus_fan" + std::to_string(image), art.pixels, fan_width,
                                                fan_height);
    }
    v.context = dideveui::create_context();
    v.context.open();
    // stylus_update stops showing the layout while a context captures input, so this one must not.
    v.context.set_captures_input(false);
    v.context.set_captures_mouse(false);
    Element* root = v.context.get_root_element();
    Element* backdrop = block(root);
    fill_parent(backdrop);
    backdrop->set_background_color(Color{2, 7, 18, 255});
    v.heading = label(root);
    v.heading->set_typography(dideveui::theme::Typography::DisplayLarge);
    v.heading->set_left(0);
    v.heading->set_right(0);
    v.heading->set_top(26);
    v.heading->set_text_align(dideveui::TextAlign::Center);
    v.heading->set_font_size(84);
    v.heading->set_color(gold);
    Element* rule = block(root);
    rule->set_left(40);
    rule->set_right(40);
    rule->set_top(122);
    rule->set_height(6);
    input_services().stretch(v.context, rule, "rule_flame");
    for (int index = 0; index < tile_count; index++)
        build_tile(v, root, index);
    for (int index = 0; index < 4; index++)
        v.fan_art[index] = image(root, "?/quarn/stylus_fan" + std::to_string(index));
    for (Element*& glyph : v.fan_glyph) {
        glyph = label(root);
        glyph->set_typography(dideveui::theme::Typography::Subheading);
        glyph->set_font_family("promptfont");
        glyph->set_text_align(dideveui::TextAlign::Center);
        glyph->set_color(white);
        glyph->display_hide();
    }
    v.context.close();
    v.built = true;
}

// The point is the middle of the fan's flat lower edge, so the art is a box 2 r wide and r high
// that ends at y. All four images are hidden here, and light shows the right one afterwards.
void show_fan(View& v, bool on, float x, float y, float r) {
    v.fan = {on, x, y, r};
    v.fan_lit = -2;
    for (Element* art : v.fan_art) {
        art->display_hide();
        art->set_left(x - r);
        art->set_top(y - r);
        art->set_width(2 * r);
        art->set_height(r);
    }
    const std::array<std::string, 3> glyphs = receiver_glyphs();
    for (int i = 0; i < 3; i++) {
        Element* glyph = v.fan_glyph[i];
        set_shown(glyph, on);
        if (!on)
            continue;
        // The sectors' middles lie at -60, 0 and 60 degrees from straight up. Each glyph is
        // centred 0.64 r out, by taking off half its box of 2 g by 1.2 g: with r 500, g is 180 and
        // the middle glyph's top is y - 320 - 108.
        const float theta = static_cast<float>(i - 1) * 60 * std::numbers::pi_v<float> / 180;
        const float g = 0.36f * r;
        glyph->set_text(glyphs[static_cast<size_t>(i)]);
        glyph->set_font_size(g);
        glyph->set_line_height(1.2f * g);
        glyph->set_width(2 * g);
        glyph->set_left(x + std::sin(theta) * 0.64f * r - g);
        glyph->set_top(y - std::cos(theta) * 0.64f * r - 0.6f * g);
    }
}

void set_tile(Tile& tile, const std::string& title, const std::string& sub, float x, float y, float w, float h,
              float title_size) {
    // Keeps the mask and makes the tile touchable; lay_out has switched both tiles off just
    // before.
    tile.zone = {tile.zone.mask, x, y, w, h, true};
    tile.slot->set_left(x);
    tile.slot->set_top(y);
    tile.slot->set_width(w);
    tile.slot->set_height(h);
    tile.slot->display_show();
    tile.title->set_text(title);
    tile.sub->set_text(sub);
    tile.title->set_font_size(title_size);
}

// Places everything for one arrangement in layout units, then publishes the zones. Tiles start out
// inactive, so only those set below can be pressed.
void lay_out(View& v, int layout, float width) {
    const float left = 0.07f * width;
    for (Tile& tile : v.tiles) {
        tile.zone.active = false;
        tile.slot->display_hide();
    }
    const MomentText& text = moment_text(moment_for(0));
    Tile& b_tile = v.tiles[0];
    Tile& a_tile = v.tiles[1];
    if (layout == layout_throw) {
        v.heading->set_text("THROW IT");
        const float m = 0.66f * width;
        // The radius is half the fan's width, capped so that the tiles keep their height on wide
        // windows; the cap applies from a width of about 1592. At 1440, m is 950.4 and r 475.2, so
        // the fan ends at y 625.2 and the tiles run from 653.2 to 1056.
        const float r = std::min(0.5f * m, 525.48f);
        show_fan(v, true, left + 0.5f * m, r + 150, r);
        const float top = r + 178;
        const float tile_width = (m - 28) / 2;
        set_tile(b_tile, text.jump.label, text.jump.small, left, top, tile_width, 1056 - top, 84);
        set_tile(a_tile, text.pass.label, "nearest", left + tile_width + 28, top, tile_width, 1056 - top, 84);
    } else {
        // Also clears the fan's zone, so the watch no longer finds sectors once the fan is gone.
        show_fan(v, false, 0, 0, 0);
        v.heading->set_text(layout == layout_run ? "BREAK IT" : "STOP HIM");
        const float tile_width = 0.52f * width;
        // Two tiles of 439 with a gap of 28 fill 150 to 1056, the same lower edge as in the
        // throwing layout.
        set_tile(b_tile, text.jump.label, text.jump.small, left, 150, tile_width, 439, 104);
        if (layout == layout_run)
            set_tile(a_tile, "STIFF ARM", "with turbo", left, 617, tile_width, 439, 92);
        else
            set_tile(a_tile, text.pass.label, text.pass.small, left, 617, tile_width, 439, 104);
    }
    // The event watch tests fingers against these copies, so they are replaced together under its
    // lock, after the elements have been placed.
    Shared& state = shared();
    std::lock_guard lock(state.mutex);
    for (int index = 0; index < tile_count; index++)
        state.hit[index] = v.tiles[index].zone;
    state.fan_hit = v.fan;
}

// Defense is decided first and needs no console memory. Without memory, or with no ball carrier,
// the running layout is the fallback. Before play state 2 the layout is the throwing one, and
// after that only while the carrier is also the ball's target.
int current_layout() {
    if (moment_for(0) == GameMoment::defense)
        return layout_defend;
    const uint8_t* rdram = input_services().monitor_rdram();
    if (rdram == nullptr)
        return layout_run;
    if (game::read_i32(rdram, game::play_state) < 2)
        return layout_throw;
    const int32_t carrier = game::read_i32(rdram, game::ball_carrier);
    if (carrier < 0)
        return layout_run;
    return carrier == game::read_i32(rdram, game::ball_target) ? layout_throw : layout_run;
}

void light(View& v) {
    // Read once, so that the fan and both tiles are lit from the same moment.
    const uint16_t bits = held;
    int lit = -1;
    // Only one fan image can be shown, so with several sectors held the rightmost wins: bits
    // 0x0001 and 0x0002 together light sector 2.
    if (v.fan.shown) {
        if (bits & fan_masks[2])
            lit = 2;
        else if (bits & fan_masks[1])
            lit = 1;
        else if (bits & fan_masks[0])
            lit = 0;
    }
    if (lit != v.fan_lit) {
        for (int image = 0; image < 4; image++)
            set_shown(v.fan_art[image], v.fan.shown && image == lit + 1);
        for (int i = 0; i < 3; i++)
            v.fan_glyph[i]->set_color(i == lit ? gold : white);
        v.fan_lit = lit;
    }
    for (Tile& tile : v.tiles) {
        // An inactive tile counts as unlit, so one that was lit gets its plain frame back after a
        // change of layout.
        const bool lit_now = tile.zone.active && (bits & tile.zone.mask) != 0;
        if (lit_now == tile.lit)
            continue;
        tile.lit = lit_now;
        input_services().set_panel_frame(v.context, tile.panel, lit_now ? "panel_frame_hot" : "panel_frame");
        tile.title->set_color(lit_now ? gold : white);
    }
}

void update(View& v, SDL_Window* window) {
    install_watch();
    if (!v.built)
        build(v);
    int w = 0;
    int h = 0;
    if (window != nullptr)
        SDL_GetWindowSizeInPixels(window, &w, &h);
    // Width at a height of 1080: a window of 2560 x 1440 gives 1920. With no window or no height
    // the last width stays. The finger watch scales x by this same value, so drawing and touch
    // agree.
    if (h >= 1)
        width_units = static_cast<float>(w) * 1080 / static_cast<float>(h);
    const int layout = current_layout();
    const float width = width_units;
    v.context.open();
    // The texts and zones are rewritten only here, not on every tick.
    if (layout != v.drawn_layout || width != v.drawn_width) {
        lay_out(v, layout, width);
        v.drawn_layout = layout;
        v.drawn_width = width;
    }
    // Must follow lay_out, which hides every fan image and resets fan_lit.
    light(v);
    v.context.close();
    if (!v.shown)
        dideveui::show_context(v.context, "");
    v.shown = true;
}

// Keeps the built elements and the last layout, so showing the context again needs no rebuilding.
void hide(View& v) {
    if (v.shown)
        dideveui::hide_context(v.context);
    v.shown = false;
}

// Needs the second screen in mode 2, at least one joystick, a started game and a moment of play,
// offense or defense; the layout is taken down in any other case.
bool fan_wanted() {
    const InputServices& services = input_services();
    if (!services.ds_active() || services.ds_screen_mode() != 2 || SDL_NumJoysticks() < 1 ||
        !divederirid::is_game_started())
        return false;
    const GameMoment moment = moment_for(0);
    return moment == GameMoment::play || moment == GameMoment::offense || moment == GameMoment::defense;
}

} // namespace
} // namespace quarn::stylus

void quarn::stylus_update(SDL_Window* window) {
    using namespace quarn::stylus;
    View& v = view();
    const bool wanted = fan_wanted();
    // Set before the update, because the watch and stylus_read test it: while it is false, fingers
    // are forgotten at the next finger event and no bits are added.
    showing = wanted && !dideveui::is_context_capturing_input();
    if (showing) {
        update(v, window);
        return;
    }
    hide(v);
    // A press the game did not read before the fan went must not reach it
    // when the fan comes back.
    latched = 0;
}
