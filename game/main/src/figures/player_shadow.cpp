// One player's shadow: ten flat quads, one around each limb, just above the
// ground and pushed away from the player along the light, built into the
// frame's half of the shadow vertex pool and drawn at once.
#include "display_list.hpp"

#include <cmath>

using namespace main_segment;

namespace {

// Frame: the ground points of the joints, x and z by joint number.
constexpr uint32_t frame_size = 0x90;
constexpr uint32_t frame_points = 0x18;
constexpr uint32_t point_size = 8;

// The reciprocal of the light's height component -3.07: a joint at height y
// falls y / 3.07 light lengths away.
constexpr uint32_t ground_factor_bits = 0xBEA6C677;

constexpr uint32_t vertex_size = 16;
constexpr uint32_t quad_size = 4 * vertex_size;
constexpr uint16_t ground_height = 1;
constexpr uint16_t texture_full = 0x4000;
constexpr uint32_t limbs_per_load = 5;

constexpr uint32_t texture_on = 0xD7000002;
constexpr uint32_t shadow_texture_scales = 0x10001000;
constexpr uint32_t load_twenty_vertices = 0x01014028;
constexpr uint32_t two_triangles = 0x06000000;
constexpr uint32_t no_tile = 0xFF;

struct Point {
    float x;
    float z;
};

uint32_t point_address(dideve_context* ctx, uint32_t joint) {
    return low(ctx->r29) + frame_points + point_size * joint;
}

Point point_of(uint8_t* rdram, dideve_context* ctx, uint32_t joint) {
    const uint32_t at = point_address(ctx, joint);
    return {read_float(rdram, at), read_float(rdram, at + 4)};
}

void cast_joints(uint8_t* rdram, dideve_context* ctx, uint32_t player_record) {
    const float light_x = read_float(rdram, light_direction);
    const float light_z = read_float(rdram, light_direction + 8);
    for (uint32_t i = 0; i < shadow_joint_count; ++i) {
        const uint32_t joint = word(rdram, shadow_joints + 4 * i);
        const uint32_t position = player_record + player::joint_positions + player::position_size * joint;
        const float height = read_float(rdram, position + 4) * bits_float(ground_factor_bits);
        const uint32_t at = point_address(ctx, joint);
        write_float(rdram, at, read_float(rdram, position) + height * light_x);
        write_float(rdram, at + 4, read_float(rdram, position + 8) + height * light_z);
    }
}

void write_vertex(uint8_t* rdram, uint32_t vertex, float x, float z, uint16_t s, uint16_t t) {
    half(rdram, vertex + 0) = static_cast<uint16_t>(truncate_to_word(x));
    half(rdram, vertex + 2) = ground_height;
    half(rdram, vertex + 4) = static_cast<uint16_t>(truncate_to_word(z));
    half(rdram, vertex + 8) = s;
    half(rdram, vertex + 10) = t;
}

// The quad spans the limb, widened by the record's half-widths across it
// and extended past both joints by fractions of its length.
void write_quad(uint8_t* rdram, dideve_context* ctx, uint32_t limb_record, uint32_t quad) {
    const Point a = point_of(rdram, ctx, word(rdram, limb_record + limb::joint_a));
    const Point b = point_of(rdram, ctx, word(rdram, limb_record + limb::joint_b));
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    const float ux = dx / length;
    const float uz = dz / length;
    const float width_factor = read_float(rdram, shadow_width_factor);
    const float across_x = -dz * width_factor;
    const float across_z = dx * width_factor;
    const float across = std::sqrt(across_x * across_x + across_z * across_z);
    const float nx = across_x / across;
    const float nz = across_z / across;
    const float width_a = read_float(rdram, limb_record + limb::width_a);
    const float width_b = read_float(rdram, limb_record + limb::width_b);
    const float extension_a = length * read_float(rdram, limb_record + limb::extension_a);
    const float extension_b = length * read_float(rdram, limb_record + limb::extension_b);
    write_vertex(rdram, quad + 0 * vertex_size, (a.x + width_a * nx) - extension_a * ux,
                 (a.z + width_a * nz) - extension_a * uz, texture_full, texture_full);
    write_vertex(rdram, quad + 1 * vertex_size, (b.x + width_b * nx) + extension_b * ux,
                 (b.z + width_b * nz) + extension_b * uz, texture_full, 0);
    write_vertex(rdram, quad + 2 * vertex_size, (b.x - width_b * nx) + extension_b * ux,
                 (b.z - width_b * nz) + extension_b * uz, 0, 0);
    write_vertex(rdram, quad + 3 * vertex_size, (a.x - width_a * nx) - extension_a * ux,
                 (a.z - width_a * nz) - extension_a * uz, 0, texture_full);
}

// Texture commands only where the tile changes; twenty vertices per load;
// each quad as two triangles.
void append_quads(uint8_t* rdram, dideve_context* ctx, uint32_t vertices) {
    const uint32_t pointer = frame_list_pointer(rdram, ctx);
    uint32_t last_tile = no_tile;
    for (uint32_t i = 0; i < limb_count; ++i) {
        const uint32_t tile = word(rdram, limb_records + limb::size * i + limb::tile);
        if (tile != last_tile)
            append_command(rdram, pointer, texture_on | (tile & 7) << 8, shadow_texture_scales);
        last_tile = tile;
        if (i % limbs_per_load == 0)
            append_command(rdram, pointer, load_twenty_vertices,
                           vertices + limbs_per_load * quad_size * (i / limbs_per_load));
        const uint32_t v = 2 * 4 * (i % limbs_per_load);
        append_command(rdram, pointer, two_triangles | v << 16 | (v + 2) << 8 | (v + 4),
                       (v + 4) << 16 | (v + 6) << 8 | v);
    }
}

} // namespace

// a0 player record: the player's shadow callback.
extern "C" void func_80255E58(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player_record = low(ctx->r4);
    const uint32_t flags = quarn_ws_draw_flags(rdram, player_record, word(rdram, player_record + player::flags));
    if ((flags & player::flag_in_view) == 0)
        return;
    func_80273CC0(rdram, ctx);
    const uint32_t vertices = shadow_vertices + shadow_player_vertices * word(rdram, player_record + player::index) +
                              shadow_vertex_buffer * low(ctx->r2);
    open_frame(ctx, frame_size);
    cast_joints(rdram, ctx, player_record);
    for (uint32_t i = 0; i < limb_count; ++i)
        write_quad(rdram, ctx, limb_records + limb::size * i, vertices + quad_size * i);
    append_quads(rdram, ctx, vertices);
    close_frame(ctx, frame_size);
}
