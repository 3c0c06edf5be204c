// The words of a human's play change before the snap and of its banner.
#pragma once

#include <cstdint>

namespace ovl_a {

// A human's play change before the snap.
inline constexpr uint32_t play_change_banner_name = 0x803377A0;
inline constexpr uint32_t banner_entry = 0x802FE99C;
inline constexpr uint32_t play_change_cues = 0x8033399C;
inline constexpr uint32_t cpu_answer_chance = 0x80335F00; // s16 a team_skill row

// The banner of a play change.
inline constexpr uint32_t play_change_banner_banner_format = 0x80337768;
inline constexpr uint32_t other_side_text = 0x80337794;
inline constexpr uint32_t side_with_ball_text = 0x80337788;

} // namespace ovl_a
