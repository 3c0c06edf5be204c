// The steps the hit handlers and the holder contact share: the guards that
// end a handler, the resets, the late-hit count, and the steps that start
// scripts, cues and rumble, each a recorded function of its own.
#pragma once

#include "contact_rules.hpp"

#include <ovl_a/contact_names.hpp>

namespace ovl_a::contact {

// Words of the handlers.

// The frame every handler opens: the attacker, the victim, the quadrant and
// two choices kept across its calls.
inline constexpr uint32_t hit_frame_attacker = outgoing_area;
inline constexpr uint32_t hit_frame_victim = hit_frame_attacker + 4;
inline constexpr uint32_t hit_frame_quadrant = hit_frame_victim + 4;
inline constexpr uint32_t hit_frame_choice = hit_frame_quadrant + 4;
inline constexpr uint32_t hit_frame_outcome = hit_frame_choice + 4;
inline constexpr uint32_t hit_frame_size = hit_frame_outcome + 4;

inline uint32_t attacker(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, hit_frame_attacker); }
inline uint32_t victim(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, hit_frame_victim); }

// Opens the handler's frame with a0-a2 in it.
void open_hit_frame(uint8_t* rdram, dideve_context* ctx);

// Guards: each true when the handler ends here.
bool lying_down(uint8_t* rdram, uint32_t record);
bool busy_or_airborne(uint8_t* rdram, uint32_t record);
bool partner_engaged(uint8_t* rdram, uint32_t record);
// The draws of a hit on a player in move 0x37; true when it is ignored.
bool hit_ignored(uint8_t* rdram, dideve_context* ctx, uint32_t record);

void reset_attack(uint8_t* rdram, uint32_t record);
void count_late_hit(uint8_t* rdram);
float planar_speed(uint8_t* rdram, uint32_t record);
bool holds_ball(uint8_t* rdram, uint32_t record);
// The victim's team's streak player is the victim.
bool streak_holder(uint8_t* rdram, uint32_t record);

// A passer's reactions to a hit: the first, without or with the
// attacker's attack reset, and the second, by his team's skill.
enum Mode5Reaction : uint32_t { mode5_first, mode5_first_reset, mode5_second };

// Whether the two can hit each other at all: both there, on two teams.
inline bool opponents(uint8_t* rdram, uint32_t a, uint32_t b) {
    return a != 0 && b != 0 && field(rdram, a, player::team) != field(rdram, b, player::team);
}

// Which camera settings a completed tackle skips, by the victim's move.
enum CameraSkip : uint32_t { camera_always, camera_unless_paired, camera_unless_holder_move };

// A victim running fast enough to stumble away from a hit.
inline constexpr float stumble_speed = 1.2f;
inline constexpr uint32_t keeps_feet = 0x800;

} // namespace ovl_a::contact

extern "C" {
// a0 the first, a1 the second player to feel the hit.
GAME_FUNCTION(hit_rumble);
// a0 the victim, a1 1 when the handler may go on after the release; v0 1
// when the handler ends.
GAME_FUNCTION(hit_link_release);
// a0 attacker, a1 victim, a2 the Mode5Reaction; v0 1 when it ran.
GAME_FUNCTION(hit_mode5_reaction);
// a0 attacker, a1 victim; v0 1 when it ran.
GAME_FUNCTION(hit_wrap_up);
// a0 tackler, a1 the ball holder, a2 and a3 the chance values, the fifth
// argument the CameraSkip; v0 1 when the tackle was made.
GAME_FUNCTION(hit_tackle);
// a0 attacker, a1 victim: the wrap-up of a hot streak holder, or a
// passer's reactions; v0 1 when one ran.
GAME_FUNCTION(hit_holder_reactions);
// a0 the victim, who stumbles away from the hit.
GAME_FUNCTION(hit_stumble);
}
