// The video mode: a mode of the console's table rewritten for the game's
// 512 x 256 buffers, with the player's picture offset and size adjustment
// inside fixed limits.
#include "../library_code.hpp"

using namespace boot;

namespace {

// Fields of the mode record this code writes.
constexpr uint32_t mode_width = 0x08;
constexpr uint32_t mode_h_start = 0x1C;
constexpr uint32_t mode_x_scale = 0x20;
constexpr uint32_t mode_field_1 = 0x28;
constexpr uint32_t mode_field_2 = 0x3C;
constexpr uint32_t field_origin = 0x00;
constexpr uint32_t field_y_scale = 0x04;
constexpr uint32_t field_v_start = 0x08;

constexpr uint32_t buffer_width = 512;
constexpr uint32_t both_buffers_bytes = 0x80000;
constexpr uint32_t origin = 0x400;
constexpr uint32_t ten_bits = 0x3FF;
constexpr float x_scale_unit = 819.2f;      // 0x444CCCCD
constexpr float y_scale_unit = 1092.2667f;  // 0x44888889
constexpr uint32_t special_features = 0xAA; // gamma, gamma dither, divot and dither filter off
constexpr uint32_t alternative_tv = 2;
constexpr uint32_t alternative_mode = 28;

struct Limits {
    int32_t low;
    int32_t high;
    bool holds(int32_t value) const { return value >= low && value <= high; }
};
constexpr Limits h_start_limits{81, 204};
constexpr Limits h_end_limits{636, 759};
constexpr Limits v_start_limits{11, 134};
constexpr Limits v_end_limits{391, 514};

int32_t value(uint8_t* rdram, uint32_t address) { return static_cast<int32_t>(word(rdram, address)); }

struct Screen {
    int32_t h_start, h_end, v_start, v_end;
};

Screen screen(uint8_t* rdram, int32_t x, int32_t y, int32_t w, int32_t h) {
    return {value(rdram, video_base_h_start) + x, value(rdram, video_base_h_end) + x + w,
            value(rdram, video_base_v_start) + y, value(rdram, video_base_v_end) + y + h};
}

Screen current_screen(uint8_t* rdram) {
    return screen(rdram, value(rdram, screen_offset_x), value(rdram, screen_offset_y), value(rdram, screen_size_width),
                  value(rdram, screen_size_height));
}

uint32_t table_entry(uint32_t index) { return video_mode_table + video_mode_size * (index & 0xFF); }

void copy_entry(uint8_t* rdram, uint32_t index) {
    for (uint32_t offset = 0; offset < video_mode_size; offset += 4)
        word(rdram, video_mode + offset) = word(rdram, table_entry(index) + offset);
}

uint32_t scale(int32_t base_span, int32_t span, float unit) {
    const float factor = static_cast<float>(base_span) / static_cast<float>(span);
    return static_cast<uint32_t>(truncate_to_word(factor * unit));
}

// A size change moves only the ends; an offset moves the starts too.
enum class Change { size, offset };

// Keeps the horizontal (a0) and vertical (a1) value of a change each when
// the screen it gives stays within the limits, then applies the mode.
void keep_within_limits(uint8_t* rdram, dideve_context* ctx, const Screen& wanted, Change change) {
    const bool offset = change == Change::offset;
    if (h_end_limits.holds(wanted.h_end) && (!offset || h_start_limits.holds(wanted.h_start)))
        word(rdram, offset ? screen_offset_x : screen_size_width) = low(ctx->r4);
    if (v_end_limits.holds(wanted.v_end) && (!offset || v_start_limits.holds(wanted.v_start)))
        word(rdram, offset ? screen_offset_y : screen_size_height) = low(ctx->r5);
    set_arguments(ctx, byte(rdram, video_mode_index));
    func_8000FBC8(rdram, ctx);
}

} // namespace

// → v0 the mode index for the console's TV type.
extern "C" void func_8000FBAC(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, tv_type) == alternative_tv ? alternative_mode : 0);
}

// a0 mode index: applies the mode with the current offset and adjustment.
extern "C" void func_8000FBC8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = low(ctx->r4) & 0xFF;
    byte(rdram, video_mode_index) = static_cast<uint8_t>(index);
    const Screen now = current_screen(rdram);
    const uint32_t x_scale =
        scale(value(rdram, video_base_h_end) - value(rdram, video_base_h_start), now.h_end - now.h_start, x_scale_unit);
    const uint32_t y_scale =
        scale(value(rdram, video_base_v_end) - value(rdram, video_base_v_start), now.v_end - now.v_start, y_scale_unit);
    copy_entry(rdram, index);
    word(rdram, video_mode + mode_width) = buffer_width;
    word(rdram, video_mode + mode_x_scale) = x_scale;
    word(rdram, video_mode + mode_h_start) =
        (static_cast<uint32_t>(now.h_start) << 16) | static_cast<uint32_t>(now.h_end);
    const uint32_t vertical =
        ((static_cast<uint32_t>(now.v_start) & ten_bits) << 16) | (static_cast<uint32_t>(now.v_end) & ten_bits);
    for (uint32_t field : {mode_field_1, mode_field_2}) {
        word(rdram, video_mode + field + field_origin) = origin;
        word(rdram, video_mode + field + field_y_scale) = y_scale;
        word(rdram, video_mode + field + field_v_start) = vertical;
    }
    set_arguments(ctx, video_mode);
    osViSetMode_dideve(rdram, ctx);
    set_arguments(ctx, special_features);
    osViSetSpecialFeatures_dideve(rdram, ctx);
}

// a0 mode index: a new mode on a black screen with cleared buffers; the
// scheduler shows the first frame.
extern "C" void func_8000FE44(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = low(ctx->r4) & 0xFF;
    set_arguments(ctx, 1);
    osViBlack_dideve(rdram, ctx);
    set_arguments(ctx, frame_buffer_0, 0, both_buffers_bytes);
    func_800268B0(rdram, ctx);
    copy_entry(rdram, index);
    const uint32_t horizontal = word(rdram, video_mode + mode_h_start);
    const uint32_t vertical = word(rdram, video_mode + mode_field_1 + field_v_start);
    word(rdram, video_base_h_start) = (horizontal >> 16) & ten_bits;
    word(rdram, video_base_h_end) = horizontal & ten_bits;
    word(rdram, video_base_v_start) = (vertical >> 16) & ten_bits;
    word(rdram, video_base_v_end) = vertical & ten_bits;
    set_arguments(ctx, index);
    func_8000FBC8(rdram, ctx);
    set_arguments(ctx, 1);
    osViBlack_dideve(rdram, ctx);
}

// a0, a1 addresses of the words that receive the width and height adjustment.
extern "C" void func_8000FF34(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, low(ctx->r4)) = word(rdram, screen_size_width);
    word(rdram, low(ctx->r5)) = word(rdram, screen_size_height);
}

// a0 width adjustment, a1 height adjustment: each kept only within its
// limit; the mode is applied again in any case.
extern "C" void func_8000FF50(uint8_t* rdram, dideve_context* ctx) {
    const auto w = static_cast<int32_t>(low(ctx->r4));
    const auto h = static_cast<int32_t>(low(ctx->r5));
    const Screen wanted = screen(rdram, value(rdram, screen_offset_x), value(rdram, screen_offset_y), w, h);
    keep_within_limits(rdram, ctx, wanted, Change::size);
}

// a0, a1 addresses of the words that receive the picture offset x and y.
extern "C" void func_8000FFD4(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, low(ctx->r4)) = word(rdram, screen_offset_x);
    word(rdram, low(ctx->r5)) = word(rdram, screen_offset_y);
}

// a0 offset x, a1 offset y: each kept only when start and end stay within
// their limits; the mode is applied again in any case.
extern "C" void func_8000FFF0(uint8_t* rdram, dideve_context* ctx) {
    const auto x = static_cast<int32_t>(low(ctx->r4));
    const auto y = static_cast<int32_t>(low(ctx->r5));
    const Screen wanted = screen(rdram, x, y, value(rdram, screen_size_width), value(rdram, screen_size_height));
    keep_within_limits(rdram, ctx, wanted, Change::offset);
}
