// The drive panel: the live match and the drive in progress, laid out for
// the three places of the last-play clip (the top-right corner, the left
// column, or none), one markup text built whole on every UI tick. The
// sections are drawn in order, each over the ones before it, and the
// Settings button comes last, on top.
#include <presentation/ds_markup.hpp>

#include "ds_drive_sections.hpp"
#include "ds_internal.hpp"

#include <lantern/frames/lantern_second_screen.hpp>

#include <algorithm>

namespace quarn::ds {

namespace {

constexpr const char* ground = "background-color:#020712;";
constexpr const char* clip_edge = "background-color:#8feff5b2;";
constexpr const char* tag_ground = "background-color:#b3101e;";
// The clip's corner on the right: 581 by 436 units.
constexpr int corner_w = 581;
constexpr int corner_h = 436;

std::string grid_over(const std::string& box_style) { return "<div style=\"" + box_style + "\">" + grid() + "</div>"; }

std::string background(const PanelLayout& layout, bool clip_shown, bool clip_right) {
    const int w = layout.width;
    if (!clip_shown) {
        return "<div style=\"position:absolute;left:0;right:0;top:0;bottom:0;background-color:#020712;\">" + grid() +
               "</div>";
    }
    if (clip_right) {
        return box_at(0, corner_h, w, 1080 - corner_h, ground) + box_at(0, 0, w - corner_w, corner_h, ground) +
               grid_over("position:absolute;left:0;right:0;top:" + std::to_string(corner_h) + "dp;bottom:0;") +
               grid_over("position:absolute;left:0;width:" + std::to_string(w - corner_w) +
                         "dp;top:0;height:" + std::to_string(corner_h) + "dp;") +
               box_at(w - corner_w - 4, 0, 4, corner_h + 4, clip_edge) +
               box_at(w - corner_w - 4, corner_h, corner_w + 4, 4, clip_edge) +
               box_at(w - 411, 386, 240, 46, tag_ground) +
               text_at(w - 411, 392, 240, "center", 34, "#ffe14a", heading_style, "Last play");
    }
    const int column = w / 3;
    const int tag_w = std::min(column, 300);
    const int tag_left = (column - tag_w) / 2;
    return box_at(column, 0, w - column, 1080, ground) +
           grid_over("position:absolute;left:" + std::to_string(column) + "dp;width:" + std::to_string(w - column) +
                     "dp;top:0;bottom:0;") +
           box_at(column - 4, 0, 4, 1080, clip_edge) + box_at(tag_left, 1020, tag_w, 60, tag_ground) +
           text_at(tag_left, 1029, tag_w, "center", 42, "#ffe14a", heading_style, "Last play");
}

} // namespace

PanelLayout panel_layout(bool clip_shown, bool clip_right, int width) {
    PanelLayout layout;
    layout.width = width;
    layout.compact = clip_shown;
    const int margin = clip_shown ? 24 : 44;
    const int column = clip_shown && !clip_right ? width / 3 : 0;
    layout.left = margin + column;
    layout.inner = width - column - 2 * margin;
    // Beside the clip's corner the rows keep its width free.
    layout.content = clip_shown && clip_right ? layout.inner - 593 : layout.inner;
    return layout;
}

std::string panel_drive(bool clip_shown, int width, const LiveState& state) {
    const bool clip_right = quarn_ds_clip_right != 0;
    const PanelLayout layout = panel_layout(clip_shown, clip_right, width);
    std::string markup;
    {
        std::lock_guard lock(drive_mutex);
        const DriveLog& log = drive_log;
        markup = background(layout, clip_shown, clip_right) +
                 frame_at("header_bevel", layout.left, 0, layout.content, 152, 44, 37) + scoreboard(layout, state) +
                 situation_band(layout, state) + field_chart(layout, state, log) + drive_statistics(layout, log) +
                 drive_list(layout, log) + tip_card(layout) + footer(layout, log);
    }
    return markup + panel_settings(width);
}

} // namespace quarn::ds
