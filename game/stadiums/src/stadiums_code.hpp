// What every translated function of the stadium overlays uses: the helpers
// every game section shares, the overlays' functions and the main segment's
// names and image loads.
#pragma once

#include <stadiums/functions.hpp>

#include <main_segment/image_loads.hpp>
#include <main_segment/names.hpp>

#include <boot/functions.hpp>

#include <game_code.hpp>

namespace stadiums {

using namespace game_code;

} // namespace stadiums
