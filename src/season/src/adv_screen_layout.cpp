// Where the patched season screens place the Advanced season's eight
// divisions and its longer calendar.
#include "adv_names.hpp"

#include <game_code.hpp>
#include <season/adv_league_hooks.hpp>

#include <algorithm>

namespace {

constexpr uint32_t float_96 = 0x42C00000;
constexpr uint32_t float_165 = 0x43250000;
constexpr uint32_t weeks_per_column = 11;

} // namespace

extern "C" uint32_t quarn_adv_week_name(int32_t week) {
    return quarn::adv_names::season_week_names + 4 * static_cast<uint32_t>(std::clamp(week, 0, 21));
}

extern "C" uint32_t quarn_adv_div_names() { return quarn::adv_names::season_division_names; }

// The AFC's four divisions from y 220 down, the NFC's from 98 down.
extern "C" void quarn_adv_div_menu_pos(uint8_t*, dideve_context* ctx) {
    const int32_t index = game_code::as_signed(game_code::low(ctx->r17));
    const int32_t y = index < 4 ? 220 - 14 * index : 98 - 14 * (index - 4);
    ctx->r4 = game_code::sign_extend(70);
    ctx->r5 = game_code::sign_extend(static_cast<uint32_t>(y));
    ctx->r6 = game_code::sign_extend(float_96);
}

extern "C" uint32_t quarn_adv_nfc_header_y() { return float_165; }

// Two columns of eleven weeks.
extern "C" void quarn_adv_schedule_column(uint8_t*, dideve_context* ctx) {
    const uint32_t week = game_code::low(ctx->r20);
    const bool second = week >= weeks_per_column;
    const uint32_t row = second ? week - weeks_per_column : week;
    ctx->r22 = second ? 395 : 135;
    ctx->r30 = second ? 268 : 30;
    ctx->r9 = 15 * row;
}
