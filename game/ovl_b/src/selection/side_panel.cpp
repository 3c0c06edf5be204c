// The panel that stands on a side of team select while the side has no
// human, and the test of whether a port's partner on its side is human.
#include "selection_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t panel_image = 0x0A0003AC;
constexpr uint32_t panel_frame_image = 0x0A0003FE;
constexpr float left_x = 130.0f;
constexpr float right_x = 380.0f;
constexpr float panel_y = 192.0f;
constexpr float panel_depth = 1.3f;
constexpr float frame_depth = 1.2f;
constexpr uint32_t panel_tag = 1;
constexpr int32_t match_phase_running = 3;
constexpr uint32_t prompt_id = 3998;
constexpr uint32_t prompt_text_owner = 82;
constexpr uint16_t team_select_kind = 1;

// The argument block: the port the panel watches and its sprites' owner.
constexpr uint32_t block_port = 0x0;
constexpr uint32_t block_owner = 0x4;

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_panel = 0x24;
constexpr uint32_t frame_frame = 0x28;

bool human(uint8_t* rdram, uint32_t port) { return (word(rdram, human_slots) >> port & 1) != 0; }

// Whether the panel still stands: the port without a human, the chooser not
// hiding it and no human partner on the side.
bool still_needed(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    if (human(rdram, port) || quarn_opp_panel_off(port) != 0)
        return false;
    return call_with(rdram, ctx, ovl_b_func_802F82F0, port) == 0;
}

void set_panel_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t image, uint32_t port, float depth) {
    const uint32_t owner = word(rdram, frame_word(rdram, ctx, frame_port) + block_owner);
    set_sprite_arguments(rdram, ctx, image, port == 0 ? left_x : right_x, panel_y, depth, owner);
}

} // namespace

// The panel process (a0: its argument block).
extern "C" void ovl_b_func_802F5868(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F5868, 0x802F5868) {
        {
            const uint32_t block = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = block;
        }
        set_panel_sprite(rdram, ctx, panel_image, word(rdram, frame_word(rdram, ctx, frame_port) + block_port),
                         panel_depth);
        QUARN_CALL(panel, func_8027785C);
        frame_word(rdram, ctx, frame_panel) = low(ctx->r2);
        set_panel_sprite(rdram, ctx, panel_frame_image, word(rdram, frame_word(rdram, ctx, frame_port) + block_port),
                         frame_depth);
        QUARN_CALL(panel_frame, func_8027785C);
        frame_word(rdram, ctx, frame_frame) = low(ctx->r2);
        // From here on the frame keeps the port itself.
        frame_word(rdram, ctx, frame_port) =
            bounded(word(rdram, frame_word(rdram, ctx, frame_port) + block_port), ports);
        for (uint32_t offset : {frame_panel, frame_frame})
            if (frame_word(rdram, ctx, offset) != 0)
                word(rdram, frame_word(rdram, ctx, offset) + sprite::tag) = panel_tag;

        while (still_needed(rdram, ctx, frame_word(rdram, ctx, frame_port)) ||
               as_signed(word(rdram, game_phase)) == match_phase_running) {
            set_arguments(ctx, one_tick);
            QUARN_CALL(stand, process_sleep);
        }

        set_arguments(ctx, prompt_id, every_bit);
        QUARN_CALL(end_prompt, func_80275058);
        set_arguments(ctx, frame_word(rdram, ctx, frame_panel));
        QUARN_CALL(remove_panel, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_frame));
        QUARN_CALL(remove_frame, func_80277DE0);
        set_arguments(ctx, prompt_text_owner, every_bit);
        QUARN_CALL(remove_texts, func_8027A010);
        close_frame(ctx, frame_size);
    }
}

// a0 port; v0 1 when team select runs in four-player mode and the other
// port of the side is human.
extern "C" void ovl_b_func_802F82F0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t partner = bounded(low(ctx->r4), ports) ^ 1;
    const bool partner_human =
        half(rdram, select_kind) == team_select_kind && word(rdram, four_player_mode) != 0 && human(rdram, partner);
    set_result(ctx, partner_human ? 1 : 0);
}
