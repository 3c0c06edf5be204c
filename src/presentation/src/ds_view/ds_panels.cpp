// The companion panels in their plain form: a title page, the drive in
// progress with its play list, the tap mark and the receiver badges, built
// from the markup builders on every tick.
#include <presentation/ds_drive_log.hpp>
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include "ds_internal.hpp"

#include <document/element_factory.hpp>

#include <algorithm>

namespace quarn::ds {

namespace {

constexpr const char* display_font = "font-family:Barlow Condensed;font-style:italic;font-weight:800;";
constexpr const char* label_font = "font-weight:700;";
constexpr const char* ground = "background-color:#020712;";
constexpr int row_height = 64;
constexpr int rows_shown = 6;
// The play list sits in the lower part of the panel, where taps scroll it.
constexpr int list_top = 470;

// Covers the full panel, so it has to come first in the text for later elements to be drawn over
// it.
std::string panel_ground(int width) { return box_at(0, 0, width, 1080, ground); }

std::string score_line(int width, const LiveState& state) {
    // The two scores meet around the middle with a gap of 80 dp: at width 1920 the left one ends
    // at 920 and the right one starts at 1000.
    const int half = width / 2;
    return text_at(0, 60, half - 40, "right", 96, "#ffffff", display_font,
                   std::string(state.team_a) + " " + std::to_string(state.score_a)) +
           text_at(half + 40, 60, half - 40, "left", 96, "#ffffff", display_font,
                   std::to_string(state.score_b) + " " + state.team_b) +
           text_at(0, 180, width, "center", 48, "#8feff5", label_font, state.clock_text) +
           text_at(0, 250, width, "center", 56, "#f6d400", display_font, state.situation);
}

// Reads drive_log without locking; panel_drive holds drive_mutex around the call.
std::string play_list(int width) {
    const DriveLog& log = drive_log;
    const int count = static_cast<int>(log.rows.size());
    // Scroll counts rows back from the newest and is clamped on each build, so a value left over
    // from a longer drive cannot run past the start. With 10 rows the limit is 4, and with six or
    // fewer it is 0.
    const int scroll = std::clamp(drive_scroll.load(), 0, std::max(0, count - rows_shown));
    const int last = count - scroll;
    std::string out = text_at(40, 360, width - 80, "left", 44, "#b8c4da", label_font,
                              log.drive.team + " drive: " + std::to_string(log.drive.plays) + " plays, " +
                                  std::to_string(log.drive.yards) + " yds");
    // With 10 rows and a scroll of 2, last is 8 and rows 2 to 7 are drawn, oldest on top. The
    // sixth line starts at 470 + 5 * 64 = 790, which leaves room for the last drive at 900.
    for (int i = std::max(0, last - rows_shown), line = 0; i < last; ++i, ++line) {
        const PlayRow& row = log.rows[static_cast<size_t>(i)];
        const int top = list_top + line * row_height;
        out += text_at(40, top, 300, "left", 44, "#ffffff", label_font, row.down);
        // The result column ends at width - 240, 20 dp before the gain column begins.
        out += text_at(360, top, width - 600, "left", 44, "#ffffff", label_font, row.result);
        out += text_at(width - 220, top, 180, "right", 44, row.color.c_str(), display_font, row.gain);
    }
    if (!log.last_drive.team.empty()) {
        out += text_at(40, 900, width - 80, "left", 40, "#b8c4da", label_font,
                       "Last drive: " + log.last_drive.team + ", " + log.last_drive.result);
    }
    return out;
}

} // namespace

std::string panel_title(int width) {
    return panel_ground(width) + text_at(0, 400, width, "center", 160, "#ffffff", display_font, "Velmor") +
           text_at(0, 600, width, "center", 48, "#8feff5", label_font, "Two screens");
}

std::string panel_drive(bool clip_shown, int width, const LiveState& state) {
    // The clip takes the panel's upper corner; the score moves beside it.
    const int score_width = clip_shown ? width - 600 : width;
    // Held until the whole text is built, so the rows cannot change between counting and drawing
    // them. std::mutex is not recursive, so nothing called from here may lock it again.
    std::lock_guard lock(drive_mutex);
    return panel_ground(width) + score_line(score_width, state) + play_list(width);
}

std::string second_mark(int width) {
    // The expiry time is compared with now_ms(), so it must be set from that same clock.
    if (now_ms() >= second_mark_until) {
        return "";
    }
    // The mark is stored as fractions of the panel, which lets it fit any width: 0.5 at width 1920
    // gives x 960, and the box starts at 920. A radius of half the 80 dp side makes it a ring.
    const int x = static_cast<int>(second_mark_x * static_cast<float>(width));
    const int y = static_cast<int>(second_mark_y * 1080.0f);
    return box_at(x - 40, y - 40, 80, 80, "border:6dp #8feff5;border-radius:40dp;");
}

std::string panel_badges() {
    std::string out;
    std::lock_guard lock(badges_mutex);
    for (size_t i = 0; i < badges.size(); ++i) {
        // The id carries the badge's index in the list, b0 for the first. No left or top is given
        // here, and the line height equals the box height to centre the label vertically.
        out += "<div id=\"b" + std::to_string(i) +
               "\" style=\"position:absolute;width:120dp;height:120dp;background-color:#0d1a3a;"
               "border:4dp #8feff5;border-radius:60dp;font-family:promptfont;font-size:80dp;line-height:120dp;"
               "text-align:center;color:#ffffff;\">" +
               doc::escape_markup(badges[i].label) + "</div>";
    }
    return out;
}

} // namespace quarn::ds
