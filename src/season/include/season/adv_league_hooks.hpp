// The Advanced season's league as the season screens and season files see
// it: the schedule's fingerprint, the week list, a division's standings and
// the layout of the division menu and the schedule screen.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace quarn {

// Identifies the pack season's teams and schedule; 0 without a season.
uint64_t adv_schedule_fingerprint();

} // namespace quarn

extern "C" {
// 1 with the week's 18 six-byte entries written at `address`; 0 past week 21.
uint32_t quarn_adv_build_week(uint8_t* rdram, uint32_t week, uint32_t address);
// The division's rows, 40 bytes a team, in rank order.
void quarn_adv_standings(uint8_t* rdram, uint32_t address, uint32_t division);
// Console addresses of the names' pointer tables.
uint32_t quarn_adv_week_name(int32_t week);
uint32_t quarn_adv_div_names();
// Register set-ups of the patched division menu and schedule screen.
void quarn_adv_div_menu_pos(uint8_t* rdram, dideve_context* ctx);
uint32_t quarn_adv_nfc_header_y();
void quarn_adv_schedule_column(uint8_t* rdram, dideve_context* ctx);
}
