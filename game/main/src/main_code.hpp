// What every translated function of the main segment uses: the helpers every
// game section shares, the segment's names and its neighbours, and the
// overlays' routines it calls, which only the main segment sees.
#pragma once

#include <ovl_a/functions.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_c/functions.hpp>

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/names.hpp>
#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

#include <boot/console_libraries.hpp>
#include <boot/names.hpp>
#include <boot/music_player.hpp>

#include <game_code.hpp>

#include <dideve/contract.hpp>
#include <divederirid/context.hpp>

#include <cstdint>

namespace main_segment {

using namespace game_code;

// Masked owner selection: (value AND mask) = id.
inline bool selected(uint32_t value, uint32_t id, uint32_t mask) { return (value & mask) == id; }

inline uint32_t s0(dideve_context* ctx) { return low(ctx->r16); }
inline uint32_t s1(dideve_context* ctx) { return low(ctx->r17); }
inline uint32_t s2(dideve_context* ctx) { return low(ctx->r18); }
inline uint32_t s3(dideve_context* ctx) { return low(ctx->r19); }

} // namespace main_segment
