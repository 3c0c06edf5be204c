// Page 0 of the player records: the working copy sorted by the teams
// beaten, and the first three places named only when their record has
// beaten all 31 teams.
#include "records_code.hpp"

#include <ovl_b/attract_names.hpp>

using namespace ovl_b;
using namespace ovl_b::records;

namespace {

constexpr uint32_t names_font = 11;
constexpr uint32_t plain_names_font = 10;
constexpr int32_t names_x = 256;
constexpr uint32_t every_team_count = 31;

// Frame: the calls' argument slots, the row and a record's name.
constexpr uint32_t frame_row = outgoing_area;
constexpr uint32_t frame_name = frame_row + 4;
constexpr uint32_t frame_size = frame_name + name_buffer_size + 4;

// The row's place, and a0-a3 of its line: the name of a record that beat
// every team, else the placeholder.
void set_row_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    const uint32_t record = record_at(rdram, row);
    main_segment::set_text_place(rdram, ctx, names_x,
                                 truncate_to_word(read_float(rdram, top_row_y + top_row_stride * row)), row_z);
    const uint32_t beaten =
        call_with(rdram, ctx, func_8024A884, word(rdram, record + main_segment::player_record::beaten_teams));
    if (as_signed(beaten) < static_cast<int32_t>(every_team_count)) {
        set_arguments(ctx, page_text_format, title_layout, white, placeholder_text);
        return;
    }
    const uint32_t name = low(ctx->r29) + frame_name;
    copy_name(rdram, name, record + main_segment::player_record::key);
    set_arguments(ctx, page_text_format, title_layout, row == 0 ? green : white, name);
}

} // namespace

extern "C" void records_top_three(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(records_top_three, 0xC10B6002) {
        open_frame(ctx, frame_size);
        call_with(rdram, ctx, func_800269B0, word(rdram, main_segment::record_table),
                  main_segment::record_table_entries, main_segment::player_record::size, order);
        set_arguments(ctx, names_font_data, names_font);
        QUARN_CALL(names_font_registered, func_80279100);
        call_with(rdram, ctx, func_802796A4, low(ctx->r2) != 0 ? names_font : plain_names_font);
        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < top_rows;
             ++frame_word(rdram, ctx, frame_row)) {
            set_row_arguments(rdram, ctx);
            QUARN_CALL(row, func_8027A374);
        }
        close_frame(ctx, frame_size);
    }
}
