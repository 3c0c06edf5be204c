// The touch controls' pad look is painted by the program: the ground of
// the lower screen, the stick's ring and knob, the Start triangle and three
// glossy caps, each normal and pressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::touch {

// Straight-alpha RGBA8, rows from the top, starting transparent black.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
};

// Channels 0 to 255; fractions are fine while painting.
struct Rgb {
    double r, g, b;
};

struct CapColours {
    const char* name;
    Rgb light;
    Rgb base;
    Rgb dark;
};

inline constexpr CapColours caps[3] = {
    {"pass", {240, 65, 79}, {179, 16, 30}, {110, 8, 18}},
    {"jump", {122, 43, 176}, {63, 10, 95}, {34, 5, 58}},
    {"turbo", {255, 216, 74}, {255, 154, 0}, {224, 82, 0}},
};

// Over-composites the colour at coverage `a` onto one pixel.
void put(std::vector<uint8_t>& pixels, int width, int x, int y, Rgb colour, double a);

Image ground_pixels();
Image ring_pixels();
Image knob_pixels();
Image start_triangle_pixels();
Image cap_pixels(Rgb light, Rgb base, Rgb dark, bool pressed);

struct NamedImage {
    std::string name;
    Image image;
};
// Every pad-look image under its UI name, in the order they are painted.
std::vector<NamedImage> pad_art();

} // namespace quarn::touch
