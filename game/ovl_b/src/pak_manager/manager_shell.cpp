// The Controller Pak manager's shell: the title, the asking player's line
// and the panel, then the port picker until it ends, then everything the
// screen made is taken away again.
#include "pak_manager_code.hpp"

#include <ovl_b/pak_manager_names.hpp>

using namespace ovl_b;
using namespace ovl_b::pak_manager;

namespace {

// Frame: the outgoing stack words and the player.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_player = 0x20;

} // namespace

extern "C" void ovl_b_func_802FA6C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FA6C0, 0x802FA6C0) {
        {
            const uint32_t player = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = player;
        }
        call_with(rdram, ctx, func_802741B0, 0);
        set_arguments(ctx, block_size);
        QUARN_CALL(allocate, malloc_dideve);
        word(rdram, screen_block) = low(ctx->r2);
        // Without the block there is nowhere to read a pak into: the screen
        // does not open rather than write through a null address.
        if (word(rdram, screen_block) != 0) {
            clear_bytes(rdram, word(rdram, screen_block), block_size);
            QUARN_CALL(fonts, func_8025A19C);
            QUARN_CALL(clear_previous, func_80256A00);

            set_text(rdram, ctx, title_font, title_owner, 0x100, 0x16B, 1.0f);
            set_arguments(ctx, manager_shell_title_format);
            QUARN_CALL(title, func_8027A374);
            set_text(rdram, ctx, line_font, title_owner, 0x100, 0x150, 1.0f);
            set_arguments(ctx, player_format, frame_word(rdram, ctx, frame_player) + 1);
            QUARN_CALL(player_line, func_8027A374);
            set_text_place(rdram, ctx, 0x100, 0x13C, 1.0f);
            set_arguments(ctx, hint_format);
            QUARN_CALL(hint_line, func_8027A374);
            set_panel_arguments(rdram, ctx, 0x441, 400, 0x82, 256.0f, 180.0f, 50.0f, image_owner);
            QUARN_CALL(panel, func_80266560);
            call_with(rdram, ctx, func_802741B0, 1);

            set_process_arguments(rdram, ctx, picker_name, screen_id, 0x802FA898,
                                  {frame_word(rdram, ctx, frame_player), 0, 0, 0});
            QUARN_CALL(picker, func_802740D4);
            // The picker marks itself running when it first runs, which is
            // before this process wakes from its first tick.
            do {
                set_arguments(ctx, one_tick);
                QUARN_CALL(waiting, process_sleep);
            } while (word(rdram, screen_flags) != 0);

            call_with(rdram, ctx, func_802741B0, 0);
            set_arguments(ctx, word(rdram, screen_block));
            QUARN_CALL(free_block, func_80002AB0);
            word(rdram, screen_block) = 0;
            QUARN_CALL(release_fonts, func_8025A21C);
            set_arguments(ctx, image_owner, every_bit);
            QUARN_CALL(clear_images, func_80278088);
            set_arguments(ctx, port_text_owner, every_bit);
            QUARN_CALL(clear_port_texts, func_8027A010);
            set_arguments(ctx, status_owner, every_bit);
            QUARN_CALL(clear_status, func_8027A010);
        }
        close_frame(ctx, frame_size);
    }
}
