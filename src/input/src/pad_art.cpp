/*
 * Paints the touch controls' pictures from formulas. Each painter walks its image pixel by pixel,
 * works out a colour and a coverage from distances to a few fixed centres, and lays them down with
 * put. Later puts blend over earlier ones, so the order of calls within a pixel is the order of
 * the layers. pad_art runs all the painters and pairs each picture with its UI name.
 */
#include "pad_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarn::touch {
namespace {

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// Distance from a pixel's centre.
double centre_distance(int x, int y, double cx, double cy) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy); }

Rgb mix(Rgb from, Rgb to, double k) {
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k};
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Colour along the metal rim, with h as the fraction of a full turn. Between two stops the colour
// is mixed evenly: h 0.25 lies halfway from 0.18 to 0.32 and gives 185, 194, 209.5. The first and
// last stops share one colour, so the ring closes without a seam.
Rgb rim_colour(double h) {
    struct Stop {
        double at;
        Rgb colour;
    };
    static constexpr Stop stops[] = {{0, {244, 247, 252}}, {0.18, {140, 152, 174}}, {0.32, {230, 236, 245}},
                                     {0.5, {76, 87, 112}}, {0.68, {201, 211, 227}}, {0.84, {110, 122, 146}},
                                     {1, {244, 247, 252}}};
    for (size_t i = 1; i < std::size(stops); i++) {
        if (h <= stops[i].at)
            return mix(stops[i - 1].colour, stops[i].colour, (h - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    }
    return stops[std::size(stops) - 1].colour;
}

} // namespace

// The channels are stored without alpha multiplied in, so the blend weights the old colour by its
// alpha and divides by the new alpha. White at 0.5 over opaque black gives alpha 255 and channels
// of 127. The position is not checked; x and y must lie inside the image.
void put(std::vector<uint8_t>& pixels, int width, int x, int y, Rgb colour, double a) {
    uint8_t* pixel = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    const double alpha = pixel[3] / 255.0;
    const double out = a + alpha * (1 - a);
    // Nothing painted on a transparent pixel would divide by zero below.
    if (out <= 0)
        return;
    const double channels[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; c++)
        pixel[c] = static_cast<uint8_t>(std::clamp((channels[c] * a + pixel[c] * alpha * (1 - a)) / out, 0.0, 255.0));
    pixel[3] = static_cast<uint8_t>(std::clamp(255 * out, 0.0, 255.0));
}

// A navy field lit purple from the top right and blue from the bottom left,
// with a faint grid on the stick's side.
Image ground_pixels() {
    Image image(900, 675);
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            // An elliptical glow centred on the top right corner, strongest there at 0.85 and gone
            // at 0.62 of its radii. g2 does the same from the bottom left corner with a peak of
            // 0.12.
            const double g1 = clamp01(1 - std::hypot((x - 900) / 810.0, y / 472.5) / 0.62) * 0.85;
            const double g2 = clamp01(1 - std::hypot(x / 630.0, (y - 675) / 405.0) / 0.7) * 0.12;
            const Rgb base = {2 + 61 * g1, 7 + 3 * g1, 18 + 77 * g1};
            put(image.pixels, image.width, x, y, mix(base, {47, 107, 255}, g2), 1);
            if (x <= 359 && (x % 33 == 0 || y % 33 == 0))
                put(image.pixels, image.width, x, y, {47, 179, 179}, 0.14);
            // The divider is three pixels wide; its first column, 359, is also the last column of
            // the grid.
            if (x >= 359 && x <= 361)
                put(image.pixels, image.width, x, y, {143, 239, 245}, 0.24);
        }
    }
    return image;
}

Image ring_pixels() {
    Image image(256, 256);
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const double d = centre_distance(x, y, 128, 128);
            if (d > 125.44)
                continue;
            // The fill grows denser outwards, from 0.2 at the centre to 0.45 at the edge.
            put(image.pixels, image.width, x, y, {6, 18, 44}, 0.2 + 0.25 * d / 125.44);
            if (d > 120.32)
                put(image.pixels, image.width, x, y, {143, 239, 245}, 0.9);
            const double angle = degrees(std::atan2(y - 128.0, x - 128.0));
            // Dashes on a circle of radius 94.72: each 12 degrees hold 7 of line and 5 of gap.
            // Adding 180 makes the angle non-negative, since fmod would keep a negative sign and
            // alter the pattern.
            if (std::abs(d - 94.72) < 1.792 && std::fmod(angle + 180, 12) < 7)
                put(image.pixels, image.width, x, y, {143, 239, 245}, 0.35);
        }
    }
    return image;
}

Image knob_pixels() {
    Image image(128, 128);
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const double d = centre_distance(x, y, 64, 64);
            // The edge fades over one pixel: coverage is 1 up to a distance of 58.88, 0.5 at 59.38
            // and 0 from 59.88.
            const double coverage = clamp01(59.88 - d);
            if (coverage <= 0)
                continue;
            // Distance from a highlight up and left of the centre, which makes the knob look lit
            // from there. The two gradients below meet at e 0.55 in the same colour, 47, 107, 255.
            const double e = std::min(std::hypot(x - 51.2, y - 40.96) / 58.88 / 1.4, 1.0);
            Rgb colour;
            if (e < 0.55) {
                const double k = e / 0.55;
                colour = {169 - 122 * k, 194 - 87 * k, 255};
            } else {
                const double k = (e - 0.55) / 0.45;
                colour = {47 - 28 * k, 107 - 59 * k, 255 - 145 * k};
            }
            if (d > 52.48)
                colour = {10, 16, 34};
            put(image.pixels, image.width, x, y, colour, coverage);
        }
    }
    return image;
}

Image start_triangle_pixels() {
    Image image(96, 96);
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const double cx = x + 0.5;
            // The triangle spans 30.72 to 72.96; the extra pixel on either side leaves room for
            // the soft edges.
            if (cx < 29.72 || cx > 73.96)
                continue;
            const double across = clamp01(cx - 30.72 + 0.5);
            // The half height shrinks evenly from 24 at the left edge to 0 at the tip, so it is 12
            // at cx 51.84. Adding 0.5 centres the one-pixel fade on the edge.
            const double within = clamp01(24 * (1 - (cx - 30.72) / 42.24) - std::abs(y + 0.5 - 48) + 0.5);
            if (across * within > 0)
                put(image.pixels, image.width, x, y, {255, 255, 255}, 0.92 * across * within);
        }
    }
    return image;
}

Image cap_pixels(Rgb light, Rgb base, Rgb dark, bool pressed) {
    constexpr double outer = 120.32;
    constexpr double face = 108.8;
    Image image(256, 256);
    // A pressed cap has its shadow closer beneath it, 2.56 pixels down instead of 7.68, so it
    // seems to sink.
    const double shadow_y = outer + (pressed ? 2.56 : 7.68);
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const double shadow = clamp01(outer - centre_distance(x, y, 128, shadow_y)) * 0.45;
            if (shadow > 0)
                put(image.pixels, image.width, x, y, {0, 0, 0}, shadow);
            const double d = centre_distance(x, y, 128, outer);
            const double coverage = clamp01(outer - d);
            if (coverage <= 0)
                continue;
            if (d > face) {
                // The angle runs clockwise from the top and is turned so that h 0 lies at 210
                // degrees, at the lower left. Adding 720 keeps the value positive for fmod: the
                // top gives 510, then 150, so h is about 0.417.
                const double h = std::fmod(degrees(std::atan2(x - 128.0, outer - y)) - 210 + 720, 360) / 360;
                put(image.pixels, image.width, x, y, rim_colour(h), coverage);
                continue;
            }
            const double e = std::min(centre_distance(x, y, 117.12, 76.8) / face / 1.4, 1.0);
            Rgb colour = e < 0.58 ? mix(light, base, e / 0.58) : mix(base, dark, (e - 0.58) / 0.42);
            if (pressed)
                colour = {std::min(colour.r * 1.35, 255.0), std::min(colour.g * 1.35, 255.0),
                          std::min(colour.b * 1.35, 255.0)};
            // Height on the face, from -1 at its top to 1 at its bottom; it places a darker band
            // at the lower edge and a light one at the upper.
            const double l = (y + 0.5 - outer) / face;
            if (l > 0.86)
                colour = {colour.r * 0.75, colour.g * 0.75, colour.b * 0.75};
            else if (l < -0.88)
                colour = mix(colour, {255, 255, 255}, 0.18);
            put(image.pixels, image.width, x, y, colour, clamp01(face - d));
        }
    }
    return image;
}

std::vector<NamedImage> pad_art() {
    std::vector<NamedImage> art;
    art.push_back({"?/quarn/pad_ground", ground_pixels()});
    art.push_back({"?/quarn/pad_ring", ring_pixels()});
    art.push_back({"?/quarn/pad_knob", knob_pixels()});
    art.push_back({"?/quarn/start_tri", start_triangle_pixels()});
    for (const CapColours& cap : caps) {
        art.push_back({std::string("?/quarn/pad_") + cap.name, cap_pixels(cap.light, cap.base, cap.dark, false)});
        art.push_back(
            {std::string("?/quarn/pad_") + cap.name + "_on", cap_pixels(cap.light, cap.base, cap.dark, true)});
    }
    return art;
}

} // namespace quarn::touch
