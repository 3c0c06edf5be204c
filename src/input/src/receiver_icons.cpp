/*
 * Puts three round badges over the receivers a pass can go to, each with the glyph of the button
 * for him. The update finds a passer: the one the look at the game reports or, before the snap,
 * the quarterback whose port holds the turbo bit. It then takes the order of receivers and hands
 * it to the drawing, which builds the UI once, restyles it when the glyph family changes and
 * places each badge in the window, on the second screen or on both. Each early exit of the update
 * turns the badges off. One static object remembers what is built and shown between calls.
 */
#include "game_words.hpp"
#include "receiver_game.hpp"
#include "receiver_state.hpp"
#include "ui_parts.hpp"

#include <input/controllers.hpp>
#include <input/receiver_targets.hpp>
#include <input/services.hpp>
#include <input/touch_controls.hpp>

#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using dideveui::Color;
using dideveui::Element;
using namespace quarn::receivers;
using namespace quarn::ui_parts;

namespace {

// Must stay the number for which glyphs_for gives the arrows; set_family also picks the yellow
// badge style by it.
constexpr int touch_family = 4;
constexpr float badge_size = 94;

struct Icons {
    dideveui::ContextId context{0xFFFFFFFF};
    bool built = false;
    Element* badge[3] = {};
    Element* glyph[3] = {};
    bool shown = false;
    // Starts at -1 so that the first family is applied even when it is 0.
    int shown_family = -1;
    bool was_looking = false;
};

Icons& icons() {
    static Icons state;
    return state;
}

// Elements are made while the context is open. Input capture is off because the update turns the
// badges off while a context captures input.
void build(Icons& v) {
    v.context = dideveui::create_context();
    v.context.open();
    v.context.set_captures_input(false);
    v.context.set_captures_mouse(false);
    Element* root = block(v.context.get_root_element());
    fill_parent(root);
    for (int i = 0; i < 3; i++) {
        Element* badge = block(root);
        badge->set_width(badge_size);
        badge->set_height(badge_size);
        // Half the width as radius makes the square a circle.
        badge->set_border_radius(badge_size / 2);
        badge->set_background_color(Color{8, 12, 28, 200});
        badge->set_border_width(3);
        badge->set_border_color(Color{255, 255, 255, 220});
        Element* glyph = label(badge);
        glyph->set_font_family("promptfont");
        glyph->set_font_size(58.28f);
        glyph->set_line_height(88);
        glyph->set_text_align(dideveui::TextAlign::Center);
        glyph->set_left(0);
        glyph->set_right(0);
        glyph->set_top(0);
        glyph->set_color(Color{255, 255, 255, 255});
        v.badge[i] = badge;
        v.glyph[i] = glyph;
    }
    v.context.close();
    v.built = true;
}

// The second screen's badges are cleared on each call, but the context is hidden only if draw had
// shown it, so this can run every tick.
void turn_off(Icons& v) {
    for (int i = 0; i < 3; i++)
        quarn::input_services().ds_badge(i, false, false, nullptr, 0, 0);
    if (v.shown)
        dideveui::hide_context(v.context);
    v.shown = false;
}

// Logs changes only, not every tick that the button stays down or up.
void log_looking(Icons& v, bool looking) {
    if (looking == v.was_looking)
        return;
    std::fprintf(stderr, "[receivers] before the snap: icons %s\n", looking ? "on" : "off");
    v.was_looking = looking;
}

// With the option off only port 0 counts. There is no early exit, so the highest matching port
// wins: if ports 1 and 3 both steer the controller, the answer is 3. It is -1 when none does.
int steering_port(const uint8_t* rdram, int controller, bool option) {
    int steering = -1;
    for (int port = 0; port < (option ? 4 : 1); port++) {
        if (port_controller(rdram, port) == controller)
            steering = port;
    }
    return steering;
}

// Restyles all three badges together, and only on a change of family. The second screen gets its
// glyph from place instead.
void set_family(Icons& v, int family) {
    if (family == v.shown_family)
        return;
    const auto& glyphs = glyphs_for(family);
    const bool touch = family == touch_family;
    for (int i = 0; i < 3; i++) {
        v.glyph[i]->set_text(glyphs[static_cast<size_t>(i)]);
        v.badge[i]->set_background_color(touch ? Color{255, 196, 40, 90} : Color{8, 12, 28, 200});
        v.badge[i]->set_border_color(touch ? Color{255, 196, 40, 240} : Color{255, 255, 255, 220});
        v.badge[i]->set_border_width(touch ? 5.0f : 3.0f);
    }
    v.shown_family = family;
}

struct Projected {
    float x;
    float y;
    float depth;
};

Projected projected(const uint8_t* rdram, int record) {
    const uint32_t at = quarn::game::player_record(record);
    using namespace quarn::game;
    return {read_f32(rdram, at + player::screen_x), read_f32(rdram, at + player::screen_y),
            read_f32(rdram, at + player::screen_depth)};
}

// The badge over one receiver, in the main window or on the second screen.
void place(Icons& v, int i, const Projected& g, const char* glyph, float w, float h) {
    const quarn::InputServices& services = quarn::input_services();
    Element* badge = v.badge[i];
    // A position that isn't finite has no place on either screen. Hiding depths of 1 or less also
    // keeps the lift of 34 / depth below 34.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || g.depth <= 1) {
        badge->display_hide();
        services.ds_badge(i, false, false, nullptr, 0, 0);
        return;
    }
    int sw = 0;
    int sh = 0;
    if (services.ds_icons_on_second(&sw, &sh)) {
        // The width of the largest 4:3 picture that fits the second screen, centred by u and vv.
        // On 1920 x 1080 it is 1440, so x 256 gives (720 + 240) / 1920 = 0.5.
        const float m = std::min(4.0f * static_cast<float>(sh) / 3, static_cast<float>(sw));
        const float u = (((g.x - 256) / 376 + 0.5f) * m + (static_cast<float>(sw) - m) / 2) / static_cast<float>(sw);
        // The lift shrinks with distance: y 200 at depth 340 gives 0.75 - 0.1 = 0.65 of the
        // picture's height.
        const float vv = ((static_cast<float>(sh) - 0.75f * m) / 2 + (g.y * 1.44f / 384 - 34 / g.depth) * 0.75f * m) /
                         static_cast<float>(sh);
        services.ds_badge(i, true, true, glyph, std::clamp(u, 0.04f, 0.96f), std::clamp(vv, 0.1f, 0.97f));
        badge->display_hide();
        return;
    }
    // The same 4:3 mapping in window pixels, which stands unless the tall view below replaces it.
    float x = (4 * h / 3) * ((g.x - 256) / 376 + 0.5f) + (w - 4 * h / 3) / 2;
    float y = (g.y * 1.44f / 384 - 34 / g.depth) * h;
    float tx = 0;
    float ty = 0;
    // The point is handed over in a range of -1 to 1 with y pointing up: x 444 becomes 1 and y 0
    // becomes 1. The returned ty is turned into f, which runs from 0 at the top to 1 at the
    // bottom.
    if (services.tall_2d() && services.tall_carry(&tx, &ty, (g.x - 256) / 188, g.y * 1.44f / -192 + 1, 0, 22)) {
        const float f = 0.5f - 0.5f * ty;
        y = services.tall_window_y(static_cast<int>(w), static_cast<int>(h), f);
        float a = 0;
        float b = 1;
        if (services.ds_first_part(&a, &b)) {
            const bool first = a <= f && f < b;
            float start = a;
            float end = b;
            // The other part is what lies before a, or after b when a is 0. With a 0, b 0.5 and f
            // 0.8 it runs from 0.5 to 1, and the badge sits at 0.3 / 0.5 = 0.6 of it.
            if (!first) {
                start = a > 0 ? 0 : b;
                end = a > 0 ? a : 1;
            }
            // The floor keeps the division by the share bounded.
            const float share = std::max(services.ds_width_share(first), 0.05f);
            services.ds_badge(i, true, !first, glyph, std::clamp(0.5f * tx / share + 0.5f, 0.04f, 0.96f),
                              std::clamp((f - start) / (end - start), 0.1f, 0.97f));
            if (!first) {
                badge->display_hide();
                return;
            }
            // The first part fills the window, so f is stretched from a..b to the full height:
            // 0.25 in 0..0.5 becomes h / 2.
            y = (f - a) * h / (b - a);
            x = (0.5f * tx / std::max(services.ds_width_share(true), 0.05f) + 0.5f) * w;
        } else {
            x = (0.5f * tx + 0.5f) * w;
        }
    }
    // Pixels to layout units, in which the window is 1080 high.
    const float k = 1080 / h;
    // Keeps a margin of 23.5 around the badge; 117.5 is that margin plus the badge's 94. The badge
    // is centred on x and ends at y, so at 1920 x 1080 an x of 10 gives -37, which becomes 23.5.
    const auto inside = [](float value, float limit) { return value < 23.5f ? 23.5f : std::min(value, limit); };
    badge->set_left(inside(x * k - 47, w * k - 117.5f));
    badge->set_top(inside(y * k - 94, h * k - 117.5f));
    badge->display_show();
}

void draw(Icons& v, const uint8_t* rdram, const std::array<int, 3>& order, int steering, SDL_Window* window) {
    if (!v.built)
        build(v);
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // place divides by the height, so a window without pixels ends here and what is shown stays as
    // it was.
    if (w < 1 || h < 1)
        return;
    // After the snap the passer may have no steering port; family 0 is used then.
    int family = 0;
    if (steering == 0)
        family = quarn::touch_controls_showing() ? touch_family : quarn::port_glyph_family(0);
    else if (steering > 0)
        family = quarn::port_glyph_family(steering);
    v.context.open();
    set_family(v, family);
    const auto& glyphs = glyphs_for(v.shown_family);
    for (int i = 0; i < 3; i++) {
        place(v, i, projected(rdram, order[static_cast<size_t>(i)]), glyphs[static_cast<size_t>(i)],
              static_cast<float>(w), static_cast<float>(h));
    }
    v.context.close();
    if (!v.shown)
        dideveui::show_context(v.context, "");
    v.shown = true;
}

} // namespace

void quarn::receiver_targets_update(SDL_Window* window) {
    Icons& v = icons();
    const bool option = option_on();
    const uint8_t* rdram = input_services().monitor_rdram();
    if (window == nullptr || rdram == nullptr || !divederirid::is_game_started() || !(option || stylus_layout()) ||
        dideveui::is_context_capturing_input()) {
        turn_off(v);
        return;
    }
    const Look look = look_at_game(rdram);
    std::optional<Passer> passer = look.passer;
    const bool before_snap = !passer;
    // Before the snap there is no passer to report, so the quarterback's record is taken by
    // number, 10 or 3 depending on the low bit of the offense flags.
    if (!passer && look.valid && game::read_i32(rdram, game::play_state) == 1) {
        const int quarterback = (game::read_u8(rdram, game::offense_flags) & 0x01) != 0 ? 10 : 3;
        // As an unsigned number a controller of -1 becomes 4294967295, so the one test against 3
        // rejects negative numbers too.
        const auto controller =
            static_cast<uint32_t>(game::read_i32(rdram, game::player_record(quarterback) + game::player::controller));
        if (controller <= 3)
            passer = Passer{quarterback, static_cast<int>(controller)};
    }
    if (!passer) {
        turn_off(v);
        return;
    }
    const int steering = steering_port(rdram, passer->controller, option);
    std::array<int, 3> order{};
    if (!before_snap) {
        v.was_looking = false;
        State& s = state();
        std::lock_guard lock(s.mutex);
        // The shared order counts only if it was taken for this quarterback; otherwise the order
        // is worked out from memory.
        order = s.play_qb == passer->carrier ? s.order : receiver_order(rdram, passer->carrier);
    } else {
        // Without a port there is no entry in held to read, and -1 must not become an index.
        if (steering < 0) {
            log_looking(v, false);
            turn_off(v);
            return;
        }
        bool turbo = false;
        {
            // The lock covers just this read and is released before the logging and UI calls.
            State& s = state();
            std::lock_guard lock(s.mutex);
            turbo = (s.held[static_cast<size_t>(steering)] & 0x2000) != 0;
        }
        log_looking(v, turbo);
        if (!turbo) {
            turn_off(v);
            return;
        }
        order = receiver_order(rdram, passer->carrier);
    }
    draw(v, rdram, order, steering, window);
}
