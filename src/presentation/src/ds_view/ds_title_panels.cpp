// The second screen's fixed panels: the title page shown while no match
// state is at hand, the Settings button in the bottom right corner of the
// title and drive panels, the layer of the three receiver badges and the
// short-lived ring where the second screen was touched.
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include "ds_internal.hpp"

#include <document/element_factory.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn::ds {

namespace {

// The lockup's art is drawn at 738 : 96, its bottom edge 473 units down.
constexpr int lockup_art_width = 738;
constexpr int lockup_art_height = 96;
constexpr int lockup_bottom = 473;
constexpr int widest_lockup = 1100;
constexpr int largest_title = 190;
// A badge is a circle 94 units across, centred over its point and resting
// on it.
constexpr double badge_size = 94;
constexpr int ring_size = 120;

} // namespace

std::string panel_title(int width) {
    const int lockup_w = std::min(width * 85 / 100, widest_lockup);
    const int lockup_h = lockup_w * lockup_art_height / lockup_art_width;
    const int title_size = std::min(width / 5, largest_title);
    return "<div style=\"position:absolute;left:0;right:0;top:0;bottom:0;background-color:#020712;\">" + grid() +
           image_at("logo27_lockup", (width - lockup_w) / 2, lockup_bottom - lockup_h, lockup_w, lockup_h) +
           "<div style=\"position:absolute;left:0;right:0;top:530dp;text-align:center;font-size:" +
           std::to_string(title_size) + "dp;color:#f6d400;" + heading_style + "\">QUARN DS</div>" +
           panel_settings(width) + "</div>";
}

std::string panel_settings(int width) {
    return box_at(width - 236, 1010, 212, 56,
                  "background-color:#0d1a3a;border-width:2dp;border-color:#8feff561;border-radius:4dp;") +
           text_at(width - 236, 1021, 212, "center", 34, "#b8c4da", heading_style, "Settings");
}

std::string panel_badges() {
    std::string out;
    std::lock_guard lock(badges_mutex);
    for (size_t i = 0; i < badges.size(); ++i) {
        char style[360];
        std::snprintf(style, sizeof(style),
                      "display:none;position:absolute;width:%.0fdp;height:%.0fdp;border-width:3dp;"
                      "border-color:#ffffffdc;border-radius:%.0fdp;background-color:#080c1cc8;text-align:center;"
                      "line-height:%.0fdp;font-family:promptfont;font-size:%.0fdp;color:#ffffff;margin-left:-%.0fdp;"
                      "margin-top:-%.0fdp;",
                      badge_size, badge_size, badge_size / 2, badge_size - 6, 0.62 * badge_size, badge_size / 2,
                      badge_size);
        // A label is one glyph of the button font; escaped all the same, so
        // that no label can end the element early.
        out += "<div id=\"b" + std::to_string(i) + "\" style=\"" + style + "\">" + doc::escape_markup(badges[i].label) +
               "</div>";
    }
    return out;
}

std::string second_mark(int width) {
    if (quarn_ds_panel_first != 0 || now_ms() >= second_mark_until) {
        return "";
    }
    const float x = second_mark_x;
    const float y = second_mark_y;
    const int left = static_cast<int>(static_cast<float>(width) * x) - ring_size / 2;
    const int top = static_cast<int>(y * 1080.0f) - ring_size / 2;
    return box_at(left, top, ring_size, ring_size, "border-width:8dp;border-color:#ffffffdc;border-radius:60dp;");
}

} // namespace quarn::ds
