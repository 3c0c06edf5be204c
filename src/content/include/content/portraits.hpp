// A roster player's portrait for the crew pages and the crews' web page:
// one of the game's two half-face images, re-tinted to the player's skin
// tone, mirrored into a whole face, enlarged and set on his club's helmet
// colour. Any thread may ask; calls are served one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

inline constexpr unsigned portrait_width = 96;
inline constexpr unsigned portrait_height = 70;

// True with a 96 x 70 RGBA picture, rows from the top; false, with nothing
// touched, while the face image that the tone needs is unavailable.
bool quarn_portrait(int skin, const std::string& team, std::vector<uint8_t>& rgba, int& width, int& height);

} // namespace quarn
