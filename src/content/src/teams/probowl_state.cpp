/*
 * Holds each side's Pro Bowl state, shared with the toggle code; of it, only pro_side is
 * registered for save states.
 */
#include "probowl_state.hpp"

#include <content/uniform_picker.hpp>

#include <saves/state_modules.hpp>

namespace quarn {

bool pro_side[2] = {};
uint16_t pro_held[2] = {};
bool pro_asking[2] = {};
ProBowlLogo pro_logo[2];

namespace {

[[maybe_unused]] const bool registered = savestate_register_pod("probowl_sides", &pro_side);

} // namespace

void probowl_clear(int side) {
    pro_side[side] = false;
    pro_held[side] = 0;
    pro_asking[side] = false;
    // Forgets the slot, so probowl_reset has to put the logo back before it clears.
    pro_logo[side].slot = -1;
}

bool probowl_on(int side) { return side >= 0 && side <= 1 && pro_side[side]; }

void probowl_game_over() {
    probowl_clear(0);
    probowl_clear(1);
}

} // namespace quarn
