// A player's movement before the snap, reached through the mode routines
// (a0 his record): the passer of a play not yet over is moved by the stick
// itself, anyone else by the general steering; and the stop that leaves a
// player standing where he is.
#include "control_rules.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t passer_mode = 5;

} // namespace

extern "C" void ovl_a_func_802F6774(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F6774, 0x802F6774) {
        if (field(rdram, low(ctx->r4), player::mode) == passer_mode && word(rdram, play_state) != phase_over) {
            QUARN_CALL(steered, ovl_a_func_802F7D18);
            return;
        }
        QUARN_CALL(steering, ovl_a_func_802F67C0);
    }
}

extern "C" void ovl_a_func_802FADD0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    real(rdram, record, player::vel_x) = 0.0f;
    real(rdram, record, player::vel_y) = 0.0f;
    real(rdram, record, player::vel_z) = 0.0f;
}
