// How far a player is turned away from another: his facing against his
// bearing to the other, folded into half a turn.
#include "../ovl_a_code.hpp"

#include <ovl_a/control_names.hpp>

using namespace ovl_a;

extern "C" {

// a0, a1 player indices; v0 the gap, 0 (facing him) to 512 (turned away),
// v1 the unfolded remainder.
void ovl_a_func_8032665C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t i = low(ctx->r4);
    const int64_t facing = static_cast<int32_t>(word(rdram, player_at(i) + player::facing));
    const int64_t bearing = static_cast<int32_t>(word(rdram, matrix_cell(player_bearing, i, low(ctx->r5))));
    // The remainder keeps the dividend's sign, as the game's division does.
    const int64_t remainder = (facing - bearing + full_turn) % full_turn;
    const int64_t folded = remainder < half_turn + 1 ? remainder : full_turn - remainder;
    ctx->r2 = sign_extend(static_cast<uint32_t>(folded));
    ctx->r3 = sign_extend(static_cast<uint32_t>(remainder));
}
}
