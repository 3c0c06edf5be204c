// The human-controlled team-mate farthest from a player (a0 his record; v0
// an index), the first of equals; the player himself when his team has no
// human. The catch and the bat hand that team-mate's port to a computer's
// player who touched the ball.
#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>

using namespace ovl_a;

extern "C" void ovl_a_func_802FDB8C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t index = word(rdram, record + player::index);
    const uint32_t first = players_per_team * word(rdram, record + player::team);
    uint32_t best = index;
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        if (word(rdram, player_at(j) + player::controller) == 0xFFFFFFFF)
            continue;
        if (read_float(rdram, matrix_cell(player_distance, index, j)) >
            read_float(rdram, matrix_cell(player_distance, index, best)))
            best = j;
    }
    set_result(ctx, best);
}
