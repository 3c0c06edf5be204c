// Two short windows in which a controller's two-button combination (bits
// 0x30 of its byte in the held-button word) is read: two ticks after the
// snap, and one tick after a pass, when the passer's words are copied too.
#include "../control/control_rules.hpp"

#include <ovl_a/names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t combination = 0x30;
constexpr uint32_t port_mask = 3;
constexpr uint32_t snap_window_ticks = 2;

constexpr uint32_t pass_word_count = 5;
constexpr uint32_t pass_word_checked = 3;
constexpr uint32_t pass_word_bit = 0x10;

constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_port = 0x10;
constexpr uint32_t frame_ticks_left = 0x14;
constexpr uint32_t frame_passer = 0x10;

bool combination_held(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    const uint32_t held = call_with(rdram, ctx, func_80276ED8) >> (8 * (port & port_mask));
    return (held & combination) == combination;
}

// Both ports of the side with the ball played by humans in the four-player
// layout: the window does not open.
bool both_ports_human(uint8_t* rdram) {
    if (word(rdram, four_player_mode) == 0)
        return false;
    const uint32_t ports = word(rdram, offense_team) == 0 ? 0x3 : 0xC;
    return (word(rdram, human_slots) & ports) == ports;
}

} // namespace

extern "C" {

// a0 the block {port}.
void ovl_a_func_802FD8FC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD8FC, 0x802FD8FC) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_port) = word(rdram, low(ctx->r4));
        frame_word(rdram, ctx, frame_ticks_left) = snap_window_ticks;
        if (both_ports_human(rdram))
            frame_word(rdram, ctx, frame_ticks_left) = 0;
        while (frame_word(rdram, ctx, frame_ticks_left) != 0) {
            frame_word(rdram, ctx, frame_ticks_left) -= 1;
            if (word(rdram, offense_team) != word(rdram, snap_offense_team))
                break;
            if (combination_held(rdram, ctx, frame_word(rdram, ctx, frame_port))) {
                QUARN_CALL(combination, ovl_a_func_8030F9D4);
                break;
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 the block {passer's index}.
void ovl_a_func_802FDA50(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FDA50, 0x802FDA50) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_passer) = player_at(word(rdram, low(ctx->r4)));
        word(rdram, pass_button_flag) = 0;
        if (!human_controlled(rdram, frame_word(rdram, ctx, frame_passer)))
            return close_frame(ctx, frame_size);
        set_arguments(ctx, 1);
        QUARN_CALL(tick, process_sleep);
        {
            const uint32_t record = frame_word(rdram, ctx, frame_passer);
            copy_bytes(rdram, pass_words_copy, record + player::pass_words, 4 * pass_word_count);
            bool all_marked = true;
            for (uint32_t k = 0; k < pass_word_checked; ++k)
                all_marked = all_marked && (word(rdram, record + player::pass_words + 4 * k) & pass_word_bit) != 0;
            if (combination_held(rdram, ctx, word(rdram, record + player::controller)) && !all_marked)
                word(rdram, pass_button_flag) = 1;
        }
        close_frame(ctx, frame_size);
    }
}
}
