// Drawing one sprite node: the product may adjust the sprite, then its source
// rectangle, screen position and render state are worked out, the state is
// emitted where the cache differs, and sprite_texrect cuts the image into
// texture strips.
#include "../images/image_layout.hpp"
#include "../library_code.hpp"
#include "sprite_layout.hpp"
#include "sprite_state.hpp"

#include <algorithm>

using namespace boot;

namespace {

// sprite_draw's frame: the strip parameter block and the local display-list
// pointer.
constexpr uint32_t draw_frame_size = 0x68;
constexpr uint32_t draw_block = 0x18;
constexpr uint32_t draw_pointer = 0x60;

// The game's virtual screen is 384 units high, y upwards; the frame has 256
// lines. The factor is the single-precision 2/3 the game multiplies by.
constexpr int32_t virtual_height = 384;
constexpr uint32_t lines_per_unit_bits = 0x3F2AAAAB;

constexpr uint8_t flat_value = 0x10;
constexpr uint8_t flat_switch = 1;

uint32_t unsigned_quotient(uint32_t dividend, uint32_t divisor) { return divisor == 0 ? 0 : dividend / divisor; }
uint32_t unsigned_remainder(uint32_t dividend, uint32_t divisor) { return divisor == 0 ? 0 : dividend % divisor; }

struct Rectangle {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The record's explicit rectangle (-1 meaning the image's edge), or a cell
// of a sheet: cells run left to right and wrap to the next band of cell
// height rows.
Rectangle source_rectangle(uint8_t* rdram, uint32_t record, int32_t mode, int32_t width, int32_t height) {
    if (mode == sprite::source_rectangle) {
        const auto field = [&](uint32_t offset, int32_t edge) {
            const int32_t value = signed_half(rdram, record + offset);
            return value == -1 ? edge : value;
        };
        return {field(sprite::rectangle_left, 0), field(sprite::rectangle_top, 0),
                field(sprite::rectangle_right, width), field(sprite::rectangle_bottom, height)};
    }
    const int32_t cell_width = signed_half(rdram, record + sprite::cell_width);
    const int32_t cell_height = signed_half(rdram, record + sprite::cell_height);
    const auto position =
        static_cast<uint32_t>(wrapping_multiply(cell_width, signed_half(rdram, record + sprite::cell_index)));
    const auto image_width = static_cast<uint32_t>(width);
    Rectangle cell{static_cast<int32_t>(position), 0, 0, 0};
    if (position >= image_width) {
        cell.left = static_cast<int32_t>(unsigned_remainder(position, image_width));
        cell.top = wrapping_multiply(static_cast<int32_t>(unsigned_quotient(position, image_width)), cell_height);
    }
    cell.right = wrapping_add(cell.left, cell_width);
    cell.bottom = wrapping_add(cell.top, cell_height);
    return cell;
}

void select_state(uint8_t* rdram, uint32_t pointer, uint32_t record, int32_t format) {
    using namespace sprite_state;
    const bool flat = byte(rdram, record + sprite::flat_switch) == flat_switch &&
                      byte(rdram, record + sprite::flat_value) == flat_value;
    switch (format) {
    case image::i4:
    case image::ia8:
        set_cycle_type(rdram, pointer, one_cycle);
        set_render_mode(rdram, pointer, translucent);
        set_combine(rdram, pointer, tinted);
        return;
    case image::rgba16_masked:
    case image::ci8_masked:
    case image::ci4_masked:
        set_cycle_type(rdram, pointer, flat ? one_cycle : two_cycle);
        set_combine(rdram, pointer, flat ? flat_colour : masked);
        set_render_mode(rdram, pointer, translucent);
        set_filter(rdram, pointer, bilinear);
        return;
    default:
        set_cycle_type(rdram, pointer, one_cycle);
        set_render_mode(rdram, pointer,
                        (word(rdram, record + sprite::flags) & sprite::translucent) != 0 ? translucent : cut_out);
        set_combine(rdram, pointer, flat ? flat_colour : textured);
        return;
    }
}

void set_block(uint8_t* rdram, uint32_t block, uint32_t offset, uint32_t value) { word(rdram, block + offset) = value; }

// The sprite is done: the syncs count from 0 again for the next one and the
// product puts back what it changed for this one.
void finish_sprite(uint8_t* rdram) {
    word(rdram, sprite_pipe_syncs) = 0;
    quarn_tall_sprite_end(rdram);
}

} // namespace

// a0 address of the display-list pointer word, a1 sprite node.
extern "C" void sprite_draw(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pointer_word = low(ctx->r4);
    const uint32_t node = low(ctx->r5);
    quarn_sprite_node(rdram, node);
    quarn_tall_sprite_begin(rdram, node);
    const FrameScope frame(ctx, draw_frame_size);
    const uint32_t block = low(ctx->r29) + draw_block;
    const uint32_t pointer = low(ctx->r29) + draw_pointer;
    const uint32_t record = word(rdram, node + sprite::node_record);
    const uint32_t image_record = word(rdram, record + sprite::image);
    word(rdram, pointer) = word(rdram, pointer_word);

    const auto width = static_cast<int32_t>(word(rdram, image_record + image::record_width));
    const auto height = static_cast<int32_t>(word(rdram, image_record + image::record_height));
    const auto format = static_cast<int32_t>(word(rdram, image_record + image::record_format));
    set_block(rdram, block, sprite::block_width, static_cast<uint32_t>(width));
    set_block(rdram, block, sprite::block_height, static_cast<uint32_t>(height));
    set_block(rdram, block, sprite::block_format, static_cast<uint32_t>(format));
    set_block(rdram, block, sprite::block_fmt, static_cast<uint32_t>(format));
    set_block(rdram, block, sprite::block_texels, word(rdram, image_record + image::record_texels));
    set_block(rdram, block, sprite::block_record, record);

    // Without its marker and a known source mode a record names no part of
    // its image; the console would draw whatever its stack held. It draws
    // nothing here.
    const auto mode = static_cast<int32_t>(word(rdram, record + sprite::source_mode));
    if (word(rdram, record + sprite::marker) != sprite::marker_value || mode < sprite::source_rectangle ||
        mode > sprite::source_last_sheet_mode) {
        finish_sprite(rdram);
        return;
    }
    Rectangle source = source_rectangle(rdram, record, mode, width, height);
    const float scale_x = read_float(rdram, record + sprite::scale_x);
    const float scale_y = read_float(rdram, record + sprite::scale_y);
    write_float(rdram, block + sprite::block_scale_x, scale_x);
    write_float(rdram, block + sprite::block_scale_y, scale_y);

    {
        const auto anchor_x = static_cast<float>(signed_half(rdram, record + sprite::anchor_x));
        const auto anchor_y = static_cast<float>(signed_half(rdram, record + sprite::anchor_y));
        const float sprite_x = read_float(rdram, record + sprite::x);
        const float sprite_y = read_float(rdram, record + sprite::y);
        const float anchor_offset_x = anchor_x * scale_x;
        const float anchor_offset_y = anchor_y * scale_y;
        const int32_t screen_x = truncate_to_word(sprite_x - anchor_offset_x);
        const int32_t lifted = truncate_to_word(sprite_y + anchor_offset_y);
        const float lines_per_unit = std::bit_cast<float>(lines_per_unit_bits);
        const int32_t screen_y =
            truncate_to_word(static_cast<float>(wrapping_add(virtual_height, -lifted)) * lines_per_unit);
        set_block(rdram, block, sprite::block_screen_x, static_cast<uint32_t>(screen_x));
        set_block(rdram, block, sprite::block_screen_y, static_cast<uint32_t>(screen_y));
    }

    sprite_state::set_primitive_colour(rdram, pointer, word(rdram, record + sprite::colour));
    select_state(rdram, pointer, record, format);
    const std::optional<image::TextureLayout> layout =
        image::texture_layout(format, image::width_to_8(static_cast<uint32_t>(width)));
    // Blit-only and unknown formats have no texture layout: their state is
    // in the list, their texels are not drawn.
    if (!layout) {
        word(rdram, pointer_word) = word(rdram, pointer);
        finish_sprite(rdram);
        return;
    }
    const bool bilinear = (half(rdram, record + sprite::options) & sprite::option_bilinear) != 0;
    sprite_state::set_filter(rdram, pointer, bilinear ? sprite_state::bilinear : sprite_state::point);

    word(rdram, pointer_word) = word(rdram, pointer);
    // The masked RGBA16 format never draws a last column that follows a
    // multiple of 32 columns.
    if (format == image::rgba16_masked && ((static_cast<uint32_t>(source.right) - 1) & 31) == 0)
        source.right -= 1;
    set_block(rdram, block, sprite::block_left, static_cast<uint32_t>(source.left));
    set_block(rdram, block, sprite::block_right, static_cast<uint32_t>(source.right));
    set_block(rdram, block, sprite::block_top, static_cast<uint32_t>(source.top));
    set_block(rdram, block, sprite::block_bottom, static_cast<uint32_t>(source.bottom));
    set_block(rdram, block, sprite::block_fmt, layout->fmt);
    set_block(rdram, block, sprite::block_siz, layout->siz);
    set_block(rdram, block, sprite::block_band_width,
              std::min(image::width_to_8(static_cast<uint32_t>(width)), static_cast<uint32_t>(width)));
    set_block(rdram, block, sprite::block_band_height, std::min(layout->band_rows, static_cast<uint32_t>(height)));

    quarn_sprite_before_texrect(rdram, pointer_word);
    set_arguments(ctx, pointer_word, block);
    sprite_texrect(rdram, ctx);
    quarn_sprite_after_texrect(rdram);
    finish_sprite(rdram);
}
