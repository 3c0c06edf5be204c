// Framed panels: one image of the requested size composed of a nine-part
// tile set (interior, edges, corners), with two optional decoration images
// stamped into opposite corners, shown by one sprite.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// The three set flags choose the nine tiles and, together with flag_decorated, a matching corner
// record. The two plain flags choose only a corner record.
constexpr uint32_t flag_masked = 0x1;
constexpr uint32_t flag_set_a = 0x20;
constexpr uint32_t flag_set_c = 0x40;
constexpr uint32_t flag_set_b = 0x80;
constexpr uint32_t flag_decorated = 0x100;
constexpr uint32_t flag_plain_b = 0x200;
constexpr uint32_t flag_plain_a = 0x400;
constexpr uint32_t format_masked = 0x13;
constexpr uint32_t format_plain = 8;

// Tile set entries.
constexpr uint32_t tile_interior = 0;
// Each value is an index into the table of image ids that tile_image reads, so this numbering must
// match the order of the tables.
constexpr uint32_t tile_top = 1;
constexpr uint32_t tile_left = 2;
constexpr uint32_t tile_right = 3;
constexpr uint32_t tile_bottom = 4;
constexpr uint32_t tile_top_left = 5;
constexpr uint32_t tile_top_right = 6;
constexpr uint32_t tile_bottom_left = 7;
constexpr uint32_t tile_bottom_right = 8;
// Negative, so it cannot be confused with tile_interior, which is 0. The composing loop must test
// for it before a value is used as an index.
constexpr int32_t tile_none = -1;

// Frame: the calls' four stack words from sp+0x10, then the arguments and
// the panel's layout.
constexpr uint32_t panel_frame_size = 0x80;
// Whatever is needed after a QUARN_CALL is kept in these words and not in C++ locals, the loop
// counters included.
constexpr uint32_t panel_flags = 0x20;
constexpr uint32_t panel_x = 0x24;
constexpr uint32_t panel_y = 0x28;
constexpr uint32_t panel_z = 0x2C;
constexpr uint32_t panel_owner = 0x30;
constexpr uint32_t panel_tiles = 0x34;
constexpr uint32_t panel_record = 0x38; // the corner record
// The fill, working and sprite slots must stay adjacent with this one first: the entry clears 12
// bytes from here, which covers 0x3C, 0x40 and 0x44.
constexpr uint32_t panel_fill = 0x3C;
constexpr uint32_t panel_working = 0x40;
constexpr uint32_t panel_sprite = 0x44;
constexpr uint32_t panel_width = 0x48;  // requested, then the inner width
constexpr uint32_t panel_height = 0x4C; // requested, then the inner height
constexpr uint32_t panel_rows = 0x50;
constexpr uint32_t panel_columns = 0x54;
constexpr uint32_t panel_row = 0x58;
constexpr uint32_t panel_column = 0x5C;
constexpr uint32_t panel_decoration = 0x60;

// The tile set and the corner record the flags select; later tests win.
void choose_tiles(uint8_t* rdram, dideve_context* ctx, uint32_t flags) {
    uint32_t tiles = 0;
    uint32_t corners = 0;
    const bool decorated = (flags & flag_decorated) != 0;
    // A record chosen by a plain flag holds unless a decorated set replaces it. Flags 0x220 give
    // tile set a with the plain b corners. Flags 0x1A0 name sets a and b with decoration, and b
    // wins both tiles and corners because it is tested last.
    if ((flags & flag_plain_b) != 0)
        corners = panel_corners_plain_b;
    if ((flags & flag_plain_a) != 0)
        corners = panel_corners_plain_a;
    if ((flags & flag_set_a) != 0) {
        tiles = panel_tiles_a;
        corners = decorated ? panel_corners_a : corners;
    }
    if ((flags & flag_set_c) != 0) {
        tiles = panel_tiles_c;
        corners = decorated ? panel_corners_c : corners;
    }
    if ((flags & flag_set_b) != 0) {
        tiles = panel_tiles_b;
        corners = decorated ? panel_corners_b : corners;
    }
    frame_word(rdram, ctx, panel_tiles) = tiles;
    frame_word(rdram, ctx, panel_record) = corners;
}

// Entries are 32-bit image ids, so entry 5, the top-left corner, lies 20 bytes in. choose_tiles
// must have stored the table's address before this is called.
uint32_t tile_image(uint8_t* rdram, dideve_context* ctx, uint32_t tile) {
    return word(rdram, frame_word(rdram, ctx, panel_tiles) + 4 * tile);
}

// The margins are signed halfwords. The size of the panel's image and the position of each tile
// both read them from here, which keeps the two in step.
int32_t margin(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    return signed_half(rdram, frame_word(rdram, ctx, panel_record) + field);
}

// A size raised to a whole number of tiles; a tile of no size (an image
// that failed to load) tiles nothing rather than dividing by zero.
int32_t whole_tiles(int32_t size, int32_t tile) {
    if (tile == 0 || size % tile == 0)
        return size;
    // Size 180 with tiles of 16 leaves 4 over, so 180 + 16 - 4 gives 192, exactly 12 tiles. A
    // panel can therefore come out larger than requested.
    return size + tile - size % tile;
}

// The tile of row r, column c; the rules are taken in order, so a single
// row ends in the bottom-right corner.
int32_t tile_at(uint8_t* rdram, dideve_context* ctx) {
    // Row and column come from the frame, so repeated calls within one step of the loop give the
    // same answer. The loop relies on this when it asks again after a QUARN_CALL.
    const int32_t r = as_signed(frame_word(rdram, ctx, panel_row));
    const int32_t c = as_signed(frame_word(rdram, ctx, panel_column));
    const bool last_row = r == as_signed(frame_word(rdram, ctx, panel_rows)) - 1;
    const bool last_column = c == as_signed(frame_word(rdram, ctx, panel_columns)) - 1;
    const bool decorated = (frame_word(rdram, ctx, panel_flags) & flag_decorated) != 0;
    // One row of three columns gives top-left, top, bottom-right, and a single tile is the
    // bottom-right one. With decoration this corner and the top-left one are left out, which are
    // the places the decoration images are pasted; the other two corners keep their tiles.
    if (last_column && last_row)
        return decorated ? tile_none : static_cast<int32_t>(tile_bottom_right);
    if (c == 0 && r == 0)
        return decorated ? tile_none : static_cast<int32_t>(tile_top_left);
    if (last_column && r == 0)
        return tile_top_right;
    if (c == 0)
        return last_row ? tile_bottom_left : tile_left;
    if (r == 0)
        return tile_top;
    if (last_column)
        return tile_right;
    if (last_row)
        return tile_bottom;
    return tile_interior;
}

// The owner travels as the fifth argument, on the stack, and is read from the frame, so
// panel_owner must be stored before the first use.
void set_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image_id) {
    set_arguments(ctx, image_id, 0, 0, 0);
    outgoing_argument(rdram, ctx, fifth_argument) = frame_word(rdram, ctx, panel_owner);
}

// Copies `source` into the panel with its top-left corner at (x, y).
void paste(uint8_t* rdram, dideve_context* ctx, int32_t x, int32_t y, uint32_t source) {
    set_arguments(ctx, frame_word(rdram, ctx, panel_sprite), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                  source);
    // Called directly and not through QUARN_CALL, so a caller may go on using its locals
    // afterwards, as the bottom-right decoration does.
    func_800126D0(rdram, ctx);
}

int32_t sprite_width(uint8_t* rdram, uint32_t sprite_record) {
    return signed_half(rdram, sprite_record + sprite::image_width);
}
int32_t sprite_height(uint8_t* rdram, uint32_t sprite_record) {
    return signed_half(rdram, sprite_record + sprite::image_height);
}

} // namespace

// a0 flags, a1 width, a2 height, a3 x, sp+0x10 y, sp+0x14 z (floats as
// bits), sp+0x18 owner id; v0 the panel's sprite. When a sprite the panel
// needs cannot be made, what was made is deleted and v0 is 0.
extern "C" void func_80266560(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80266560, 0x80266560) {
        {
            // The stack arguments are read before open_frame, while the stack pointer is still the
            // caller's. Afterwards the same offsets would address this routine's own outgoing
            // words.
            const uint32_t y = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t z = incoming_argument(rdram, ctx, sixth_argument);
            const uint32_t owner = incoming_argument(rdram, ctx, seventh_argument);
            const uint32_t flags = low(ctx->r4);
            const uint32_t width = low(ctx->r5);
            const uint32_t height = low(ctx->r6);
            const uint32_t x = low(ctx->r7);
            open_frame(ctx, panel_frame_size);
            // Zeroes the fill, working and panel sprite slots. The panel slot matters most: when
            // one of the tile sprites fails, the call that fills it is skipped, and the later
            // tests and the result depend on reading 0 there.
            clear_bytes(rdram, low(ctx->r29) + panel_fill, 12);
            frame_word(rdram, ctx, panel_flags) = flags;
            frame_word(rdram, ctx, panel_width) = width;
            frame_word(rdram, ctx, panel_height) = height;
            frame_word(rdram, ctx, panel_x) = x;
            frame_word(rdram, ctx, panel_y) = y;
            frame_word(rdram, ctx, panel_z) = z;
            frame_word(rdram, ctx, panel_owner) = owner;
            choose_tiles(rdram, ctx, flags);
            set_sprite_arguments(rdram, ctx, tile_image(rdram, ctx, tile_interior));
        }
        QUARN_CALL(fill_sprite, func_8027785C);
        frame_word(rdram, ctx, panel_fill) = low(ctx->r2);
        // The working sprite starts with the top tile, but the loop switches its image before each
        // paste from it, so one sprite serves for the eight edge and corner tiles.
        set_sprite_arguments(rdram, ctx, tile_image(rdram, ctx, tile_top));
        QUARN_CALL(working_sprite, func_8027785C);
        frame_word(rdram, ctx, panel_working) = low(ctx->r2);
        if (frame_word(rdram, ctx, panel_fill) != 0 && frame_word(rdram, ctx, panel_working) != 0) {
            // The interior tile's size sets the grid for the whole panel. The other tiles are
            // placed by the same step, whatever their own size.
            const int32_t tile_width = sprite_width(rdram, frame_word(rdram, ctx, panel_fill));
            const int32_t tile_height = sprite_height(rdram, frame_word(rdram, ctx, panel_fill));
            const int32_t mx = margin(rdram, ctx, panel_corners::margin_x);
            const int32_t my = margin(rdram, ctx, panel_corners::margin_y);
            // With a requested width of 200, a margin of 10 and tiles of 16, 180 is left and is
            // raised to 192: 12 columns. The margins come off before rounding and are added back
            // for the image.
            const int32_t inner_width =
                whole_tiles(as_signed(frame_word(rdram, ctx, panel_width)) - 2 * mx, tile_width);
            const int32_t inner_height =
                whole_tiles(as_signed(frame_word(rdram, ctx, panel_height)) - 2 * my, tile_height);
            frame_word(rdram, ctx, panel_width) = static_cast<uint32_t>(inner_width);
            frame_word(rdram, ctx, panel_height) = static_cast<uint32_t>(inner_height);
            // A tile of no width or height gives no columns or rows, so the loop pastes nothing,
            // yet the panel image is still requested.
            frame_word(rdram, ctx, panel_columns) =
                static_cast<uint32_t>(tile_width == 0 ? 0 : inner_width / tile_width);
            frame_word(rdram, ctx, panel_rows) =
                static_cast<uint32_t>(tile_height == 0 ? 0 : inner_height / tile_height);
            // The image is one wider than margins and tiles need: 2 * 10 + 192 + 1 is 213. The
            // height gets no such addition. The bottom-right decoration takes this extra column
            // into account.
            set_arguments(ctx, 0, static_cast<uint32_t>(2 * mx + inner_width + 1),
                          static_cast<uint32_t>(2 * my + inner_height),
                          (frame_word(rdram, ctx, panel_flags) & flag_masked) != 0 ? format_masked : format_plain);
            outgoing_argument(rdram, ctx, fifth_argument) = frame_word(rdram, ctx, panel_x);
            outgoing_argument(rdram, ctx, sixth_argument) = frame_word(rdram, ctx, panel_y);
            outgoing_argument(rdram, ctx, seventh_argument) = frame_word(rdram, ctx, panel_z);
            outgoing_argument(rdram, ctx, eighth_argument) = frame_word(rdram, ctx, panel_owner);
        }
        // The call takes the arguments set at the end of the block above, so nothing that changes
        // the argument registers or outgoing words may come between.
        if (frame_word(rdram, ctx, panel_fill) != 0 && frame_word(rdram, ctx, panel_working) != 0) {
            QUARN_CALL(panel_image, func_80278D10);
            frame_word(rdram, ctx, panel_sprite) = low(ctx->r2);
        }
        if (frame_word(rdram, ctx, panel_sprite) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, panel_sprite), 0, 0, 0);
            outgoing_argument(rdram, ctx, fifth_argument) = 0;
            func_8001048C(rdram, ctx);
            for (frame_word(rdram, ctx, panel_row) = 0;
                 as_signed(frame_word(rdram, ctx, panel_row)) < as_signed(frame_word(rdram, ctx, panel_rows));
                 frame_word(rdram, ctx, panel_row) += 1) {
                for (frame_word(rdram, ctx, panel_column) = 0;
                     as_signed(frame_word(rdram, ctx, panel_column)) < as_signed(frame_word(rdram, ctx, panel_columns));
                     frame_word(rdram, ctx, panel_column) += 1) {
                    // Skipping still advances the column, since continue runs the loop's own
                    // increment.
                    if (tile_at(rdram, ctx) == tile_none)
                        continue;
                    // Interior tiles come from the fill sprite, whose image is not switched, so
                    // the most common tile of a large panel needs no image change.
                    if (tile_at(rdram, ctx) != static_cast<int32_t>(tile_interior)) {
                        set_arguments(ctx, frame_word(rdram, ctx, panel_working),
                                      tile_image(rdram, ctx, static_cast<uint32_t>(tile_at(rdram, ctx))),
                                      frame_word(rdram, ctx, panel_owner));
                        QUARN_CALL(switch_tile, func_8024D6B0);
                    }
                    {
                        const uint32_t source = tile_at(rdram, ctx) == static_cast<int32_t>(tile_interior)
                                                    ? frame_word(rdram, ctx, panel_fill)
                                                    : frame_word(rdram, ctx, panel_working);
                        const int32_t tile_width = sprite_width(rdram, frame_word(rdram, ctx, panel_fill));
                        const int32_t tile_height = sprite_height(rdram, frame_word(rdram, ctx, panel_fill));
                        // Column 3 with a margin of 10 and tiles of 16 lands at x = 10 + 3 * 16 =
                        // 58.
                        paste(rdram, ctx,
                              margin(rdram, ctx, panel_corners::margin_x) +
                                  as_signed(frame_word(rdram, ctx, panel_column)) * tile_width,
                              margin(rdram, ctx, panel_corners::margin_y) +
                                  as_signed(frame_word(rdram, ctx, panel_row)) * tile_height,
                              source);
                    }
                }
            }
        }
        // Both deletions wait until the last tile is pasted, as the sprites are the sources of the
        // copies. They run on the failure path too, where a sprite that was not made is passed as
        // 0.
        set_arguments(ctx, frame_word(rdram, ctx, panel_fill));
        QUARN_CALL(delete_fill, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, panel_working));
        QUARN_CALL(delete_working, func_80277DE0);
        // An image word of 0 in the corner record means no decoration. This test looks at the
        // record and not at flag_decorated, so a plain record can carry images as well.
        if (frame_word(rdram, ctx, panel_sprite) != 0 &&
            word(rdram, frame_word(rdram, ctx, panel_record) + panel_corners::top_left_image) != 0) {
            set_sprite_arguments(rdram, ctx,
                                 word(rdram, frame_word(rdram, ctx, panel_record) + panel_corners::top_left_image));
            QUARN_CALL(top_left_decoration, func_8027785C);
            frame_word(rdram, ctx, panel_decoration) = low(ctx->r2);
            // A decoration that cannot be made is left out, and the panel is still returned.
            if (frame_word(rdram, ctx, panel_decoration) != 0) {
                paste(rdram, ctx, 0, 0, frame_word(rdram, ctx, panel_decoration));
                set_arguments(ctx, frame_word(rdram, ctx, panel_decoration));
                QUARN_CALL(delete_top_left, func_80277DE0);
            }
        }
        if (frame_word(rdram, ctx, panel_sprite) != 0 &&
            word(rdram, frame_word(rdram, ctx, panel_record) + panel_corners::bottom_right_image) != 0) {
            set_sprite_arguments(rdram, ctx,
                                 word(rdram, frame_word(rdram, ctx, panel_record) + panel_corners::bottom_right_image));
            QUARN_CALL(bottom_right_decoration, func_8027785C);
            frame_word(rdram, ctx, panel_decoration) = low(ctx->r2);
            if (frame_word(rdram, ctx, panel_decoration) != 0) {
                {
                    const uint32_t panel = frame_word(rdram, ctx, panel_sprite);
                    const uint32_t decoration = frame_word(rdram, ctx, panel_decoration);
                    // The extra 1 leaves the image's spare last column free. In a panel 213 wide,
                    // a decoration 32 wide goes to x = 180 and ends at column 211. Vertically it
                    // sits flush with the bottom.
                    paste(rdram, ctx, sprite_width(rdram, panel) - sprite_width(rdram, decoration) - 1,
                          sprite_height(rdram, panel) - sprite_height(rdram, decoration), decoration);
                    set_arguments(ctx, decoration);
                }
                QUARN_CALL(delete_bottom_right, func_80277DE0);
            }
        }
        {
            const uint32_t panel = frame_word(rdram, ctx, panel_sprite);
            if (panel != 0) {
                // The anchor is put at the middle of the finished image, rounded down: a width of
                // 213 gives 106.
                half(rdram, panel + sprite::anchor_x) = static_cast<uint16_t>(sprite_width(rdram, panel) / 2);
                half(rdram, panel + sprite::anchor_y) = static_cast<uint16_t>(sprite_height(rdram, panel) / 2);
            }
            // The slot is still 0 if a tile sprite or the panel image was not made, and that 0 is
            // the failure result.
            set_result(ctx, panel);
        }
        close_frame(ctx, panel_frame_size);
    }
}
