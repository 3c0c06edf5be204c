// A live season match's result as a season game's statistics block: the
// periods' points of the side that played the home team and of the other
// side, and ten statistics words of each.
#include "season_code.hpp"

#include <ovl_b/season_names.hpp>

using namespace ovl_b;

namespace {

constexpr uint32_t match_side_size = 0x90;

struct Copied {
    uint32_t side_offset;
    uint32_t match_offset;
};
constexpr Copied copied[] = {
    {side_stats::ball_gained, 0x00},      {side_stats::ball_lost, 0x04},
    {side_stats::ball_lost_again, 0x08},  {side_stats::plays, 0x2C},
    {side_stats::first_share, 0x1C},      {side_stats::first_share_count, 0x18},
    {side_stats::first_share_rate, 0x14}, {side_stats::distance, 0x10},
    {side_stats::distance_count, 0x0C},   {side_stats::gains, 0x24},
};

void copy_side(uint8_t* rdram, uint32_t record, uint32_t match_side) {
    uint32_t sum = 0;
    for (uint32_t period = 0; period < side_stats::period_count; ++period) {
        const uint32_t points =
            word(rdram, main_segment::period_points + 4 * main_segment::periods * match_side + 4 * period);
        word(rdram, record + side_stats::periods + 4 * period) = points;
        sum += points;
    }
    word(rdram, record + side_stats::total) = sum;
    for (const Copied& entry : copied)
        word(rdram, record + entry.side_offset) =
            word(rdram, match_statistics + match_side_size * match_side + entry.match_offset);
}

} // namespace

// a0 = block, a1 = home team.
extern "C" void ovl_b_func_802FCE70(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t block = low(ctx->r4);
    const uint32_t home = low(ctx->r5);
    // The player's side; a port value past the four ports still names one of
    // the two sides.
    const uint32_t player_side = (word(rdram, season_port) / 2) & 1;
    const uint32_t home_side = word(rdram, player_side == 0 ? main_segment::team_id : main_segment::team_b) == home
                                   ? player_side
                                   : player_side ^ 1;
    copy_side(rdram, block, home_side);
    copy_side(rdram, block + side_stats::size, home_side ^ 1);
}
