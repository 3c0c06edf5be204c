// The shapes the two window sizes give: the tall picture's ratio, where it
// is split and how wide each window is beside the wider one; and the
// queries the tall view, the renderer and the receiver buttons ask.
#include <presentation/ds_mode.hpp>

#include <lantern/frames/lantern_second_screen.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

float quarn_tall_ratio = 2.0f / 3.0f;
float quarn_ds_second_ratio = 0;

namespace quarn::ds {

namespace {

// Height over width of a window; a window not measured yet counts as 4:3.
float height_ratio(int32_t width, int32_t height) {
    return width >= 1 ? static_cast<float>(height) / static_cast<float>(width) : 0.75f;
}

} // namespace

void apply_shapes() {
    const float r1 = height_ratio(first_w, first_h);
    const float r2 = height_ratio(second_w, second_h);
    float w1 = static_cast<float>(std::max<int32_t>(first_w, 1));
    float w2 = static_cast<float>(std::max<int32_t>(second_w, 1));
    if (const char* widths = std::getenv("QUARN_DS_WIDTHS")) {
        float a = 0;
        float b = 0;
        if (std::sscanf(widths, "%f/%f", &a, &b) == 2 && a > 0 && b > 0) {
            w1 = a;
            w2 = b;
        }
    }
    // Screens within 2 % of each other are one width: a picture split over
    // them should not shift by a pixel or two.
    if (std::getenv("QUARN_DS_SAME_WIDTH") != nullptr || std::fabs(w1 - w2) <= 0.02f * std::max(w1, w2)) {
        w1 = 1;
        w2 = 1;
    }
    const float widest = std::max(w1, w2);
    const float h1 = r1 * w1;
    const float h2 = r2 * w2;
    const float total = h1 + h2;
    const bool first_on_top = swapped;
    quarn_tall_ratio = widest / total;
    quarn_ds_second_on_top = first_on_top ? 0 : 1;
    if (second_h >= 1) {
        quarn_ds_second_ratio = static_cast<float>(second_w) / static_cast<float>(second_h);
    }
    quarn_ds_split = (first_on_top ? h1 : h2) / total;
    quarn_ds_first_width = w1 / widest;
    quarn_ds_second_width = w2 / widest;
}

int panel_width() {
    if (quarn_ds_panel_first != 0 && first_h >= 1) {
        return first_w * 1080 / first_h;
    }
    return second_h >= 1 ? second_w * 1080 / second_h : 1440;
}

} // namespace quarn::ds

using namespace quarn::ds;

extern "C" bool quarn_ds_active() { return have_second; }

extern "C" float quarn_ds_width_share(int first) { return first != 0 ? quarn_ds_first_width : quarn_ds_second_width; }

extern "C" bool quarn_ds_first_part(float* top, float* bottom) {
    if (!have_second) {
        return false;
    }
    if (quarn_ds_second_on_top != 0) {
        *top = quarn_ds_split;
        *bottom = 1;
    } else {
        *top = 0;
        *bottom = quarn_ds_split;
    }
    return true;
}

extern "C" float quarn_ds_k() { return (4.0f / 3.0f) / quarn_tall_ratio; }
