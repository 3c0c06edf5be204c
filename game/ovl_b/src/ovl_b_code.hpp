// What every translated function of the front-end overlay uses: the helpers
// every game section shares, the overlay's functions, and the resident
// segments' functions, names and engine calls it makes.
#pragma once

#include <ovl_b/functions.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <boot/functions.hpp>

#include <game_code.hpp>

namespace ovl_b {

using namespace game_code;

} // namespace ovl_b
