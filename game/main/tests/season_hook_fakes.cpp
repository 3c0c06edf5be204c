// Recording fakes of the product's season hooks, noted with the season
// menus' other fakes. The 32-team hooks act as the product does: with the
// 32-team setting on a new season gets the 32-team marker; with it off a
// loaded season that carries the marker loses its current week.
#include "season_pak_fakes.hpp"

#include <main_segment/season_functions.hpp>

#include <dideve/contract.hpp>

using dideve::memory::byte;
using dideve::memory::word;
using season_test::season;

namespace {

constexpr uint32_t block = 0x802EF6F0;
constexpr uint32_t cleared_averages = 0x704;
constexpr uint32_t cleared_bytes = 28;
constexpr uint32_t marker_offset = 0x720;
constexpr uint32_t marker = 0x53333201;

} // namespace

extern "C" {
void quarn_season_pregame(uint8_t*, dideve_context* ctx) {
    season().calls.push_back("pregame");
    ctx->r2 = season().pregame_answer;
}
void quarn_adv_new_season(uint8_t*) { season().calls.push_back("adv new season"); }
void quarn_s32_new_season(uint8_t* rdram) {
    season().calls.push_back("s32 new season");
    if (!season().thirty_two_teams)
        return;
    for (uint32_t i = 0; i < cleared_bytes; ++i)
        byte(rdram, block + cleared_averages + i) = 0;
    word(rdram, block + marker_offset) = marker;
}
void quarn_s32_after_load(uint8_t* rdram) {
    season().calls.push_back("s32 after load");
    if (!season().thirty_two_teams && word(rdram, block + marker_offset) == marker)
        byte(rdram, block + 1) = 0xFF;
}
}
