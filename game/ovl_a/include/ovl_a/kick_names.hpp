// The words of the punt and the place kick: what the kick meters left, the
// options that change the odds, and the overlay data the kick reads.
#pragma once

#include <ovl_a/names.hpp>

#include <cstdint>

namespace ovl_a {

// The punt gauge's power (0.0 to 1.0) and aim across the field, and the
// place-kick meter's accuracy (-100 to 100), as the meters left them.
inline constexpr uint32_t punt_power = 0x803344D0;  // f32
inline constexpr uint32_t punt_aim = 0x803344D4;    // f32
inline constexpr uint32_t fg_accuracy = 0x80368558; // s32

// The punt gauge's arrows, one a set bit.
inline constexpr uint32_t punt_arrow_mask = 0x8033B750;

// The controller slots whose place kicks show their odds.
inline constexpr uint32_t kick_odds_slots = 0x80282EB4;

// The skill bonus a team's skill level adds to the odds (s32 a level) and
// the odds box process's descriptor, both overlay data.
inline constexpr uint32_t kick_skill_bonus = 0x80335AE0;
inline constexpr uint32_t kick_odds_process_name = 0x80338C98;
inline constexpr uint32_t kick_odds_entry = 0x8032A64C;

// The kick meters: the process that blinks each one's late message, a
// team's meter speed (an s16 of its 100-byte match record, 0 to 5), the
// place-kick meter's speeds (f32 a speed), the punt aim's step, its lower
// bound and its upper test (doubles), and the late message's format and
// blinker name (overlay data).
inline constexpr uint32_t fg_blink_process = 0x8033A318;
inline constexpr uint32_t punt_blink_process = 0x8033A314;
inline constexpr uint32_t team_kick_speed = 0x802E9412;
inline constexpr uint32_t place_kick_meter_speeds = 0x80334738;
inline constexpr uint32_t punt_aim_step = 0x80337B38;
inline constexpr uint32_t punt_aim_low = 0x80337B40;
inline constexpr uint32_t punt_aim_high = 0x80337B48;
inline constexpr uint32_t late_kick_format = 0x80337B18;
inline constexpr uint32_t late_kick_blink_name = 0x80337B2C;
// The meters' sprites and texts, and their kill callbacks.
inline constexpr uint32_t kick_meter_class = 0x32B;
inline constexpr uint32_t kick_meter_text_owner = 0x321;
inline constexpr uint32_t place_kick_meter_gone = 0x80307158;
inline constexpr uint32_t punt_gauge_gone = 0x80306824;

// The kicking player's tick (a0 his record.
inline constexpr uint32_t kick_script = 0x8026AED5;
inline constexpr uint32_t holder_release_script = 0x8026A61B;

} // namespace ovl_a
