// The team leaders' ranking: the clubs by one season average, from the
// highest whole value down.
#include "season_code.hpp"

using namespace ovl_b;

namespace {

constexpr int32_t below_every_value = -800000;
// A club already placed; it is not picked again while a club with a value
// of 0 or more remains.
constexpr int32_t ranked = -1;

uint32_t ranked_clubs() { return quarn_adv != 0 || quarn_s32 != 0 ? season_teams_32 : season_teams; }

int32_t average(uint8_t* rdram, uint32_t club, uint32_t statistic) {
    return truncate_to_word(read_float(rdram, team_averages(club) + 4 * statistic));
}

} // namespace

extern "C" {

// a0 = the value array (a word a club), a1 = the place array (a byte a
// club), a2 = the statistic 0-6: the clubs from the highest average down,
// each value truncated; equal values keep the lower club first.
void ovl_b_func_802FFEC0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t values = low(ctx->r4);
    const uint32_t places = low(ctx->r5);
    const uint32_t statistic = low(ctx->r6);
    const uint32_t clubs = ranked_clubs();
    for (uint32_t club = 0; club < clubs; ++club)
        word(rdram, values + 4 * club) = static_cast<uint32_t>(average(rdram, club, statistic));
    for (uint32_t place = 0; place < clubs; ++place) {
        int32_t best = below_every_value;
        for (uint32_t club = 0; club < clubs; ++club) {
            const int32_t value = as_signed(word(rdram, values + 4 * club));
            if (value > best) {
                byte(rdram, places + place) = static_cast<uint8_t>(club);
                best = value;
            }
        }
        word(rdram, values + 4 * byte(rdram, places + place)) = static_cast<uint32_t>(ranked);
    }
    for (uint32_t place = 0; place < clubs; ++place)
        word(rdram, values + 4 * place) = static_cast<uint32_t>(average(rdram, byte(rdram, places + place), statistic));
}
}
