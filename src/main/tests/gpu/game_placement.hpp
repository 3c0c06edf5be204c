// Where the game's 512 x 256 colour image lies in the program's window, by
// the console's rules: the video interface shows it at the aspect of the
// game's video mode, fitted into the window and centred.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

namespace quarn_test {

// The game's colour images: 512 x 256 pixels.
inline constexpr double game_frame_width = 512;
inline constexpr double game_frame_height = 256;

// The colour image's size and aspect as the video interface shows it, from
// the game's video mode: the console's NTSC mode with 512-pixel lines,
// 640 half-pixels across scaled by 819.2 / 1024 and 474 half-lines down
// scaled by 1092.27 / 1024.
struct Shown {
    double width, height, aspect;
};

inline Shown shown_image() {
    const uint32_t x_scale = 819;
    const uint32_t y_scale = 1092;
    const double x_scale_float = 1024.0 / x_scale;
    const double y_scale_float = 1024.0 / y_scale;
    const double lines = std::round(474.0 / (2.0 * y_scale_float));
    const double height = 4.0 * std::round((lines + 2.0) / 4.0);
    const double width = game_frame_width;
    const double aspect = ((x_scale_float * width) / 640.0) / ((y_scale_float * height) / 240.0) * 4.0 / 3.0;
    return {width, height, aspect};
}

// Where the picture lies in the window: the colour image as the video
// interface fits it (as tall as the window when the window is wider than
// the image's aspect, centred across), and how the renderer squeezes the
// game's drawing toward the image's centre when it widens the image.
struct Placement {
    double left, top, x_scale, y_scale, squeeze;

    // The window column of the colour image's column edge x, and the
    // window row of its row edge y.
    double column(double x) const {
        const double centre = game_frame_width / 2.0;
        return left + ((x - centre) * squeeze + centre) * x_scale;
    }
    double row(double y) const { return top + y * y_scale; }

    // The window pixel showing the colour image's pixel (x, y).
    std::pair<uint32_t, uint32_t> at(double x, double y) const {
        return {uint32_t(column(x + 0.5)), uint32_t(row(y + 0.5))};
    }
};

// The video interface's fit of a picture of the given width in image
// pixels, with resolution scales sx and sy, into a window.
inline Placement fitted(double window_width, double window_height, double sx, double sy, double squeeze) {
    const Shown image = shown_image();
    const double h = sy * image.height;
    const double w = h * image.aspect * sx / sy;
    const double fit = window_width / window_height > w / h ? window_height / h : window_width / w;
    return {(window_width - w * fit) / 2, (window_height - h * fit) / 2, w * fit / image.width, h * fit / image.height,
            squeeze};
}

} // namespace quarn_test
