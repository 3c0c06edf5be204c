// The words of the small routines that the players' action scripts and the
// match's behaviour tables reach by address: the once-a-play reaction flag
// and the tables of reaction scripts in the overlay's data.
#pragma once

#include <ovl_a/names.hpp>

#include <cstdint>

namespace ovl_a {

// Where the ball was let go: the point a player turns to while nobody holds
// the ball.
inline constexpr uint32_t release_point = 0x80364D00;

// 1 once a reaction that may play only once a play has started; the
// routines that test it do nothing while it is set, and the play's set-up
// clears it.
inline constexpr uint32_t reaction_done = 0x80333834;

// Tables of reaction scripts (script addresses, the overlay's data): the
// engaged player's reactions and the four random reactions of the scripts.
inline constexpr uint32_t engaged_reactions = 0x80333C48;
inline constexpr uint32_t engaged_reactions_count = 6;
inline constexpr uint32_t script_reactions_a = 0x80333948;
inline constexpr uint32_t script_reactions_b = 0x80333938;
inline constexpr uint32_t script_reactions_c = 0x8033392C;
inline constexpr uint32_t script_reactions_d = 0x80333910;

// The reaction scripts of the behaviour tables' chance routines.
inline constexpr uint32_t react_scripts_a = 0x80333898;
inline constexpr uint32_t react_scripts_b = 0x8033388C;
inline constexpr uint32_t react_scripts_c = 0x80333880;
inline constexpr uint32_t react_scripts_d = 0x80333908;

// Two scripts both the tacklers' reaction and the players' steering start:
// a human player's stand and the first of a hot team's three.
inline constexpr uint32_t human_stand_script = 0x8026E3B4;
inline constexpr uint32_t hot_team_stand_script = 0x8026BAD2;

// The draw flag of a ball carrier whose item was knocked off.
inline constexpr uint32_t draw_item_knocked_off = 0x800000;

// 1 while the banner of a play change shows; the players' labels hide.
inline constexpr uint32_t play_change_banner = 0x80333820;

// The debug text a player moving backward prints.
inline constexpr uint32_t backward_format = 0x8033754C;

// Action-script routines that start a reaction script on the player.
inline constexpr uint32_t hot_middle_reaction = 0x8026BAE5;
inline constexpr uint32_t hot_long_reaction = 0x8026BAF8;
inline constexpr uint32_t cpu_tackle_reaction = 0x8026E363;
inline constexpr uint32_t quarterback_reaction = 0x8026AA9A;
inline constexpr uint32_t slot_reaction = 0x8026B1A0;

} // namespace ovl_a
