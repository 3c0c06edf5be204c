// Page 10 of the player records: six columns, each a header and one entry
// of the main segment's table of best marks, its name and its mark.
#include "records_code.hpp"

using namespace ovl_b;
using namespace ovl_b::records;

namespace {

constexpr uint32_t best_marks_kind = 1;
constexpr uint32_t entry_layout = 10;
constexpr uint32_t mark_colour = 0xFF00FFFF;
constexpr float name_shift = -30.0f;
constexpr float mark_shift = 70.0f;

// Frame: the calls' argument slots, the ranking font, the column, the
// column's entry and its name.
constexpr uint32_t frame_font = outgoing_area;
constexpr uint32_t frame_column = frame_font + 4;
constexpr uint32_t frame_entry = frame_font + 8;
// The name buffer starts right after the whole entry, so copying the name leaves the entry's mark
// intact for set_mark_arguments.
constexpr uint32_t frame_name = frame_entry + main_segment::best_mark::size;
constexpr uint32_t frame_size = frame_name + name_buffer_size;

// Reads the current column's float from a table of four-byte values: column 2 is read at table +
// 8. The column must already be set in the frame.
float column_float(uint8_t* rdram, dideve_context* ctx, uint32_t table) {
    return read_float(rdram, table + 4 * frame_word(rdram, ctx, frame_column));
}

void set_header_arguments(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_802796A4, title_font);
    main_segment::set_text_place(rdram, ctx, truncate_to_word(column_float(rdram, ctx, entry_x)),
                                 truncate_to_word(column_float(rdram, ctx, entry_header_y)), row_z);
    set_arguments(ctx, page_text_format, title_layout, yellow,
                  word(rdram, entry_headers + 4 * frame_word(rdram, ctx, frame_column)));
}

// The entry's name, cut to its six characters.
void set_name_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t entry = low(ctx->r29) + frame_entry;
    const uint32_t name = low(ctx->r29) + frame_name;
    // Fills the frame's entry for this column. set_mark_arguments reads its mark from there
    // without fetching again, so this must run first for each column.
    call_with(rdram, ctx, func_8024A210, best_marks_kind, frame_word(rdram, ctx, frame_column), entry);
    copy_name(rdram, name, entry + main_segment::best_mark::name);
    // The header pass leaves title_font selected, so the ranking font is chosen again before the
    // name; the mark that follows relies on this choice too.
    call_with(rdram, ctx, func_802796A4, frame_word(rdram, ctx, frame_font));
    // The name is shifted 30 left of the column's x and the mark 70 right, which puts them 100
    // apart on the same y before truncation.
    main_segment::set_text_place(rdram, ctx, truncate_to_word(column_float(rdram, ctx, entry_x) + name_shift),
                                 truncate_to_word(column_float(rdram, ctx, entry_y)), row_z);
    set_arguments(ctx, entry_name_format, entry_layout, white, name_characters);
    // The four argument registers are taken by format, layout, colour and character count, so the
    // name's address goes in the stack slot.
    outgoing_argument(rdram, ctx, fifth_argument) = name;
}

void set_mark_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t entry = low(ctx->r29) + frame_entry;
    main_segment::set_text_place(rdram, ctx, truncate_to_word(column_float(rdram, ctx, entry_x) + mark_shift),
                                 truncate_to_word(column_float(rdram, ctx, entry_y)), row_z);
    set_arguments(ctx, entry_value_format, entry_layout, mark_colour,
                  half(rdram, entry + main_segment::best_mark::mark));
}

} // namespace

// a0 the ranking font.
extern "C" void records_entries(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(records_entries, 0xC10B6004) {
        {
            const uint32_t font = low(ctx->r4);
            open_frame(ctx, frame_size);
            // The font has to outlast the whole header pass, whose calls reuse r4, until
            // set_name_arguments reads it back.
            frame_word(rdram, ctx, frame_font) = font;
        }
        // The column is counted in the frame, not in a local, because the argument helpers read it
        // there and it must hold across the resumable calls. It runs from 0 to 5.
        for (frame_word(rdram, ctx, frame_column) = 0; frame_word(rdram, ctx, frame_column) < entries;
             ++frame_word(rdram, ctx, frame_column)) {
            set_header_arguments(rdram, ctx);
            QUARN_CALL(header, func_8027A374);
        }
        // A second pass from column 0, so the six headers are all made before the first name.
        for (frame_word(rdram, ctx, frame_column) = 0; frame_word(rdram, ctx, frame_column) < entries;
             ++frame_word(rdram, ctx, frame_column)) {
            set_name_arguments(rdram, ctx);
            QUARN_CALL(name, func_8027A374);
            set_mark_arguments(rdram, ctx);
            // The text handle returned in r2 is not kept, for the name or the mark, whereas
            // records_ranking stores its own by row.
            QUARN_CALL(mark, func_8027A374);
        }
        close_frame(ctx, frame_size);
    }
}
