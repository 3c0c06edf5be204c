// The division standings screen's four column headers, placed and worded
// from the overlay's data.
#include "season_menu.hpp"
#include "standings_screen.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_b;
using namespace ovl_b::season_menu;
using namespace ovl_b::standings_screen;

namespace {

// Each pass reads one header's place and one text pointer from two overlay tables and hands them
// to the text printer. The pass counter sits in the emulated stack frame, so no C++ local has to
// keep its value across the resumable call.
constexpr uint32_t headers = 4;

// Frame: the calls' argument slots and the header printed.
constexpr uint32_t frame_header = outgoing_area;
constexpr uint32_t frame_size = frame_header + 8;

} // namespace

extern "C" {

// The four column headers.
void ovl_b_func_802FF7DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FF7DC, 0x802FF7DC) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_header) = 0; frame_word(rdram, ctx, frame_header) < headers;
             ++frame_word(rdram, ctx, frame_header)) {
            {
                const uint32_t header = frame_word(rdram, ctx, frame_header);
                // A place is 12 bytes, so header 2 is read at header_places + 24: x at +0, y at
                // +4, z at +8. The coordinates x and y are cut to whole numbers; z stays a float.
                const uint32_t place = header_places + place_size * header;
                main_segment::set_text(rdram, ctx, title_font, text_owner, truncate_to_word(read_float(rdram, place)),
                                       truncate_to_word(read_float(rdram, place + 4)), read_float(rdram, place + 8));
                set_arguments(ctx, name_format, header == 0 ? left_aligned : centred, heading,
                              word(rdram, header_texts + 4 * header));
            }
            QUARN_CALL(header, func_8027A374);
        }
        close_frame(ctx, frame_size);
    }
}
}
