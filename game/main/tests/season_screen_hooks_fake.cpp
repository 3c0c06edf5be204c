// The Advanced season's layout hooks of the season menus as the tests'
// product answers them: the tables it keeps in the product's area, two
// columns of eleven weeks, eight division labels down the left.
#include <ovl_b/season_hooks.hpp>

#include <game_code.hpp>

#include <algorithm>
#include <bit>

extern "C" {
uint32_t quarn_adv_div_names() { return 0x80400100; }
uint32_t quarn_adv_nfc_header_y() { return std::bit_cast<uint32_t>(165.0f); }
void quarn_adv_div_menu_pos(uint8_t*, dideve_context* ctx) {
    const int32_t division = static_cast<int32_t>(ctx->r17);
    const int32_t y = division < 4 ? 220 - 14 * division : 98 - 14 * (division - 4);
    ctx->r4 = 70;
    ctx->r5 = game_code::sign_extend(static_cast<uint32_t>(y));
    ctx->r6 = std::bit_cast<uint32_t>(96.0f);
}
uint32_t quarn_adv_week_name(int32_t week) { return 0x80400140 + 4 * static_cast<uint32_t>(std::clamp(week, 0, 21)); }
void quarn_adv_schedule_column(uint8_t*, dideve_context* ctx) {
    const uint32_t week = static_cast<uint32_t>(ctx->r20);
    const uint32_t line = week <= 10 ? week : week - 11;
    ctx->r22 = week <= 10 ? 135 : 395;
    ctx->r30 = week <= 10 ? 30 : 268;
    ctx->r9 = 15 * line;
}
}
