// The drive panel's upper rows: the scoreboard in the header (each side's
// logo or short name, the scores, the period and clock, a bar under the
// side with the ball), the down and distance between the selector caps with
// the spot of the ball, and the field chart of the drive.
#include <presentation/ds_markup.hpp>

#include "ds_drive_sections.hpp"
#include "ds_internal.hpp"

#include <algorithm>
#include <cstdlib>

namespace quarn::ds {

namespace {

// Builds the markup for three bands of the drive panel as strings; nothing is drawn here.
// Horizontal places come from the panel layout and its compact or full set of sizes, while
// vertical places are fixed numbers. The bands therefore stay apart only while those numbers
// agree: the header ends near 130, the selector caps fill 172 to 332 and the chart 348 to 430. The
// live state and the drive log are only read, and later boxes lie over earlier ones.
const std::string nowrap_heading = std::string(heading_style) + "white-space:nowrap;";
constexpr const char* bright_yellow = "#ffe14a";
// The scoreboard's centre line.
constexpr int board_middle = 78;

// The columns depend on each other: second_offset is logo_box plus the 8 units of margin side 0
// gets, and bar_offset is half of what bar_width leaves of logo_box, as in (110 - 55) / 2 = 27.
struct BoardSizes {
    int logo_box;
    int second_offset; // of side 1's logo box from the content's right
    int name_top;
    int name_size;
    int bar_offset;
    int bar_width;
    int score_width;
    int score_size;
    int clock_size;
    int largest_down;
};

constexpr BoardSizes compact_sizes{110, 118, 50, 56, 27, 55, 72, 70, 34, 112};
constexpr BoardSizes full_sizes{330, 338, 34, 88, 82, 165, 170, 104, 56, 136};

const BoardSizes& sizes(const PanelLayout& layout) { return layout.compact ? compact_sizes : full_sizes; }

// The aspect the logo was decoded with; 2.0 when none is known or it is
// out of reason.
float logo_aspect(int side) {
    const uint32_t word = side_logo_word(side);
    float aspect = 0;
    if (word != 0) {
        std::lock_guard lock(primary_mutex);
        if (const auto found = logo_aspects.find(word); found != logo_aspects.end()) {
            aspect = found->second;
        }
    }
    // Both limits are exclusive, and the 0 left by a missing logo or entry fails the test too, so
    // callers can divide by the result.
    return aspect > 0.2f && aspect < 6.0f ? aspect : 2.0f;
}

std::string side_mark(const PanelLayout& layout, const LiveState& state, int side) {
    const BoardSizes& size = sizes(layout);
    const int x = side == 0 ? layout.left + 8 : layout.right() - size.second_offset;
    // Only the lowest bit of offense names the side. A logo shows possession by the bar under it,
    // a written name by its yellow colour.
    const bool has_ball = (state.offense & 1) == side;
    const std::string logo = side_logo(side);
    if (logo.empty()) {
        return text_at(x, size.name_top, size.logo_box, side == 0 ? "left" : "right", size.name_size,
                       has_ball ? bright_yellow : "#ffffff", heading_style, team_name(state, side));
    }
    const float aspect = logo_aspect(side);
    int w = static_cast<int>(aspect * 100.0f);
    int h = 100;
    // A logo is 100 high unless that makes it too wide. With aspect 2.0 the full box of 330 keeps
    // 200 by 100, while the compact box of 110 gives 110 by 55, placed 40 down so that it stays
    // centred in the same band.
    if (w > size.logo_box) {
        w = size.logo_box;
        h = static_cast<int>(static_cast<float>(size.logo_box) / aspect);
    }
    std::string out = "<img src=\"" + logo +
                      "\" style=\"position:absolute;left:" + std::to_string(x + (size.logo_box - w) / 2) +
                      "dp;top:" + std::to_string((100 - h) / 2 + 18) + "dp;width:" + std::to_string(w) +
                      "dp;height:" + std::to_string(h) + "dp;\"/>";
    if (has_ball) {
        out += box_at(x + size.bar_offset, 122, size.bar_width, 6, "background-color:#ffe14a;");
    }
    return out;
}

std::string color_style(const std::string& colour, const char* otherwise) {
    return std::string("background-color:") + (colour.empty() ? otherwise : colour.c_str()) + ";";
}

} // namespace

std::string scoreboard(const PanelLayout& layout, const LiveState& state) {
    const BoardSizes& size = sizes(layout);
    const int score_top = board_middle - size.score_size / 2;
    // The literals repeat the size tables: 182 is 110 + 72 and 500 is 330 + 170, a logo box plus a
    // score. The clock gets what two such pairs leave, hence 364 and 1000. Change them together
    // with the tables.
    return side_mark(layout, state, 0) + side_mark(layout, state, 1) +
           text_at(layout.left + size.logo_box, score_top, size.score_width, "center", size.score_size, "#ffffff",
                   heading_style, std::to_string(state.score_a)) +
           text_at(layout.right() - (layout.compact ? 182 : 500), score_top, size.score_width, "center",
                   size.score_size, "#ffffff", heading_style, std::to_string(state.score_b)) +
           text_at(layout.left + size.logo_box + size.score_width, board_middle - size.clock_size / 2,
                   layout.content - (layout.compact ? 364 : 1000), "center", size.clock_size, "#8feff5",
                   nowrap_heading.c_str(), field_text(state.clock_text));
}

std::string situation_band(const PanelLayout& layout, const LiveState& state) {
    const std::string situation = field_text(state.situation);
    const std::string down = down_part(situation);
    const size_t at = situation.find(" at ");
    // The spot is the text after the first " at "; without one the lower line ends at "ball".
    const std::string spot = at == std::string::npos ? "" : situation.substr(at + 4);
    const int largest = sizes(layout).largest_down;
    int type = largest;
    if (!down.empty()) {
        // Estimates a character as 0.46 of the type size and fits the text between the caps. Ten
        // characters in a content width of 690 give 600 / 4.6 = 130, which the compact layout then
        // cuts to 112. An empty text skips the division.
        type = static_cast<int>(static_cast<float>(layout.content - 90) / (static_cast<float>(down.size()) * 0.46f));
    }
    type = type < 20 ? 20 : std::min(type, largest);
    const int l = layout.left;
    const int r = layout.right() - 36;
    const std::string team = team_name(state, state.offense);
    return image_at("selector_cap_l.t", l, 172, 36, 42) + image_at("selector_cap_l.c", l, 214, 36, 76) +
           image_at("selector_cap_l.b", l, 290, 36, 42) + image_at("selector_cap_r.t", r, 172, 36, 42) +
           image_at("selector_cap_r.c", r, 214, 36, 76) + image_at("selector_cap_r.b", r, 290, 36, 42) +
           text_at(l, 226 - type / 2, layout.content, "center", type, "#f6d400", nowrap_heading.c_str(), down) +
           text_at(l, 283, layout.content, "center", 42, "#ffffff", heading_style,
                   team + (spot.empty() ? " ball" : " ball, " + spot));
}

std::string field_chart(const PanelLayout& layout, const LiveState& state, const DriveLog& log) {
    const int l = layout.left;
    const int c = layout.content;
    // Each end zone is 8 % of the content: a width of 1000 gives zones of 80 and a field of 840,
    // so ten yards are 84 units.
    const int zone = c * 8 / 100;
    const int field = l + zone;
    const int field_w = c - 2 * zone;
    const int offense = state.offense & 1;
    std::string out = box_at(l - 3, 353, c + 6, 72, "background-color:#8feff5b2;") +
                      box_at(field, 356, field_w, 66, "background-color:#14682c;") +
                      box_at(l, 356, zone, 66, color_style(team_color(offense), "#3f0a5f")) +
                      box_at(l + c - zone, 356, zone, 66, color_style(team_color(1 - offense), "#b3101e"));
    for (int k = 1; k <= 9; ++k) {
        out += box_at(field - 1 + (10 * k * field_w) / 100, 356, k == 5 ? 4 : 2, 66, "background-color:#ffffff8c;");
    }
    // Position 0 is the edge beside the offence's own zone on the left, so 25 on a field of 840
    // lands 210 units in. Clamping keeps the marker on the field.
    const int ball = field + std::clamp(state.ball, 0, 100) * field_w / 100;
    // The strip spans the drive's start and the ball in either order; green means ground gained,
    // orange ground lost.
    if (log.drive.plays > 0 && state.ball != log.drive_start) {
        const int start = field + std::clamp(log.drive_start, 0, 100) * field_w / 100;
        out += box_at(std::min(ball, start), 378, std::abs(ball - start), 22,
                      log.drive_start < state.ball ? "background-color:#8feff5d0;" : "background-color:#ff6a3dd0;");
    }
    // The line to gain is left out above 99, and a negative one is drawn at the left goal line.
    if (state.play_kind == 0 && state.first_down <= 99) {
        out += box_at(field + (std::max(state.first_down, 0) * field_w) / 100 - 3, 348, 6, 82,
                      "background-color:#ffa21f;");
    }
    // The ball comes last so that its marker covers the strip and the line to gain.
    return out + box_at(ball - 3, 348, 6, 82, "background-color:#ffffff;");
}

} // namespace quarn::ds
