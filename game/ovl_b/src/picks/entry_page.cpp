// A page of the player's own play records in the entry browser: each cell
// shows its record's two name lines (one centred when the other is empty),
// or the empty-entry text, and the player's pick markers.
#include "picks_code.hpp"

using namespace ovl_b;
using namespace ovl_b::picks;

namespace {

constexpr float text_z = 3.9f;
constexpr uint32_t name_colour = 0xFFFFFF00;
constexpr uint32_t first_marker_page = 4;

// Frame: the calls' argument slots, then the player, the cell and the
// line.
constexpr uint32_t frame_player = outgoing_area;
constexpr uint32_t frame_cell = frame_player + 4;
constexpr uint32_t frame_line = frame_player + 8;
constexpr uint32_t frame_size = frame_player + 16;

uint32_t entry_of(uint8_t* rdram, dideve_context* ctx) {
    return cells * frame_word(rdram, ctx, frame_player) + frame_word(rdram, ctx, frame_cell);
}
bool line_empty(uint8_t* rdram, uint32_t record, uint32_t line) {
    return byte(rdram, record + play_record::name_line_size * line) == 0;
}

// The text of line `line` of the cell (line 1 only for a record in use) at
// its place: a name line sits above or below the middle unless the other
// line is empty.
void set_cell_line(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    const int32_t x = static_cast<int32_t>(84 * column_of(cell) + 282);
    const int32_t middle = 274 - 97 * static_cast<int32_t>(row_of(cell));
    const uint32_t entry = entry_of(rdram, ctx);
    if (!entry_in_use(rdram, entry)) {
        main_segment::set_text_place(rdram, ctx, x, middle, text_z);
        set_arguments(ctx, single_item_format, line_mode, name_colour, empty_entry_text);
        return;
    }
    const uint32_t record = entry_record(rdram, entry);
    const bool other_empty = line_empty(rdram, record, 1 - line);
    const int32_t y = other_empty ? middle : line == 0 ? middle + 9 : middle - 6;
    main_segment::set_text_place(rdram, ctx, x, y, text_z);
    set_arguments(ctx, single_item_format, line_mode, name_colour, record + play_record::name_line_size * line);
}

} // namespace

// a0 = the player m: entries 9m .. 9m + 8.
extern "C" void ovl_b_func_8030FC78(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030FC78, 0x8030FC78) {
        {
            const uint32_t player = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = player;
        }
        set_arguments(ctx, page_owner, 0xFFFFFFFF);
        QUARN_CALL(old_texts_gone, func_8027A010);
        set_arguments(ctx, page_owner, 0xFFFFFFFF);
        QUARN_CALL(old_objects_gone, func_80278088);
        call_with(rdram, ctx, func_802796A4, text_font);
        call_with(rdram, ctx, func_80279748, page_owner);
        for (frame_word(rdram, ctx, frame_cell) = 0; frame_word(rdram, ctx, frame_cell) < cells;
             ++frame_word(rdram, ctx, frame_cell)) {
            for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < 2;
                 ++frame_word(rdram, ctx, frame_line)) {
                if (frame_word(rdram, ctx, frame_line) == 1 && !entry_in_use(rdram, entry_of(rdram, ctx)))
                    break;
                set_cell_line(rdram, ctx);
                QUARN_CALL(line, func_8027A374);
            }
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_player),
                      frame_word(rdram, ctx, frame_player) + first_marker_page);
        QUARN_CALL(markers, ovl_b_func_8030FF7C);
        close_frame(ctx, frame_size);
    }
}
