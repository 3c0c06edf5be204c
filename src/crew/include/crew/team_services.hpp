// What the crews use of the teams and uniforms: the game's own player
// portrait, the all-star switch of the uniform picker and the uniform sets
// that all-star players wear.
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
// The uniform set for a team index: its 2026 kit (mode 0), the game's own
// (1) or one drawn by `random` (2), dark or light.
int uniform_set_pick(int team, int mode, bool dark, uint32_t random);
// The team and uniform set the player in the side's line-up slot wears.
void mixed_plan(int side, int slot, int team, int set);

// The Rules switch "uniform_picker".
bool uniform_picker_on();
// The uniform choice in force for a side (0 the player's team, 1 the CPU's)
// when it was made for that team slot, else -1.
int uniform_current(int side, int slot);
struct UniformChoice {
    // -1 the game's choice, 0 and 1 the standard uniforms, 2 + i the
    // team's extra sets.
    int id;
    std::string label;
};
std::vector<UniformChoice> uniform_choices(int slot);
// Makes the game dress the side's team slot in the choice.
void uniform_season_pick(uint8_t* rdram, int side, int slot, int choice);

} // namespace quarn
