// What the crews use of the teams and uniforms: the game's own player
// portrait and the all-star switch of the uniform picker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// The game's portrait for a skin tone on the team's colour, 96 x 70 RGBA;
// false when the game's face images can't be read.
bool quarn_portrait(int skin, const std::string& team, std::vector<uint8_t>& pixels, int& width, int& height);
// Whether side 0 or 1 plays as the all-star crew.
bool probowl_on(int side);

} // namespace quarn
