// The draw callbacks of the billboard effects: a quad that always faces the
// camera, turned by the camera's pitch and yaw and placed at the effect's
// point, drawn with the effect's display list for the scene and showing the
// effect's current frame.
#include "../display_list.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/effect_names.hpp>

namespace ovl_a {

namespace {

// The frame: the callees' stack arguments, then a fixed-point matrix.
constexpr uint32_t frame_size = 0x60;
constexpr uint32_t frame_matrix = 0x20;
static_assert(frame_matrix >= outgoing_area);

struct Billboard {
    dideve_func_t* ring;
    uint32_t scale_double;
    uint32_t turn_double;
    uint32_t lists[3]; // plain, fogged, for the second scene
};
constexpr Billboard dust{func_80273754, 0x8033A230, 0x8033A238, {0x802A3EA0, 0x802A3ED8, 0x802A3F20}};
constexpr Billboard rise{func_8027382C, 0x8033A250, 0x8033A258, {0x802A4018, 0x802A4058, 0x802A4088}};

constexpr uint32_t second_scene = 2;
constexpr uint32_t set_vertex_st = 0x02140000;
constexpr Command two_triangles{0x06040200, 0x00020406};
// Each frame of the dust's strip is 16 texels wide and 11 high, in the
// 10.5 fixed point of texture coordinates.
constexpr float frame_width = 512.0f;
constexpr int32_t strip_height = 352;

// guRotate(a0 matrix, a1 degrees, a2-a3 and the fifth argument the axis).
void rotate(uint8_t* rdram, dideve_context* ctx, uint32_t matrix, float degrees, float x, float y, float z) {
    set_arguments(ctx, matrix, float_bits(degrees), float_bits(x), float_bits(y));
    set_stack_arguments(rdram, ctx, {float_bits(z)});
    guRotate(rdram, ctx);
}

void draw(uint8_t* rdram, dideve_context* ctx, const Billboard& billboard, bool strip) {
    const uint32_t block = low(ctx->r4);
    open_frame(ctx, frame_size);
    const uint32_t turn = low(ctx->r29) + frame_matrix;
    const uint32_t matrix = call_with(rdram, ctx, billboard.ring, call_with(rdram, ctx, func_80273CC0));
    const double scale = read_double(rdram, billboard.scale_double);
    const float pitch = read_float(rdram, camera + camera_field::pitch);
    const float yaw = read_float(rdram, camera + camera_field::yaw);
    rotate(rdram, ctx, matrix, static_cast<float>(static_cast<double>(pitch * 180.0f) * scale), 1.0f, 0.0f, 0.0f);
    rotate(rdram, ctx, turn,
           static_cast<float>(static_cast<double>(180.0f * yaw) * scale + read_double(rdram, billboard.turn_double)),
           0.0f, 1.0f, 0.0f);
    call_with(rdram, ctx, guMtxCatL, matrix, turn, matrix);
    call_with(rdram, ctx, guTranslate, turn, word(rdram, block + effect_block::x), word(rdram, block + effect_block::y),
              word(rdram, block + effect_block::z));
    call_with(rdram, ctx, guMtxCatL, matrix, turn, matrix);

    const uint32_t pointer_word = call_with(rdram, ctx, func_8000F120);
    call_with(rdram, ctx, func_80010278, matrix);
    // The plain list needs no fog; the others take the fog commands when
    // fog is on.
    const bool second = word(rdram, main_segment::weather_kind) == second_scene;
    const bool fog = word(rdram, main_segment::fog_option) != 0;
    call_with(rdram, ctx, func_8000F760, billboard.lists[second ? 2 : (fog ? 1 : 0)]);
    if (second || fog)
        call_with(rdram, ctx, ovl_a_func_8032409C, pointer_word);
    if (strip) {
        const int32_t s =
            truncate_to_word(static_cast<float>(as_signed(word(rdram, block + effect_block::frame))) * frame_width);
        const int32_t corners[4][2] = {{s, strip_height}, {s, 0}, {s + 512, strip_height}, {s + 512, 0}};
        for (uint32_t vertex = 0; vertex < 4; ++vertex)
            append_command(rdram, pointer_word,
                           {set_vertex_st | 2 * vertex, static_cast<uint32_t>(corners[vertex][0]) << 16 |
                                                            (static_cast<uint32_t>(corners[vertex][1]) & 0xFFFF)});
    } else {
        call_with(rdram, ctx, func_8027387C, word(rdram, block + effect_block::frame));
    }
    append_command(rdram, pointer_word, two_triangles);
    close_frame(ctx, frame_size);
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

extern "C" void ovl_a_func_80332230(uint8_t* rdram, dideve_context* ctx) { draw(rdram, ctx, dust, true); }

extern "C" void ovl_a_func_803327B4(uint8_t* rdram, dideve_context* ctx) { draw(rdram, ctx, rise, false); }
