// The widescreen factor: how far the renderer widens the game's 4:3 view to
// the window, which the game's culling and player drawing hooks use to draw
// players the game thinks are just off its screen.
#pragma once

#include <divederirid/context.hpp>
#include <divederirid/renderer.hpp>

#include <cstdint>

namespace quarn::widescreen {

// The view's horizontal extent relative to the game's 4:3 one for an aspect
// choice and a window of width x height pixels: 1 for 4:3 or narrower, at
// most 4.
float factor(divederirid::renderer::AspectRatio aspect, int width, int height);
// The factor the hooks use now.
float wide_now();

} // namespace quarn::widescreen

extern "C" {
int32_t quarn_force_color_clear();
// The game's culling process: its start, and for each player the test, a
// hiding for another reason, and the decision.
void quarn_ws_cull_begin();
void quarn_ws_cull_test(uint8_t* rdram, dideve_context* ctx);
void quarn_ws_cull_hidden(dideve_context* ctx);
void quarn_ws_cull_done(uint8_t* rdram, dideve_context* ctx);
// The flags the game's player drawing tests for a player record.
uint32_t quarn_ws_draw_flags(uint8_t* rdram, uint32_t record, uint32_t flags);
}
