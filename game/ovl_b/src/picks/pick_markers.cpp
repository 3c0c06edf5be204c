// The pick markers on a page of the entry browser: each of a player's three
// picks shows its slot's marker on the cell of its entry, when the entry is
// on the page.
#include "picks_code.hpp"

#include <ovl_b/names.hpp>

using namespace ovl_b;
using namespace ovl_b::picks;

namespace {

constexpr uint32_t marker_flags = 0x10532;
constexpr float marker_z = 3.0f;

// Frame: the calls' argument slots, then the player, the page, the cell
// and the slot.
constexpr uint32_t frame_player = outgoing_area;
constexpr uint32_t frame_page = frame_player + 4;
constexpr uint32_t frame_cell = frame_player + 8;
constexpr uint32_t frame_slot = frame_player + 12;
constexpr uint32_t frame_size = frame_player + 16;

bool marked(uint8_t* rdram, dideve_context* ctx) {
    const int32_t entry =
        static_cast<int32_t>(cells * frame_word(rdram, ctx, frame_page) + frame_word(rdram, ctx, frame_cell));
    return pick(rdram, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_slot)) == entry;
}

} // namespace

// a0 = the player, a1 = the page.
extern "C" void ovl_b_func_8030FF7C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030FF7C, 0x8030FF7C) {
        {
            const uint32_t player = low(ctx->r4);
            const uint32_t page = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = player;
            frame_word(rdram, ctx, frame_page) = page;
        }
        set_arguments(ctx, marker_owner, 0xFFFFFFFF);
        QUARN_CALL(old_markers_gone, func_80278088);
        for (frame_word(rdram, ctx, frame_cell) = 0; frame_word(rdram, ctx, frame_cell) < cells;
             ++frame_word(rdram, ctx, frame_cell)) {
            for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < picks_per_player;
                 ++frame_word(rdram, ctx, frame_slot)) {
                if (!marked(rdram, ctx))
                    continue;
                {
                    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
                    ovl_b::set_owned_sprite_arguments(
                        rdram, ctx, word(rdram, marker_images + 4 * frame_word(rdram, ctx, frame_slot)),
                        static_cast<float>(84 * column_of(cell) + 282),
                        static_cast<float>(304 - 99 * static_cast<int32_t>(row_of(cell))), marker_z, marker_flags,
                        marker_owner);
                }
                QUARN_CALL(marker, func_8024D610);
            }
        }
        close_frame(ctx, frame_size);
    }
}
