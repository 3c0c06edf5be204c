// The drive panel's last sections: the tip card over the drive list while
// a hint is shown for the upper screen, the line about the last finished
// drive and the Screens and Replay buttons along the bottom.
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>

#include "ds_drive_sections.hpp"
#include "ds_internal.hpp"

#include <algorithm>
#include <cstdio>

namespace quarn::ds {

namespace {

constexpr const char* button_style =
    "background-color:#0d1a3a;border-width:2dp;border-color:#8feff561;border-radius:4dp;";
constexpr const char* replay_button_style =
    "background-color:#0d1a3a;border-width:2dp;border-color:#f6d40080;border-radius:4dp;";

std::string last_drive_line(const PanelLayout& layout, const DriveLog& log) {
    const Drive& last = log.last_drive;
    // The line shows at the start of a drive, and only on a panel wide
    // enough to hold it beside the buttons.
    if (last.team.empty() || log.rows.size() > 2 || layout.inner <= 977) {
        return "";
    }
    char head[80];
    std::string text;
    int largest = 0;
    if (layout.compact) {
        std::snprintf(head, sizeof(head), "Last: %s, %d plays, %d yds", last.team.c_str(), last.plays, last.yards);
        text = head;
        if (!last.end_code.empty()) {
            text += ", " + last.end_code;
        }
        largest = 24;
    } else {
        std::snprintf(head, sizeof(head), "Last drive: %s, %d plays, %d yds, ", last.team.c_str(), last.plays,
                      last.yards);
        text = head + last.result;
        largest = 30;
    }
    const int room = layout.inner - 678;
    int size = largest;
    if (!text.empty()) {
        size = static_cast<int>(static_cast<float>(room) / (static_cast<float>(text.size()) * 0.56f));
    }
    size = size < 20 ? 20 : std::min(size, largest);
    return text_at(layout.left, 1038 - size / 2, room, "left", size, "#b8c4da", "font-weight:700;white-space:nowrap;",
                   text);
}

} // namespace

std::string tip_card(const PanelLayout& layout) {
    const Neighbours& wired = neighbours();
    std::string title;
    std::string body;
    if (wired.upper_hint == nullptr || !wired.upper_hint(title, body)) {
        return "";
    }
    const Box list = list_box(layout);
    const bool compact = layout.compact;
    // The body is the hint's own markup, shown as it is written.
    return box_at(list.left, list.top, list.width, list.height, "background-color:#0b1530;border-radius:6dp;") +
           glass_at(list.left, list.top, list.width, list.height) +
           box_at(list.left + 4, list.top + 4, 8, 984 - list.top, "background-color:#f6d400;") +
           text_at(list.left + 36, list.top + 22, list.width - 72, "left", compact ? 26 : 30, "#8feff5",
                   "font-weight:700;letter-spacing:2dp;", "TIP") +
           text_at(list.left + 36, list.top + 60, list.width - 72, "left", compact ? 46 : 56, "#f6d400", heading_style,
                   title) +
           "<div style=\"position:absolute;left:" + std::to_string(list.left + 36) +
           "dp;top:" + std::to_string(list.top + (compact ? 124 : 138)) +
           "dp;width:" + std::to_string(list.width - 72) + "dp;font-size:" + std::to_string(compact ? 34 : 40) +
           "dp;line-height:1.3;color:#f2f2f2;\">" + body + "</div>";
}

std::string footer(const PanelLayout& layout, const DriveLog& log) {
    const int w = layout.width;
    return last_drive_line(layout, log) + box_at(w - 684, 1010, 212, 56, button_style) +
           text_at(w - 684, 1021, 212, "center", 34, "#b8c4da", heading_style, "Screens") +
           box_at(w - 460, 1010, 212, 56, replay_button_style) +
           text_at(w - 460, 1021, 212, "center", 34, "#f6d400", heading_style, "Replay");
}

} // namespace quarn::ds
