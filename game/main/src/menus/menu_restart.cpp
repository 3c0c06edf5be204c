// The game mode menu's restart process: other screens start it to bring the
// player back to the menu. It loads the front end, runs the menu, and when
// the player backs out of it hands the game to the front end's start.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = outgoing_area + 8;
constexpr uint32_t frame_player = outgoing_area;
constexpr uint32_t frame_instant_open = outgoing_area + 4;

constexpr uint32_t instant_open_request = 3;

} // namespace

// a0 the argument words: 0 the player, 1 a request to open the remembered
// game mode's submenu at once.
extern "C" void func_8025A0C8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025A0C8, 0x8025A0C8) {
        {
            const uint32_t arguments = low(ctx->r4);
            const uint32_t open_request = word(rdram, arguments + 4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = word(rdram, arguments);
            frame_word(rdram, ctx, frame_instant_open) = open_request;
            word(rdram, game_phase) = 1;
        }
        QUARN_CALL(unregister_fonts, func_8025A21C);
        QUARN_CALL(front_end, load_overlay_b);
        if (frame_word(rdram, ctx, frame_instant_open) != 0) {
            set_arguments(ctx, instant_open_request);
            func_8025BF0C(rdram, ctx);
        }
        func_8025A464(rdram, ctx);
        if (low(ctx->r2) != 0) {
            QUARN_CALL(stop_idle, func_8025A3EC);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_player));
        QUARN_CALL(menu, func_80256AA0);
        for (uint32_t address : front_end_words)
            word(rdram, address) = 0;
        set_process_arguments(rdram, ctx, front_end_start_name, front_end_start_id, 0x80249054, {0, 0, 0, 0});
        QUARN_CALL(front_end_start, func_80274160);
        close_frame(ctx, frame_size);
    }
}
