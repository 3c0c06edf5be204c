// Which controller slot steers which player, and which human leads each
// team. A team's first teammate is slot 2T and its second slot 2T+1; the
// lead's slot takes the play's key player and, on offence, its choices count.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t no_player = 0xFFFFFFFF;
constexpr uint32_t slots = 4;

bool holds(uint32_t mask, uint32_t bits) { return (mask & bits) == bits; }

// A slot that asked for both roles withdrew its request: it loses both bits.
void drop_withdrawn(uint32_t& leads, uint32_t& seconds, uint32_t bit) {
    if (holds(leads, bit) && holds(seconds, bit)) {
        leads &= ~bit;
        seconds &= ~bit;
    }
}

// The team's lead player: the only human's player, or with two humans the
// one of teammate `lead` (0 or 1), or -1 when no slot of the team is human.
uint32_t lead_player(uint8_t* rdram, dideve_context* ctx, uint32_t team) {
    const uint32_t bits = (word(rdram, human_slots) >> (2 * team)) & 3;
    if (bits == 0)
        return no_player;
    const uint32_t lead = (word(rdram, offense_team) != 0) == (team != 0) ? call_with(rdram, ctx, ovl_a_func_803268EC)
                                                                          : word(rdram, default_lead_teammate);
    const uint32_t teammate = bits == 3 ? lead : bits >> 1;
    return word(rdram, controlled_player + 4 * (2 * team + teammate));
}

void steer(uint8_t* rdram, uint32_t slot) {
    const uint32_t index = word(rdram, controlled_player + 4 * slot);
    if (index != no_player)
        word(rdram, player_at(index) + player::controller) = slot;
}

} // namespace

// The lead teammate of the team on offence, from the pause menu's requests:
// a request to lead or to be second decides, the first teammate's first;
// requests both teammates made alike cancel each other, and the default
// settles what is left.
extern "C" void ovl_a_func_803268EC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = 1u << (2 * (word(rdram, offense_team) & 0xF));
    const uint32_t second = first << 1;
    if (word(rdram, four_player_mode) == 0 || !holds(word(rdram, human_slots), first | second)) {
        set_result(ctx, word(rdram, default_lead_teammate));
        return;
    }
    uint32_t& leads = word(rdram, lead_request_slots);
    uint32_t& seconds = word(rdram, second_request_slots);
    drop_withdrawn(leads, seconds, first);
    drop_withdrawn(leads, seconds, second);
    if (holds(leads, first | second))
        leads &= ~(first | second);
    if (holds(seconds, first | second))
        seconds &= ~(first | second);
    if (holds(leads, first) || holds(seconds, second))
        set_result(ctx, 0);
    else if (holds(leads, second) || holds(seconds, first))
        set_result(ctx, 1);
    else
        set_result(ctx, word(rdram, default_lead_teammate));
}

// Every player in use goes to the computer, then to the slot that names it
// (a later slot wins a player two slots name); in four-player mode each
// team's lead player follows.
extern "C" void ovl_a_func_803266E4(uint8_t* rdram, dideve_context* ctx) {
    const int32_t count = signed_word(rdram, player_count);
    for (int32_t index = 0; index < count; ++index)
        word(rdram, player_at(static_cast<uint32_t>(index)) + player::controller) = no_player;
    const bool four_players = word(rdram, four_player_mode) != 0;
    for (uint32_t slot = 0; slot < (four_players ? slots : 2); ++slot)
        steer(rdram, slot);
    if (!four_players)
        return;
    for (uint32_t team = 0; team < 2; ++team)
        team_word(rdram, team_lead_player, team) = lead_player(rdram, ctx, team);
}
