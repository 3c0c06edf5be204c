// The drive panel's lower half: the drive's plays, yards and time on three
// glass tiles, and its play-by-play list with paging when it holds more
// plays than fit, or "First play of the drive" before its first play.
#include <presentation/ds_markup.hpp>

#include "ds_drive_sections.hpp"
#include "ds_internal.hpp"

#include <algorithm>
#include <cstdio>

namespace quarn::ds {

namespace {

constexpr const char* label_style = "font-weight:700;";

// The lower half is narrow up to 1000 units: tiles in a row above the
// list; wider, the tiles stand in a column left of it.
bool narrow(const PanelLayout& layout) { return layout.inner <= 1000; }

int rows_fitting(const PanelLayout& layout) { return narrow(layout) ? 4 : 6; }

// The type size that fits n bytes in a width, between 20 and the largest.
int fitted(int width, size_t bytes, float per_byte, int largest) {
    if (bytes == 0) {
        return largest;
    }
    const int size = static_cast<int>(static_cast<float>(width) / (static_cast<float>(bytes) * per_byte));
    return std::min(size < 21 ? 20 : size, largest);
}

std::string clock_text(int seconds) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Clamps the list's scroll to the rows that exist and stores it back,
// unless the input side changed it meanwhile: the next build clamps that.
int clamped_scroll(int hidden) {
    int32_t seen = drive_scroll.load();
    const int scroll = seen < 0 ? 0 : std::min(seen, std::max(hidden, 0));
    drive_scroll.compare_exchange_strong(seen, scroll);
    return scroll;
}

std::string play_row(const Box& list, const PlayRow& row, int j, bool compact) {
    const int y = list.top + 105 + 78 * j;
    const int chip = compact ? 204 : 260;
    std::string out;
    if (j > 0) {
        out += box_at(list.left + 24, y - 40, list.width - 48, 2, "background-color:#8feff53d;");
    }
    out += box_at(list.left + 24, y - 26, chip, 52,
                  "background-color:#0d1a3a;border-width:2dp;border-color:#8feff53d;border-radius:4dp;");
    const int down_size = fitted(chip - 12, row.down.size(), 0.56f, 34);
    out += text_at(list.left + 24, y - down_size / 2, chip, "center", down_size, "#b8c4da",
                   "font-weight:700;white-space:nowrap;", row.down);
    const int result_w = list.width - chip - 202;
    const int result_size = fitted(result_w, row.result.size(), 0.48f, 54);
    const std::string result_style = std::string(heading_style) + "white-space:nowrap;";
    out += text_at(list.left + 24 + chip + 20, y - result_size / 2, result_w, "left", result_size, "#ffffff",
                   result_style.c_str(), row.result);
    return out +
           text_at(list.left + list.width - 154, y - 30, 130, "right", 60, row.color.c_str(), heading_style, row.gain);
}

} // namespace

Box list_box(const PanelLayout& layout) {
    if (narrow(layout)) {
        return {layout.left, 596, layout.inner, 396};
    }
    return {layout.left + 352, 446, layout.inner - 352, 546};
}

std::string drive_statistics(const PanelLayout& layout, const DriveLog& log) {
    const bool in_row = narrow(layout);
    const int tile_w = in_row ? (layout.inner - 24) / 3 : 340;
    const int tile_h = in_row ? 136 : 174;
    const char* labels[3] = {"Plays", "Yards", "Time"};
    const std::string values[3] = {std::to_string(log.drive.plays), std::to_string(log.drive.yards),
                                   clock_text(log.drive.seconds)};
    std::string out;
    for (int i = 0; i < 3; ++i) {
        const int x = in_row ? layout.left + i * (tile_w + 12) : layout.left;
        const int y = in_row ? 446 : 446 + i * (tile_h + 12);
        out += glass_at(x, y, tile_w, tile_h) +
               text_at(x, y + 13, tile_w, "center", 26, "#8feff5", label_style, labels[i]) +
               text_at(x, y + tile_h / 2 - 21, tile_w, "center", 74, "#ffffff", heading_style, values[i]);
    }
    return out;
}

std::string drive_list(const PanelLayout& layout, const DriveLog& log) {
    const Box list = list_box(layout);
    const int count = static_cast<int>(log.rows.size());
    const int shown = std::min(rows_fitting(layout), count);
    const int hidden = count - shown;
    const int scroll = clamped_scroll(hidden);
    const int first = hidden - scroll;
    std::string out =
        glass_at(list.left, list.top, list.width, list.height) +
        text_at(list.left + 28, list.top + 21, list.width / 2, "left", 30, "#8feff5", label_style, "This drive");
    if (hidden > 0) {
        char paging[48];
        std::snprintf(paging, sizeof(paging), "%s%d-%d of %d%s", first > 0 ? "\u25b2 " : "", first + 1, first + shown,
                      count, scroll > 0 ? " \u25bc" : "");
        out += text_at(list.left + list.width / 2, list.top + 21, list.width / 2 - 28, "right", 30, "#ffe14a",
                       label_style, paging);
    }
    out += image_at("rule_chrome", list.left + 28, list.top + 56, list.width - 56, 6);
    for (int j = 0; j < shown; ++j) {
        out += play_row(list, log.rows[static_cast<size_t>(first + j)], j, layout.compact);
    }
    if (count == 0) {
        out += text_at(list.left + 28, list.top + (926 - list.top) / 2 + 38, list.width - 56, "center",
                       layout.compact ? 44 : 56, "#b8c4da", heading_style, "First play of the drive");
    }
    return out;
}

} // namespace quarn::ds
