// At the start of a play each defender draws how it reacts: a value from the
// six of its side's skill row (its own row for role 3), then its delay in
// ticks, a base plus a draw below the row's range.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t reaction_choices = 6;
constexpr uint32_t reaction_row_size = 4 * reaction_choices;
constexpr uint32_t delay_row_size = 8;
constexpr uint32_t delay_range = 4;
constexpr int32_t role_with_own_row = 3;

uint32_t defending_side(uint8_t* rdram) { return word(rdram, offense_team) == 0 ? 1 : 0; }

} // namespace

// No arguments, no result.
extern "C" void ovl_a_func_80325F40(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = defending_side(rdram);
    const uint32_t skill = team_word(rdram, team_skill, side);
    for (uint32_t index = players_per_team * side; index < players_per_team * (side + 1); ++index) {
        const uint32_t record = player_at(index);
        const uint32_t table =
            signed_word(rdram, record + player::mode) == role_with_own_row ? role3_reaction_values : reaction_values;
        const uint32_t choice = draw(rdram, ctx, reaction_choices);
        word(rdram, record + player::b10) = word(rdram, table + reaction_row_size * skill + 4 * choice);
        const uint32_t delays = reaction_delays + delay_row_size * skill;
        const uint32_t extra = draw(rdram, ctx, word(rdram, delays + delay_range));
        word(rdram, record + player::delay_timer) = word(rdram, delays) + extra;
    }
}
