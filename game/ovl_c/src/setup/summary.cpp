// The set-up's summary: the tournament's name, its entrant count (or that
// none is chosen yet) and its series option, each on its row.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

constexpr uint32_t row_owners[3] = {screen::name_row, screen::count_row, screen::series_row};

// Frame: the calls' argument slots, then the row.
constexpr uint32_t frame_row = outgoing_area;
constexpr uint32_t frame_size = frame_row + 8;

// The row's text: its format and the word it prints.
void set_row_text(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    const Place place = row_place(rdram, row);
    set_text_at(rdram, ctx, screen::row_font, row_owners[row], place.x, place.y, place.z - 1.0f);
    if (row == 0) {
        set_arguments(ctx, screen::plain_format, screen::centred, screen::white, tournament::record);
    } else if (row == 1) {
        const int32_t count = entrant_count(rdram);
        set_arguments(ctx, count != 0 ? counted_format : no_count_format, screen::centred, screen::white,
                      static_cast<uint32_t>(count));
    } else {
        set_arguments(ctx, byte(rdram, tournament::series_flag) != 0 ? series_format : single_games_format,
                      screen::centred, screen::white);
    }
}

} // namespace

extern "C" void ovl_c_func_802F22F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F22F0, 0x802F22F0) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < 3;
             ++frame_word(rdram, ctx, frame_row)) {
            set_arguments(ctx, row_owners[frame_word(rdram, ctx, frame_row)], screen::every);
            QUARN_CALL(row_gone, func_8027A010);
        }
        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < 3;
             ++frame_word(rdram, ctx, frame_row)) {
            set_row_text(rdram, ctx, frame_word(rdram, ctx, frame_row));
            QUARN_CALL(row, func_8027A374);
        }
        close_frame(ctx, frame_size);
    }
}
