// The panel behind the play editor's entry screens, a two-line message shown
// over it, and the wait that ends it: any button held, but not before a
// minimum and not after a maximum number of ticks.
#include "editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace game_code;

namespace {

// Shows a two-line message on a panel, waits for a button or a time limit, then takes everything
// down. ovl_b_func_80304BC8 runs the sequence: ovl_b_func_80309164 makes the panel, a frame sprite
// and two texts go over it, ovl_b_func_8030A640 does the waiting, and what was made is then
// removed by owner number. Values needed after a call are kept in the frame at r29, because
// setting up the next call overwrites the argument registers. The panel function leaves its sprite
// up, so its caller has to remove it.
constexpr uint32_t panel_image = 0x0A000385;
constexpr float panel_x = 364.0f;
constexpr float panel_y = 162.0f;
constexpr float panel_z = 5.5f;
constexpr uint32_t panel_flags = 0x6000;
// The name entry makes this same panel and removes it through its own backdrop_owner, so the two
// constants must stay equal.
constexpr uint32_t panel_owner = 0xC08;

constexpr uint32_t frame_image = 0x0A0001F0;
constexpr float frame_y = 182.0f;
constexpr float frame_z = 4.5f;
constexpr float frame_scale_x = 1.6f;
constexpr uint32_t frame_owner = 0xC05;

// An entry is two text words: message 3 has its first line's text at message_table + 24 and its
// second's at + 28.
constexpr uint32_t message_size = 8;
constexpr uint32_t text_font = 4;
constexpr uint32_t text_owner = 0x1040;
constexpr int32_t text_x = 364;
constexpr int32_t first_line_y = 194;
constexpr int32_t second_line_y = 178;
// The smaller z lies in front: text at 3.5, frame at 4.5, panel at 5.5.
constexpr float text_z = 3.5f;

constexpr uint32_t message_cue = 0x50;
constexpr uint32_t message_cue_priority = 6;
constexpr uint32_t end_cue = 0x55;
constexpr uint32_t end_cue_priority = 10;
constexpr uint32_t cue_volume = 0xE1;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t shortest_message = 10;
constexpr uint32_t longest_message = 70;
constexpr uint32_t button_bits = 0x70;

// The message's frame: the calls' argument slots, the message and the port.
constexpr uint32_t message_frame_size = outgoing_area + 8;
constexpr uint32_t frame_message = outgoing_area;
constexpr uint32_t frame_port = outgoing_area + 4;

// The wait's frame: the argument slots, the bounds, the port and the ticks.
constexpr uint32_t wait_frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_minimum = outgoing_area;
constexpr uint32_t frame_maximum = outgoing_area + 4;
constexpr uint32_t frame_wait_port = outgoing_area + 8;
constexpr uint32_t frame_ticks = outgoing_area + 12;

// A held button is a clear bit in player_current, one byte to a port, so the word is inverted
// first. For port 1 and 0xFFFFEFFF the inverse is 0x00001000, shifted by 8 it is 0x10, and that
// lies within 0x70: held. The port must be 0 to 3, as a shift by 32 or more is undefined.
bool button_held(uint8_t* rdram, uint32_t port) {
    return ((~word(rdram, main_segment::player_current) >> (8 * port)) & button_bits) != 0;
}

// Sets up the place and the arguments but prints nothing itself; the call of func_8027A374 has to
// follow before other arguments are set.
void print_line(uint8_t* rdram, dideve_context* ctx, int32_t y, uint32_t text) {
    main_segment::set_text_place(rdram, ctx, text_x, y, text_z);
    set_arguments(ctx, ovl_b::single_item_format, ovl_b::line_mode, ovl_b::line_colour, text);
}

} // namespace

// No arguments: the panel sprite behind the editor's entry screens.
extern "C" void ovl_b_func_80309164(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80309164, 0x80309164) {
        open_frame(ctx, outgoing_area);
        ovl_b::set_owned_sprite_arguments(rdram, ctx, panel_image, panel_x, panel_y, panel_z, panel_flags, panel_owner);
        QUARN_CALL(panel, func_8024D610);
        // r2 still holds the result of func_8024D610 here; another call in between could replace
        // it.
        ovl_b::show_made_sprite(rdram, low(ctx->r2), main_segment::sprite::transparency_byte);
        close_frame(ctx, outgoing_area);
    }
}

// a0 message, a1 the port whose buttons end it.
extern "C" void ovl_b_func_80304BC8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80304BC8, 0x80304BC8) {
        {
            const uint32_t message = low(ctx->r4);
            const uint32_t port = low(ctx->r5);
            open_frame(ctx, message_frame_size);
            frame_word(rdram, ctx, frame_message) = message;
            frame_word(rdram, ctx, frame_port) = port;
        }
        QUARN_CALL(panel, ovl_b_func_80309164);
        main_segment::set_sprite_arguments(rdram, ctx, frame_image, panel_x, frame_y, frame_z, frame_owner);
        QUARN_CALL(frame, func_8027785C);
        // With no sprite in r2 the scale is skipped, since the write would land at the bare
        // scale_x offset.
        if (low(ctx->r2) != 0)
            write_float(rdram, low(ctx->r2) + main_segment::sprite::scale_x, frame_scale_x);
        // Font and owner are set once and serve both lines.
        call_with(rdram, ctx, func_802796A4, text_font);
        call_with(rdram, ctx, func_80279748, text_owner);
        print_line(rdram, ctx, first_line_y,
                   word(rdram, ovl_b::message_table + message_size * frame_word(rdram, ctx, frame_message)));
        QUARN_CALL(first_line, func_8027A374);
        print_line(rdram, ctx, second_line_y,
                   word(rdram, ovl_b::message_table + message_size * frame_word(rdram, ctx, frame_message) + 4));
        QUARN_CALL(second_line, func_8027A374);
        // Message 0 comes up without this cue, but the wait still plays its closing cue.
        if (frame_word(rdram, ctx, frame_message) != 0) {
            main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, message_cue, cue_volume,
                                            pan_centre, message_cue_priority);
            QUARN_CALL(cue, func_8027BF6C);
        }
        set_arguments(ctx, shortest_message, longest_message, frame_word(rdram, ctx, frame_port));
        QUARN_CALL(wait, ovl_b_func_8030A640);
        set_arguments(ctx, frame_owner, 0xFFFFFFFF);
        QUARN_CALL(frame_gone, func_80278088);
        set_arguments(ctx, panel_owner, 0xFFFFFFFF);
        QUARN_CALL(panel_gone, func_80278088);
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        close_frame(ctx, message_frame_size);
    }
}

// a0 the fewest ticks, a1 the most, a2 the port: waits until a button of the
// port is held once the fewest have passed, or the most have.
extern "C" void ovl_b_func_8030A640(uint8_t* rdram, dideve_context* ctx) {
    // With bounds 10 and 70, a button held from tick 4 to 8 does nothing, one still down at tick
    // 10 ends the wait there, and with no button it ends at tick 70. The sleep comes before the
    // tests, so even a maximum of 0 takes one tick.
    QUARN_RESUMABLE(ovl_b_func_8030A640, 0x8030A640) {
        {
            const uint32_t minimum = low(ctx->r4);
            const uint32_t maximum = low(ctx->r5);
            const uint32_t port = low(ctx->r6);
            open_frame(ctx, wait_frame_size);
            frame_word(rdram, ctx, frame_minimum) = minimum;
            frame_word(rdram, ctx, frame_maximum) = maximum;
            frame_word(rdram, ctx, frame_wait_port) = port;
            frame_word(rdram, ctx, frame_ticks) = 0;
        }
        for (;;) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            const uint32_t ticks = ++frame_word(rdram, ctx, frame_ticks);
            if (button_held(rdram, frame_word(rdram, ctx, frame_wait_port)) &&
                as_signed(ticks) >= as_signed(frame_word(rdram, ctx, frame_minimum)))
                break;
            // The comparison is signed, so a maximum of 0xFFFFFFFF counts as -1 and ends the wait
            // after the first tick.
            if (as_signed(ticks) >= as_signed(frame_word(rdram, ctx, frame_maximum)))
                break;
        }
        main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, end_cue, cue_volume, pan_centre,
                                        end_cue_priority);
        QUARN_CALL(cue, func_8027BF6C);
        close_frame(ctx, wait_frame_size);
    }
}
