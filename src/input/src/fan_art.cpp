/*
 * Paints the stylus fan pixel by pixel. fan_pixels maps each pixel to a point on a unit disc, with
 * y running from -1 on the top row to 0 on the bottom row, and asks fan_colour for its colour.
 * fan_colour settles the rim, the hub and the hub's ring by radius alone and needs the angle only
 * for the sectors.
 */
#include "fan_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarn::stylus {
namespace {

struct Fractions {
    double r, g, b;
};

Fractions fan_colour(double x, double y, int lit) {
    const double rad = std::hypot(x, y);
    if (rad > 0.93) {
        const double v = (1 - 0.4 * std::abs(rad - 0.965) / 0.035) * (0.55 - 0.4 * y);
        return {v, v, 1.06 * v};
    }
    if (rad <= 0.27)
        return {0, 0, 0};
    if (rad <= 0.3)
        return {0.75, 0.77, 0.82};
    // Degrees from straight up, negative to the left, so the borders at -30 and 30 cut the
    // half-disc into three sectors of 60 degrees.
    const double a = std::atan2(x, -y) * 180 / std::numbers::pi;
    const int sector = a < -30 ? 0 : (a <= 30 ? 1 : 2);
    // The angle to the nearer border times the radius is an arc length, which keeps the border
    // line equally wide at every radius.
    const double border = std::min(std::abs(a + 30), std::abs(a - 30)) * std::numbers::pi / 180 * rad;
    if (border < 0.018)
        return {0.62, 0.62, 0.68};
    const double t = (rad - 0.3) / 0.63;
    const double f = sector == lit ? 1 : 0.42;
    return {(1 - 0.3 * t) * f, (0.88 - 0.82 * t) * f, (0.29 - 0.17 * t) * f};
}

} // namespace

// The colour rules leave alpha open; the disc is drawn opaque and the rest
// of the picture transparent, so the fan shows over the backdrop.
touch::Image fan_pixels(int image) {
    touch::Image fan(fan_width, fan_height);
    for (int j = 0; j < fan_height; j++) {
        for (int c = 0; c < fan_width; c++) {
            const double y = (j - 255) / 255.0;
            const double x = (c - 255.5) / 255.0;
            if (std::hypot(x, y) > 1)
                continue;
            const Fractions colour = fan_colour(x, y, image - 1);
            uint8_t* pixel = &fan.pixels[(static_cast<size_t>(j) * fan_width + static_cast<size_t>(c)) * 4];
            pixel[0] = static_cast<uint8_t>(std::min(colour.r * 255, 255.0));
            pixel[1] = static_cast<uint8_t>(std::min(colour.g * 255, 255.0));
            pixel[2] = static_cast<uint8_t>(std::min(colour.b * 255, 255.0));
            pixel[3] = 255;
        }
    }
    return fan;
}

} // namespace quarn::stylus
