// The receiver-switch buttons of a human defender (a0 the player record):
// while the first is held the port's bit is set in the switch mask, and
// each of the three others pressed moves the control to the team-mate
// nearest that receiver, the first receiver's first.
#include "switching.hpp"

#include <resumable/resumable.hpp>

#include <array>

using namespace ovl_a;
using namespace ovl_a::switching;

namespace {

// The frame: the port and the button bits.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_buttons = outgoing_area + 0x4;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t switch_held = 0x1;
constexpr std::array<uint32_t, receiver_slot_count> slot_buttons = {0x2, 0x4, 0x8};

// The player a port drives now: a switch for the first button moves it.
uint32_t driven(uint8_t* rdram, dideve_context* ctx) {
    return player_at(word(rdram, controlled_player + 4 * frame_word(rdram, ctx, frame_port)));
}

bool pressed(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    return (frame_word(rdram, ctx, frame_buttons) & slot_buttons[slot]) != 0;
}

} // namespace

extern "C" void ovl_a_func_802FE8D8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FE8D8, 0x802FE8D8) {
        if (field(rdram, low(ctx->r4), player::controller) == cpu_controller)
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_port) = field(rdram, low(ctx->r4), player::controller);
        frame_word(rdram, ctx, frame_buttons) = field(rdram, low(ctx->r4), player::ctl_flags) >> 16;
        if ((frame_word(rdram, ctx, frame_buttons) & switch_held) == 0) {
            word(rdram, switch_button_mask) &= ~(1u << frame_word(rdram, ctx, frame_port));
        } else {
            word(rdram, switch_button_mask) |= 1u << frame_word(rdram, ctx, frame_port);
            if (pressed(rdram, ctx, 0)) {
                set_arguments(ctx, driven(rdram, ctx), 0);
                QUARN_CALL(first_receiver, ovl_a_func_802FE774);
            }
            if (pressed(rdram, ctx, 1)) {
                set_arguments(ctx, driven(rdram, ctx), 1);
                QUARN_CALL(second_receiver, ovl_a_func_802FE774);
            }
            if (pressed(rdram, ctx, 2)) {
                set_arguments(ctx, driven(rdram, ctx), 2);
                QUARN_CALL(third_receiver, ovl_a_func_802FE774);
            }
        }
        close_frame(ctx, frame_size);
    }
}
