// The role routines that only set a stick code and buttons: standing still,
// the rusher's start on the snap, and the lead player's copy of his side's
// human or the defence plan's shift.
#include "behaviour.hpp"

#include <cmath>

using namespace ovl_a;

namespace {

constexpr uint32_t press_period = 20;
constexpr uint32_t alternate_frame = 0x2;
constexpr uint32_t snap_slot = 4;
constexpr uint32_t passer_slot = 3;
constexpr uint32_t shift_left = 21;
constexpr uint32_t shift_right = 27;
// The far end's heading for each side with the ball.
constexpr uint32_t leader_stick_right = 0x100;
constexpr uint32_t leader_stick_left = 0x300;

int32_t plan_shift(uint8_t* rdram) { return signed_word(rdram, defense_plan + plan::active); }

} // namespace

// Three routines that keep the player standing, without buttons.
extern "C" void ovl_a_func_8030FD10(uint8_t* rdram, dideve_context*) { stand_still(rdram); }
extern "C" void ovl_a_func_8030FD28(uint8_t* rdram, dideve_context*) { stand_still(rdram); }
extern "C" void ovl_a_func_8030FD40(uint8_t* rdram, dideve_context*) { stand_still(rdram); }

// a0 the player's record: stands, pressing turbo once in twenty frames, or
// every other frame once the defence plan is on and the ball is snapped.
extern "C" void ovl_a_func_8030FFD0(uint8_t* rdram, dideve_context*) {
    ai_word(rdram, ai::wanted_stick) = stick_centre;
    const int32_t k = plan_shift(rdram);
    const uint32_t snapper = first_attacker(rdram) + snap_slot;
    if (k != 0 && field_of(rdram, snapper, player::stick_zone) != stick_centre)
        return;
    const uint32_t c = word(rdram, frame_counter);
    const bool idle = (c % press_period != 0 && k == 0) || (c & alternate_frame) != 0;
    ai_word(rdram, ai::wanted_buttons) = idle ? 0 : dive_buttons;
}

// a0 the player's record: the lead player follows his side's passer when a
// human plays the side, else the plan's shift; on a kickoff in flight a
// player further out than the kicker runs for the far end.
extern "C" void ovl_a_func_8031087C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t team = word(rdram, record + player::team);
    if (ai_flag(rdram, ai::flag_slot_marked)) {
        if (side_has_human(rdram, team)) {
            want(rdram, field_of(rdram, first_of(team) + passer_slot, player::stick_zone), 0);
            return;
        }
        const int32_t k = plan_shift(rdram);
        const uint32_t stick = k < 0 ? shift_left : (k == 0 ? stick_centre : shift_right);
        want(rdram, stick, stick == stick_centre ? 0 : run_button);
        return;
    }
    const float kicker_x = float_of(rdram, first_attacker(rdram), player::pos_x);
    if (word(rdram, play_kind) == kind_kickoff && word(rdram, ball_mode) == ball_kickoff &&
        std::fabs(read_float(rdram, record + player::pos_x)) > std::fabs(kicker_x)) {
        want(rdram, stick_code_toward(rdram, word(rdram, offense_team) != 0 ? leader_stick_left : leader_stick_right),
             0);
        return;
    }
    stand_still(rdram);
}
