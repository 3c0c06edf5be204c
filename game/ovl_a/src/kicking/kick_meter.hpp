// What the place-kick meter and the punt gauge share: whether a meter runs
// at all this play, where it stands on the screen, the words that end it,
// its click at either end, the sprites it shows and hides with the slot
// display, and the message it puts up for a kick that came too late.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/kick_names.hpp>
#include <ovl_a/result_names.hpp>

namespace ovl_a::meter {

inline constexpr uint32_t made_class = 0x520A;
inline constexpr uint32_t every_id = 0xFFFFFFFF;
inline constexpr uint32_t flag_snap_pending = 0x8000;
// The draw record's image width (s16).
inline constexpr uint32_t draw_width = 0x10;
// The click at either end of a meter.
inline constexpr uint32_t click_cue = 0x3F;
inline constexpr uint32_t click_volume = 0xE1;
inline constexpr uint32_t click_pan = 0x7F;
inline constexpr uint32_t click_control = 2;
// The late message's box and text.
inline constexpr uint32_t late_box_style = 0x282;
inline constexpr uint32_t late_box_width = 200;
inline constexpr uint32_t late_box_height = 30;
inline constexpr float late_box_y = 46.0f;
inline constexpr float late_box_depth = 1.4f;
inline constexpr uint32_t late_font = 6;
inline constexpr int32_t late_text_y = 41;
inline constexpr float late_text_depth = 1.2f;
inline constexpr uint32_t late_colour = 0xFF00FFFF;
inline constexpr uint32_t late_format_size = 10;

// The meters and their messages stand beside the half of the screen of the
// side with the ball.
inline constexpr int32_t message_x[2] = {148, 364};
inline constexpr int32_t gauge_x[2] = {64, 448};

// The play's kick flags: the word after the play record's entries.
inline uint32_t kick_flags(uint8_t* rdram, uint32_t side) { return word(rdram, team_word(rdram, side_play, side) + 4); }

// A meter runs while the play is readied and the snap has not come.
inline bool running(uint8_t* rdram) {
    return word(rdram, play_state) == phase_set_up && (word(rdram, play_flags) & flag_snap_pending) == 0;
}

// A restart of the play asked by the side with the ball ends its meter.
inline bool stopped(uint8_t* rdram) { return team_word(rdram, play_restart_request, word(rdram, offense_team)) != 0; }

inline void set_kill_callback(uint8_t* rdram, uint32_t callback) {
    word(rdram, word(rdram, main_segment::process_current) + main_segment::process::on_kill) = callback;
}

// The sprite is shown while the slot display is on.
inline void follow_display(uint8_t* rdram, dideve_context* ctx, uint32_t sprite) {
    call_with(rdram, ctx, word(rdram, slot_hud_enabled) != 0 ? func_802788A0 : func_802787A8, sprite);
}

inline void set_end_click(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, click_cue, click_volume, click_pan, click_control);
}

inline uint32_t image_width(uint8_t* rdram, uint32_t sprite) {
    return static_cast<uint32_t>(
        signed_half(rdram, word(rdram, sprite + main_segment::sprite::extension_address) + draw_width));
}

// The late message: a framed box, then its text in the font, owner, place
// and colour given here, and the blinker that flashes it.
inline void set_late_box(uint8_t* rdram, dideve_context* ctx, int32_t x) {
    main_segment::set_panel_arguments(rdram, ctx, late_box_style, late_box_width, late_box_height,
                                      static_cast<float>(x), late_box_y, late_box_depth, made_class);
}
inline void set_late_text(uint8_t* rdram, dideve_context* ctx, int32_t x) {
    main_segment::set_text(rdram, ctx, late_font, kick_meter_text_owner, x, late_text_y, late_text_depth);
    call_with(rdram, ctx, func_802796EC, late_colour);
    set_arguments(ctx, late_kick_format, late_format_size);
}
inline void set_late_blinker(uint8_t* rdram, dideve_context* ctx, uint32_t text) {
    set_process_arguments(rdram, ctx, late_kick_blink_name, 0, text_blink_entry, {text, 0, 0, 0});
}

} // namespace ovl_a::meter
