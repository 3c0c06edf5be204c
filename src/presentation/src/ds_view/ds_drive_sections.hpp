// The drive panel's sections and the metrics they share. Every section is
// built with drive_mutex held by the panel builder.
#pragma once

#include <presentation/ds_drive_log.hpp>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quarn::ds {

// The panel's metrics for one build. A shown clip makes the panel compact
// and takes either the top-right corner or the left column.
struct PanelLayout {
    int width = 0;        // W
    bool compact = false; // a clip is shown
    int left = 0;         // L: where the content starts
    int inner = 0;        // I: the width below the clip's corner
    int content = 0;      // C: the width beside the clip's corner
    int right() const { return left + content; }
};

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A text field of the live state, up to its end even without a NUL.
template <size_t N>
std::string field_text(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}
inline std::string team_name(const LiveState& state, int side) {
    return (side & 1) == 0 ? field_text(state.team_a) : field_text(state.team_b);
}

PanelLayout panel_layout(bool clip_shown, bool clip_right, int width);
// The box of the drive's play list, which the tip card covers.
Box list_box(const PanelLayout& layout);

// The logo word of a side's team record, or 0 when it names no logo image
// (also before console RAM exists and for the 1999 teams).
uint32_t side_logo_word(int side);
// The image name of a side's logo, or "" when the side shows its short
// name; decodes each logo once per run.
std::string side_logo(int side);
void reset_logos_for_test();
// The logo pixels and what the panel takes from them.
struct Logo {
    std::vector<uint8_t> rgba;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t shown_width = 0; // 0 when the file gives none
    uint32_t shown_height = 0;
    float aspect = 0;
    std::string primary; // "" when no colour stands out
};
// Decodes a game image file; nothing when it is damaged or of a format the
// panel does not read.
std::optional<Logo> decode_logo(const std::vector<uint8_t>& file);

std::string scoreboard(const PanelLayout& layout, const LiveState& state);
std::string situation_band(const PanelLayout& layout, const LiveState& state);
std::string field_chart(const PanelLayout& layout, const LiveState& state, const DriveLog& log);
std::string drive_statistics(const PanelLayout& layout, const DriveLog& log);
std::string drive_list(const PanelLayout& layout, const DriveLog& log);
std::string tip_card(const PanelLayout& layout);
std::string footer(const PanelLayout& layout, const DriveLog& log);

} // namespace quarn::ds
