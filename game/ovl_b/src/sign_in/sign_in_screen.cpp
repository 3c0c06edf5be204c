// The player sign-in screen: one panel process a controller port asks its
// player, takes a name and a PIN and runs the screen's record operation for
// that player; the screen waits until every panel is done and clears what
// they left.
#include "sign_in_code.hpp"

#include <ovl_b/sign_in_names.hpp>

using namespace ovl_b;
using namespace ovl_b::sign_in;

namespace {

constexpr uint32_t backdrop_image = 0x0A0006C0;
constexpr float backdrop_y = 384.0f;
constexpr float backdrop_z = 500.0f;
constexpr float backdrop_right_x = 256.0f;
constexpr uint32_t backdrop_flags_word = 0x8;
constexpr uint32_t backdrop_second_flags = 8;

constexpr uint32_t title_owner = 0x600;
constexpr int32_t title_x = 256;
constexpr int32_t title_y = 80;
constexpr float title_z = 5.0f;

constexpr uint32_t first_panel_id = 200;

// Frame: the outgoing stack words and a loop's port.
constexpr uint32_t frame_size = 0x28;
// This one slot holds the port for all four loops below, which can share it because none runs
// inside another.
constexpr uint32_t frame_port = 0x20;

} // namespace

// a0 = the record operation, 1, 2 or 3.
extern "C" void ovl_b_func_802F59A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F59A0, 0x802F59A0) {
        // The operation goes into a shared word before any panel exists, because the panel
        // processes are passed nothing but their port.
        word(rdram, sign_in_mode) = low(ctx->r4);
        open_frame(ctx, frame_size);
        // Cleared before the panels are created: a value left over from earlier could keep the
        // wait loop below from ending, and clearing it later could wipe out a mark a panel had
        // already made.
        half(rdram, play_select_active) = 0;

        set_sprite_arguments(rdram, ctx, backdrop_image, 0.0f, backdrop_y, backdrop_z, screen_owner);
        QUARN_CALL(backdrop_left, func_8027B528);
        set_sprite_arguments(rdram, ctx, backdrop_image, backdrop_right_x, backdrop_y, backdrop_z, screen_owner);
        QUARN_CALL(backdrop_right, func_8027B528);
        // Only the right half gets this word, and only if a sprite came back; with a result of 0
        // the store would land at address 8 instead of in a sprite.
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + backdrop_flags_word) = backdrop_second_flags;

        set_text(rdram, ctx, screen_font, title_owner, title_x, title_y, title_z);
        set_arguments(ctx, sign_in_screen_title_format, text_layout, bright);
        QUARN_CALL(title, func_8027A374);
        word(rdram, sign_in_title) = low(ctx->r2);

        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) < ports;
             frame_word(rdram, ctx, frame_port) += 1) {
            // Names are 8 bytes apart and ids step by 2, so port 0 gets id 200 and port 2 gets id
            // 204 with the name at panel_names + 16.
            set_process_arguments(rdram, ctx, panel_names + 8 * frame_word(rdram, ctx, frame_port),
                                  first_panel_id + 2 * frame_word(rdram, ctx, frame_port), panel_entry,
                                  {frame_word(rdram, ctx, frame_port), 0, 0, 0});
            QUARN_CALL(panel, func_802740D4);
        }

        call_with(rdram, ctx, func_802741B0, 1);
        set_arguments(ctx, 1);
        QUARN_CALL(open, func_80261DD4);
        // The panels mark themselves busy the first time they run, which is
        // before the opening transition is over.
        do {
            // Sleeping comes before the first test, so the flag is never read without giving the
            // other processes a tick; from then on it is polled once a tick until it reads 0.
            set_arguments(ctx, one_tick);
            QUARN_CALL(wait, process_sleep);
        } while (half(rdram, play_select_active) != 0);

        word(rdram, human_slots) = 0;
        QUARN_CALL(close, func_80261CB4);
        call_with(rdram, ctx, func_802741B0, 0);

        // Clearing goes by owner value, not by stored handles, so it also reaches what the panels
        // made under those owners. It has to follow the wait, while no panel is still using its
        // lines.
        set_arguments(ctx, title_owner, every_bit);
        QUARN_CALL(title_gone, func_8027A010);
        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) < ports;
             frame_word(rdram, ctx, frame_port) += 1) {
            set_arguments(ctx, word(rdram, port_name_owners + 4 * frame_word(rdram, ctx, frame_port)), every_bit);
            QUARN_CALL(name_lines_gone, func_8027A010);
        }
        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) < ports;
             frame_word(rdram, ctx, frame_port) += 1) {
            set_clear_messages(rdram, ctx, frame_word(rdram, ctx, frame_port));
            QUARN_CALL(messages_gone, func_8027A010);
        }
        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) < ports;
             frame_word(rdram, ctx, frame_port) += 1) {
            set_arguments(ctx, panel_owner(rdram, frame_word(rdram, ctx, frame_port)), every_bit);
            QUARN_CALL(panels_gone, func_80278088);
        }
        set_arguments(ctx, screen_owner, every_bit);
        QUARN_CALL(plates_gone, func_80278088);
        // The backdrop sprites share their owner with the plates but are cleared by a different
        // function. The arguments are set again because a call need not preserve the argument
        // registers.
        set_arguments(ctx, screen_owner, every_bit);
        QUARN_CALL(backdrop_gone, func_8027B820);
        close_frame(ctx, frame_size);
    }
}
