#include "faces.hpp"
#include "flow_state.hpp"
#include "probowl_prompt.hpp"

#include <crew/crew_update.hpp>

#include <saves/savestate.hpp>

namespace quarn {

void crew_update() {
    // Background headshots wait while a play runs.
    crew::preload_go = quarn_play_mode() != 2;
    crew::faces_tick();
    crew::probowl_prompt_step();
}

} // namespace quarn
