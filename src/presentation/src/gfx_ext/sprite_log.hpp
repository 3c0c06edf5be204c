// Development log of the sprites the game draws and of the art touching
// the screen's edges, for finding what a wide window must place.
#pragma once

#include "sprite_geometry.hpp"

#include <presentation/sprite_hooks.hpp>

namespace quarn::gfx_ext {

void log_sprite(const SpriteGeometry& sprite, bool match_camera, SpriteHud& hud, const SpriteSwitches& switches);

} // namespace quarn::gfx_ext
