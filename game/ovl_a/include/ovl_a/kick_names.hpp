// The words of the punt and the place kick: what the kick meters left, the
// options that change the odds, and the overlay data the kick reads.
#pragma once

#include <ovl_a/names.hpp>

#include <cstdint>

namespace ovl_a {

// The punt gauge's power (0.0 to 1.0) and aim across the field, and the
// place-kick meter's accuracy (-100 to 100), as the meters left them.
inline constexpr uint32_t punt_power = 0x803344D0;   // f32
inline constexpr uint32_t punt_aim = 0x803344D4;     // f32
inline constexpr uint32_t fg_accuracy = 0x80368558;  // s32

// The punt gauge's arrows, one a set bit.
inline constexpr uint32_t punt_arrow_mask = 0x8033B750;

// The controller slots whose place kicks show their odds.
inline constexpr uint32_t kick_odds_slots = 0x80282EB4;

// The skill bonus a team's skill level adds to the odds (s32 a level) and
// the odds box process's descriptor, both overlay data.
inline constexpr uint32_t kick_skill_bonus = 0x80335AE0;
inline constexpr uint32_t kick_odds_process_name = 0x80338C98;
inline constexpr uint32_t kick_odds_entry = 0x8032A64C;

} // namespace ovl_a
