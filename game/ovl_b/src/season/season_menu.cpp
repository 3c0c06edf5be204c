// The opening the season menu's screens share.
#include "season_menu.hpp"

#include <resumable/resumable.hpp>

#include <array>

using namespace ovl_b;
using namespace ovl_b::season_menu;

namespace {

// Draws the part that the standings, leaders and schedule screens have in common, taking what
// differs between them from one table row per screen. The routine stores the port and screen index
// in its stack frame first, and each later step reads them back from there to pick its row. The
// steps follow one pattern: load the arguments, then make the call that uses them, so nothing may
// come between the two that changes the argument registers.
struct Opening {
    uint32_t placeholder_name, banner_name, banner_number;
    uint32_t text_owner, title_format, player_format;
};

// Rows are indexed by the Screen enum, so they must stay in its order: schedule is 2 and takes the
// third row, with banner number 4 and text owner 0x690.
constexpr Opening openings[] = {
    {0x8033944C, 0x80339458, 5, 0x600, 0x80339464, 0x80339478},
    {0x80339544, 0x80339550, 5, 0x607, 0x8033955C, 0x80339570},
    {0x80339FF4, 0x8033A000, 4, 0x690, 0x8033A00C, 0x8033A020},
};

constexpr uint32_t placeholder_number = 1;
constexpr int32_t text_x = 256;
constexpr int32_t title_y = 363;
constexpr int32_t player_y = 336;
constexpr float text_z = 98.0f;

constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_screen = frame_port + 4;
constexpr uint32_t frame_size = frame_port + 8;

// The remainder keeps the index inside the three rows: 2 stays 2, while 4 would give row 1.
const Opening& opening_of(uint8_t* rdram, dideve_context* ctx) {
    return openings[frame_word(rdram, ctx, frame_screen) % std::size(openings)];
}

} // namespace

namespace ovl_b::season_menu {

void set_placeholder_arguments(uint8_t* rdram, dideve_context* ctx, Screen screen) {
    main_segment::set_process_arguments(rdram, ctx, openings[screen].placeholder_name, process_group,
                                        main_segment::noop_entry, {placeholder_number, 0, 0, 0});
}

bool group_gone(uint8_t* rdram, dideve_context* ctx) {
    return call_with(rdram, ctx, func_80274DD4, process_group, all) == 0;
}

} // namespace ovl_b::season_menu

extern "C" void season_menu_opening(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(season_menu_opening, 0xC10B0010) {
        {
            // These locals end with the inner block, before the first QUARN_CALL; whatever is
            // needed after a call has to go through the frame.
            const uint32_t port = low(ctx->r4);
            const uint32_t screen = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_screen) = screen;
        }
        QUARN_CALL(clear_previous, func_80256A00);
        call_with(rdram, ctx, ovl_b_func_802FBA50);
        set_placeholder_arguments(rdram, ctx, static_cast<Screen>(frame_word(rdram, ctx, frame_screen)));
        QUARN_CALL(placeholder, func_802740D4);
        main_segment::set_process_arguments(rdram, ctx, opening_of(rdram, ctx).banner_name, process_group,
                                            main_segment::legend_entry,
                                            {opening_of(rdram, ctx).banner_number, 0, 0, 0});
        QUARN_CALL(banner, func_80274160);
        // Font, owner and place are set apart from the print call, which receives only the format,
        // alignment, colour and values.
        main_segment::set_text(rdram, ctx, title_font, opening_of(rdram, ctx).text_owner, text_x, title_y, text_z);
        set_arguments(ctx, opening_of(rdram, ctx).title_format, centred, yellow);
        QUARN_CALL(title, func_8027A374);
        main_segment::set_text(rdram, ctx, line_font, opening_of(rdram, ctx).text_owner, text_x, player_y, text_z);
        // Ports count from 0, so port 0 is handed to the format as 1.
        set_arguments(ctx, opening_of(rdram, ctx).player_format, centred, white,
                      frame_word(rdram, ctx, frame_port) + 1);
        QUARN_CALL(player_line, func_8027A374);
        close_frame(ctx, frame_size);
    }
}
