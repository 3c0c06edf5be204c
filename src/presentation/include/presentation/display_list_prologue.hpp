// What the game's task start does to a graphics task before the signal
// processor sees it: counts the frame, culls the jersey cards behind far
// player bodies and turns on the renderer's extended commands.
#pragma once

#include <atomic>
#include <cstdint>

namespace quarn::gfx_ext {

// Graphics tasks started so far; the play-select test reads it from the UI
// thread and the renderer.
inline std::atomic<int32_t> gfx_frames{0};

struct PrologueSwitches {
    bool jersey_fix = true;
};

void display_list_prologue(uint8_t* rdram, uint32_t task, const PrologueSwitches& switches);

// Returns the number of far bodies whose torso cards were culled.
int fix_far_torsos(uint8_t* rdram, uint32_t list, uint32_t size);

} // namespace quarn::gfx_ext
