/*
 * Works out where each button sits and how large it is for a given window shape and look, and
 * finds the button under a point. The drawing and button_at both take their geometry from centre
 * and button_radius, so a change to either moves both. Positions come back in window coordinates,
 * radii as fractions of the window's height.
 */
#include "touch_layout.hpp"

#include <algorithm>
#include <cmath>

namespace quarn::touch {
namespace {

struct CapPlace {
    float diameter;
    float right;
    float bottom;
};

// In units of the pad look's cap scale.
constexpr CapPlace cap_places[] = {{0.52f, 0.04f, 0.06f}, {0.4f, 0.6f, 0.04f}, {0.36f, 0.38f, 0.58f}};

float aspect(const Screen& screen) { return screen.width / std::max(screen.height, 1.0f); }

// At 16:9 this is held to 0.86; at 4:3 it is 0.72.
float cap_scale(const Screen& screen) { return std::min(0.54f * aspect(screen), 0.86f); }

// Needs a button with a cap: cap_none would give index -1.
const CapPlace& cap_place(int index) { return cap_places[buttons[index].cap - cap_pass]; }

// Below 16:9 the lower buttons move out towards the edges, by at most
// 0.045 of the height at 4:3 and narrower.
float edge_inset(const Button& button, const Screen& screen) {
    if (button.y < 0.4f)
        return 0;
    const float k = (16.0f / 9.0f - aspect(screen)) / (16.0f / 9.0f - 4.0f / 3.0f);
    // At 16:10, k is 0.4 and the inset 0.028; at 4:3, k is 1 and 0.07 is cut to 0.045.
    return k < 0 ? 0 : std::min(std::min(k, 1.0f) * 0.07f, 0.045f);
}

} // namespace

bool pad_look_cap(int index) {
    const Button& button = buttons[index];
    return (button.mask == 0x8000 && button.cap == cap_pass) || (button.mask == 0x4000 && button.cap == cap_jump) ||
           (button.mask == 0x2000 && button.cap == cap_turbo);
}

float pad_cap_diameter(int index, const Screen& screen) { return cap_scale(screen) * cap_place(index).diameter; }

float button_radius(int index, const Screen& screen) {
    if (screen.pad_look && pad_look_cap(index))
        return pad_cap_diameter(index, screen) / 2;
    return buttons[index].size;
}

Point centre(int index, const Screen& screen) {
    const Button& button = buttons[index];
    const float w = screen.width;
    const float h = screen.height;
    if (screen.pad_look && button.action == action_none) {
        // The pad look moves this button from the bottom of the window to the top.
        if (button.anchor == anchor_centre && button.mask == 0x1000)
            return {0.5f * w, 0.09f * h};
        if (pad_look_cap(index)) {
            const float s = cap_scale(screen);
            const CapPlace& place = cap_place(index);
            return {h * (aspect(screen) - s * place.right - s * place.diameter / 2),
                    h * (1 - s * place.bottom - s * place.diameter / 2)};
        }
    }
    const float t = edge_inset(button, screen);
    switch (button.anchor) {
    case anchor_right:
        return {w + (button.x + t) * h, button.y * h};
    case anchor_left:
        return {(button.x - t) * h, button.y * h};
    default:
        return {0.5f * w + button.x * h, button.y * h};
    }
}

int button_at(Point point, const Screen& screen, const bool (&on_screen)[button_count]) {
    int best = -1;
    float best_distance = 0;
    for (int index = 0; index < button_count; index++) {
        if (!on_screen[index])
            continue;
        const Point c = centre(index, screen);
        const float w = buttons[index].wide ? 2.0f : 1.0f;
        // A finger counts up to 1.35 radii from the centre, 0.115 of the height for A in the plain
        // look. For a wide button x is halved and the limit doubled, which gives 2.7 radii up or
        // down and 5.4 sideways.
        const float distance = std::hypot((point.x - c.x) / w, point.y - c.y);
        if (distance > 1.35f * button_radius(index, screen) * screen.height * w)
            continue;
        if (best < 0 || distance < best_distance) {
            best = index;
            best_distance = distance;
        }
    }
    return best;
}

float stick_radius(bool pad_look) { return pad_look ? 0.19f : 0.15f; }

} // namespace quarn::touch
