// The voices the match's call pickers use: which bank, how loud, and on
// which channel with which priority.
#pragma once

#include "cue_calls.hpp"

namespace ovl_a {

inline constexpr uint32_t full_volume = 255;

inline constexpr Voice call_voice{commentary_bank, full_volume, announcer_call};
inline constexpr Voice soft_call_voice{commentary_bank, 240, announcer_call};
inline constexpr Voice urgent_voice{commentary_bank, full_volume, announcer_urgent};
inline constexpr Voice aside_voice{commentary_bank, 240, announcer_aside};
inline constexpr Voice loud_aside_voice{commentary_bank, full_volume, announcer_aside};
inline constexpr Voice chatter_voice{commentary_bank, 240, announcer_chatter};
inline constexpr Voice loud_chatter_voice{commentary_bank, full_volume, announcer_chatter};
inline constexpr Voice reaction_voice{second_bank, 180, crowd_reaction};
inline constexpr Voice crowd_voice{crowd_bank, full_volume, effect_plain};
inline constexpr Voice quiet_crowd_voice{crowd_bank, 180, effect_plain};

} // namespace ovl_a
