// What the two-screen mode's files share among themselves.
#pragma once

#include <presentation/ds_drive_log.hpp>

#include <string>

struct SDL_Window;

namespace quarn::ds {

void reset_quality_for_test();
void reset_screen_for_test();
// The tick's step that turns the mode on and off.
void follow_second_screen(SDL_Window* window);

// The display face of titles, buttons and large figures.
inline constexpr const char* heading_style = "font-family:Barlow Condensed;font-style:italic;font-weight:800;";

// The companion panels: the title page, the drive in progress, the
// Settings button both end with, the tap mark and the receiver badges,
// each one markup text W units wide and 1080 high.
std::string panel_title(int width);
std::string panel_drive(bool clip_shown, int width, const LiveState& state);
std::string panel_settings(int width);
std::string second_mark(int width);
std::string panel_badges();

} // namespace quarn::ds
