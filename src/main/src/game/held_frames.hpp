// A test setting that holds the game below its speed: each display list
// waits a while on the graphics thread before the renderer takes it, as a
// slow GPU or a large window would keep it, so that the game's logic frames
// wait on their pictures. The input path is left as it is. Only the tests
// (VELMOR_TESTING set) and developer mode honour it: a player's program
// runs at the game's own speed whatever its environment says.
#pragma once

#include <divederirid/renderer.hpp>

#include <memory>

namespace quarn {

// The renderer context as it is, or wrapped so that each display list waits
// the milliseconds QUARN_FRAME_HOLD_MS names.
std::unique_ptr<divederirid::renderer::RendererContext>
hold_frames_as_set(std::unique_ptr<divederirid::renderer::RendererContext> context, bool developer_mode);

// Whether a display list waits now: the game is held on purpose, and the
// watches of a stuck game take no frame that waits for one that stopped.
bool frame_held_back();

} // namespace quarn
