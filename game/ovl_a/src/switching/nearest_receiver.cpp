// The switch to the team-mate nearest the receiver in a slot (a0 the player
// record, a1 the slot 0-2): among the free team-mates not receiving, the
// nearest by the players' distances; nothing when that is the player
// himself or the slot is empty.
#include "switching.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::switching;

namespace {

constexpr uint32_t receiving_mode = 2;
constexpr float receiver_search_start = 15000.0f;

// The team-mate nearest the receiver in a slot: a later one wins only
// when nearer than the whole part of the best distance so far. None for an
// empty slot.
uint32_t nearest_to_receiver(uint8_t* rdram, uint32_t record, uint32_t slot) {
    const uint32_t receiver = word(rdram, receiver_slots + 4 * slot);
    uint32_t best = no_player;
    if (receiver == no_player)
        return best;
    float whole = receiver_search_start;
    const uint32_t first = first_of_team(team_of(rdram, record));
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        const uint32_t candidate = player_at(j);
        if (!free_for(rdram, record, candidate, receiver_engaged_bound) ||
            field(rdram, candidate, player::mode) == receiving_mode)
            continue;
        const float distance = read_float(rdram, matrix_cell(player_distance, receiver, j));
        if (distance < whole) {
            best = j;
            whole = static_cast<float>(truncate_to_word(distance));
        }
    }
    return best;
}

} // namespace

// a0 the player record, a1 the receiver slot.
extern "C" void ovl_a_func_802FE774(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FE774, 0x802FE774) {
        {
            const uint32_t record = low(ctx->r4);
            const uint32_t best = nearest_to_receiver(rdram, record, low(ctx->r5));
            if (best == no_player || best == index_of(rdram, record))
                return;
            set_arguments(ctx, record, best);
        }
        QUARN_CALL(switch_player, ovl_a_func_802FAF88);
    }
}
