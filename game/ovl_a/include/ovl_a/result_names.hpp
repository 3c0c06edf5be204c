// What the result of a play shows between the play's end and the next snap:
// the words it reads and leaves behind, and the strings of the overlay's
// data its texts and processes are named by.
#pragma once

#include <ovl_a/camera_names.hpp>
#include <ovl_a/names.hpp>

#include <cstdint>

namespace ovl_a {

// Who had the ball last when nobody holds it now (-1 none).
inline constexpr uint32_t last_ball_holder = 0x802EA4C4;
// The player who last threw, kicked or lost the ball; while a pass is in the
// air, the computer's covering players read it as the pass's receiver.
inline constexpr uint32_t ball_thrower = ball + 0x1F4;

// The presentation entries; the record the picked one applies to (a player
// record or the ball) becomes the camera's subject.
inline constexpr uint32_t presentation_table = 0x80285128;

// The framed box of the result text, its blinking first line and the
// process that blinks it.
inline constexpr uint32_t result_panel = 0x8033A300;
inline constexpr uint32_t result_text = 0x8033A320;
// Up to three texts the message boxes blink with the first.
inline constexpr uint32_t result_text_b = 0x8033A324;
inline constexpr uint32_t result_text_c = 0x8033A328;
inline constexpr uint32_t result_text_d = 0x8033A32C;
inline constexpr uint32_t result_blink_process = 0x80334750;
// The down names, a string address for each down.
inline constexpr uint32_t down_names = 0x8033455C;

// Process names.
namespace result_name {
inline constexpr uint32_t touchdown = 0x80337B58;
inline constexpr uint32_t clock_starter = 0x80337B60;
inline constexpr uint32_t delayed_song = 0x80337B68;
inline constexpr uint32_t score = 0x80337B70;
inline constexpr uint32_t clock_panel = 0x80337B78;
inline constexpr uint32_t turnover = 0x80337B80;
inline constexpr uint32_t conversion = 0x80337B88;
inline constexpr uint32_t field_goal = 0x80337B90;
inline constexpr uint32_t change = 0x80337B98;
inline constexpr uint32_t touchback_blink = 0x80337BD8;
inline constexpr uint32_t box_flash = 0x80337BE0;
inline constexpr uint32_t downs_lost = 0x80337BE8;
inline constexpr uint32_t downs_lost_second = 0x80337BF0;
inline constexpr uint32_t first_down = 0x80337BF8;
inline constexpr uint32_t gain_blink = 0x80337C80;
inline constexpr uint32_t return_blink = 0x80337C9C;
} // namespace result_name

// Formats of the result texts.
namespace result_format {
inline constexpr uint32_t touchback = 0x80337BA0;
inline constexpr uint32_t touchback_down = 0x80337BB0;
inline constexpr uint32_t incomplete = 0x80337C00;
inline constexpr uint32_t no_gain = 0x80337C10;
inline constexpr uint32_t pass_gain = 0x80337C1C;
inline constexpr uint32_t run_gain = 0x80337C30;
inline constexpr uint32_t loss = 0x80337C40;
inline constexpr uint32_t goal_to_go = 0x80337C54;
inline constexpr uint32_t down_and_distance = 0x80337C68;
inline constexpr uint32_t return_length = 0x80337C88;
} // namespace result_format

// Entries of the processes the result starts.
inline constexpr uint32_t big_announcement_entry = 0x8030B990;
inline constexpr uint32_t clock_panel_entry = 0x8030A728;
inline constexpr uint32_t clock_starter_entry = 0x8030DFCC;
inline constexpr uint32_t delayed_song_entry = 0x80307A1C;
inline constexpr uint32_t text_blink_entry = 0x8030771C;
inline constexpr uint32_t box_flash_entry = 0x8024D778;

// Ids of the result's objects and processes.
inline constexpr uint32_t result_text_owner = 0x34;
inline constexpr uint32_t result_box_class = 0x800;
inline constexpr uint32_t old_box_class = 0x802;
inline constexpr uint32_t clock_panel_class = 0x701;
inline constexpr uint32_t clock_panel_owner = 9;
inline constexpr uint32_t big_message_id = 0xF10;
inline constexpr uint32_t big_message_mask = 0xFFFFFFF0;
inline constexpr uint32_t clock_starter_id = 0xF80;
inline constexpr uint32_t delayed_song_id = 0xF9D;
inline constexpr uint32_t awaited_id = 0xFD0;

// The song a play's result starts after a pause that scales with the tick rate.
inline constexpr uint32_t delay_factor = 0x80337B50; // f64 in the overlay's data

// What the player sees and hears between the end of a play and the next snap.
// The announcer's pickers.
inline constexpr uint32_t field_goal_call = 0x80303970;
inline constexpr uint32_t score_call = 0x803046B8;
inline constexpr uint32_t incomplete_call = 0x8030496C;
inline constexpr uint32_t downs_call = 0x80304B54;
inline constexpr uint32_t crowd_call = 0x80306118;

} // namespace ovl_a
