// The five stadium overlays: each is a section of one translated function at
// the same console address, loaded for the match's stadium, which loads
// that stadium's images.
#pragma once

#include <game_code.hpp>

#include <stadiums/names.hpp>

#include <array>

extern "C" {
GAME_FUNCTION(ovl_stadium1_func_80377D20);
GAME_FUNCTION(ovl_stadium2_func_80377D20);
GAME_FUNCTION(ovl_stadium3_func_80377D20);
GAME_FUNCTION(ovl_stadium4_func_80377D20);
GAME_FUNCTION(ovl_stadium5_func_80377D20);
}

namespace stadiums {

// Stadiums 1 to 5, in ROM order.
std::array<game_code::Section, 5> sections();

} // namespace stadiums
