// The player culling process: each tick it moves every player into the
// camera's view, decides whether he is on a 4:3 screen (telling the
// product's wider views as it goes), picks his level of detail, poses his
// skeleton, and keeps his ground point in view space and on the screen and
// the players the controllers steer.
#include "../ovl_a_code.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/cull_hooks.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/names.hpp>

#include <resumable/resumable.hpp>

#include <bit>
#include <cmath>

using namespace ovl_a;

namespace {

constexpr uint32_t on_screen = 0x2;
constexpr uint32_t cleared_each_walk = 0x4;
constexpr uint32_t upper_body_apart = 0x4;
constexpr float nearest_depth = 28.0f;
constexpr float depth_to_width = std::bit_cast<float>(0x3F44EC4Fu);
constexpr float slope_scale = std::bit_cast<float>(0x3FA66666u);
constexpr float smallest_depth = std::bit_cast<float>(0x38D1B717u);
constexpr uint32_t controllers = 4;
constexpr uint32_t level_of_detail = main_segment::draw_record::head_variant;
constexpr uint32_t draw_record_size = 68;

// Bone orders and bone tables: the whole body, then the upper and the
// lower part when the upper body turns apart.
struct Skeleton {
    uint32_t order;
    uint32_t bones;
};
constexpr Skeleton whole_body{0x802AA950, 0x8028B460};
constexpr Skeleton upper_body{0x802AA970, 0x8028B604};
constexpr Skeleton lower_body{0x802AA964, 0x8028B700};

// The frame: the model matrix, its scaled copy, and the same of the upper
// body, as 3 × 4 floats.
constexpr uint32_t matrix_size = 48;
constexpr uint32_t frame_model = outgoing_area;
constexpr uint32_t frame_scaled = frame_model + matrix_size;
constexpr uint32_t frame_upper = frame_scaled + matrix_size;
constexpr uint32_t frame_upper_scaled = frame_upper + matrix_size;
constexpr uint32_t frame_size = frame_upper_scaled + matrix_size;

struct View {
    float x;
    float y;
    float depth;
};

// A point moved into the camera's view: the basis rows applied to its way
// from the eye.
View in_view(uint8_t* rdram, float x, float y, float z) {
    const float d[3] = {x - read_float(rdram, camera + camera_field::eye),
                        y - read_float(rdram, camera + camera_field::eye + 4),
                        z - read_float(rdram, camera + camera_field::eye + 8)};
    float out[3];
    for (uint32_t row = 0; row < 3; ++row) {
        const uint32_t b = camera + camera_field::basis + 16 * row;
        out[row] = read_float(rdram, b) * d[0] + read_float(rdram, b + 4) * d[1] + read_float(rdram, b + 8) * d[2] +
                   read_float(rdram, b + 12);
    }
    return {out[0], out[1], out[2]};
}

bool visible(const View& v, float half_width, float slope) {
    if (v.depth < nearest_depth)
        return false;
    if (half_width < std::fabs(v.x))
        return false;
    return !(v.depth * slope < std::fabs(v.y));
}

// A human's own player holding the ball is hidden when the match option
// asks it for his team.
bool hidden_holder(uint8_t* rdram, uint32_t record) {
    const int32_t controller = signed_word(rdram, record + player::controller);
    if (controller < 0 || controller >= static_cast<int32_t>(controllers))
        return false;
    const uint32_t index = word(rdram, record + player::index);
    if (word(rdram, controlled_player + 4 * static_cast<uint32_t>(controller)) != index)
        return false;
    const uint32_t team_bit = word(rdram, record + player::team) + 1;
    return (word(rdram, human_slots) & word(rdram, hide_holder_option) & team_bit) != 0 &&
           index == word(rdram, ball_carrier);
}

void set_flag(uint8_t* rdram, uint32_t address, uint32_t bit, bool on) {
    word(rdram, address) = on ? word(rdram, address) | bit : word(rdram, address) & ~bit;
}

uint32_t detail_level(uint8_t* rdram, uint32_t record, float depth) {
    const bool near_limits =
        (word(rdram, record + player::draw_flags) & on_screen) != 0 && word(rdram, play_state) == phase_live;
    const float first = near_limits ? 100.0f : 150.0f;
    const float second = near_limits ? 250.0f : 350.0f;
    return depth < first ? 0 : depth < second ? 1 : 2;
}

// The yaw matrix of a facing at the player's place, and its copy scaled by
// his size.
void model_matrix(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t facing, uint32_t matrix,
                  uint32_t scaled) {
    call_with(rdram, ctx, func_80281BC0, word(rdram, record + facing), matrix);
    write_float(rdram, matrix + 12, read_float(rdram, record + player::pos_x));
    write_float(rdram, matrix + 28,
                read_float(rdram, record + player::pos_y) + read_float(rdram, record + player::draw_lift));
    write_float(rdram, matrix + 44, read_float(rdram, record + player::pos_z));
    const float scale = read_float(rdram, record + main_segment::player::body_scale);
    for (uint32_t cell = 0; cell < 12; ++cell) {
        const float value = read_float(rdram, matrix + 4 * cell);
        write_float(rdram, scaled + 4 * cell, cell % 4 == 3 ? value : value * scale);
    }
}

void pose(uint8_t* rdram, dideve_context* ctx, const Skeleton& skeleton, uint32_t record, uint32_t matrix,
          uint32_t rotations) {
    set_arguments(ctx, skeleton.order, record, skeleton.bones, matrix);
    set_stack_arguments(rdram, ctx, {word(rdram, record + rotations)});
    func_80280A10(rdram, ctx);
}

void pose_player(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t frame = low(ctx->r29);
    model_matrix(rdram, ctx, record, player::facing, frame + frame_model, frame + frame_scaled);
    if ((word(rdram, record + player::pose_flags) & upper_body_apart) == 0) {
        pose(rdram, ctx, whole_body, record, frame + frame_scaled, player::pose_data);
        return;
    }
    model_matrix(rdram, ctx, record, player::facing_upper, frame + frame_upper, frame + frame_upper_scaled);
    pose(rdram, ctx, upper_body, record, frame + frame_upper_scaled, player::pose_data_upper);
    pose(rdram, ctx, lower_body, record, frame + frame_scaled, player::pose_data);
}

// The controller slot that follows this player: while the offence's pass
// is in the air in the two-player layout, the offence's slot follows the
// pass's target; otherwise the lowest slot whose controller steers him.
int32_t tracking_slot(uint8_t* rdram, uint32_t index, uint32_t record) {
    if (word(rdram, four_player_mode) == 0 && word(rdram, ball_mode) == ball_pass &&
        as_signed(word(rdram, ball_carrier)) < 0 && word(rdram, play_state) == phase_live &&
        word(rdram, offense_team) == word(rdram, record + player::team))
        return index == word(rdram, ball_target) ? as_signed(word(rdram, offense_team)) : -1;
    for (uint32_t k = 0; k < controllers; ++k)
        if (word(rdram, controlled_player + 4 * k) == index)
            return static_cast<int32_t>(k);
    return -1;
}

void track(uint8_t* rdram, uint32_t index, uint32_t record, const View& ground) {
    const int32_t slot = tracking_slot(rdram, index, record);
    if (slot < 0 || slot >= static_cast<int32_t>(controllers))
        return;
    const uint32_t entry = slot_markers + slot_marker_size * static_cast<uint32_t>(slot);
    word(rdram, entry + slot_marker::player_record) = record;
    write_float(rdram, entry + slot_marker::view_x, ground.x);
    write_float(rdram, entry + slot_marker::view_y, ground.y);
    write_float(rdram, entry + slot_marker::view_depth, ground.depth);
    word(rdram, entry + slot_marker::player_index) = index;
    set_flag(rdram, entry + slot_marker::flags, on_screen, (word(rdram, record + player::draw_flags) & on_screen) != 0);
}

void place_on_screen(uint8_t* rdram, uint32_t record, const View& ground) {
    write_float(rdram, record + player::view_x, ground.x);
    write_float(rdram, record + player::view_y, ground.y);
    write_float(rdram, record + player::view_depth, ground.depth);
    const float depth =
        std::fabs(static_cast<double>(ground.depth)) < read_double(rdram, min_depth) ? smallest_depth : ground.depth;
    write_float(rdram, record + player::screen_depth, depth);
    write_float(rdram, record + player::screen_x, ground.x / depth * -512.0f + 256.0f);
    write_float(rdram, record + player::screen_y, ground.y / depth * -512.0f + 128.0f);
}

void cull_player(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    const uint32_t record = player_at(index);
    const float x = read_float(rdram, record + player::pos_x);
    const float z = read_float(rdram, record + player::pos_z);
    const View centre =
        in_view(rdram, x, read_float(rdram, record + player::pos_y) + read_float(rdram, record + player::draw_lift), z);
    const float a = read_float(rdram, screen_width);
    const float b = read_float(rdram, screen_height);
    const float half_width = (120.0f / a + 0.5f) * (centre.depth * depth_to_width);
    const float slope = (b + 240.0f) / ((a + a) * slope_scale);
    ctx->r19 = sign_extend(record);
    ctx->r16 = sign_extend(record + player::screen_depth);
    ctx->f18.fl = centre.x;
    ctx->f10.fl = centre.y;
    ctx->f8.fl = centre.depth;
    ctx->f2.fl = half_width;
    ctx->f6.fl = slope;
    quarn_ws_cull_test(rdram, ctx);
    set_flag(rdram, record + player::draw_flags, on_screen, visible(centre, half_width, slope));
    if (hidden_holder(rdram, record)) {
        quarn_ws_cull_hidden(ctx);
        set_flag(rdram, record + player::draw_flags, on_screen, false);
    }
    quarn_ws_cull_done(rdram, ctx);
    word(rdram, main_segment::draw_records + draw_record_size * index + level_of_detail) =
        detail_level(rdram, record, centre.depth);
    pose_player(rdram, ctx, record);
    const View ground = in_view(rdram, x, 0.0f, z);
    track(rdram, index, record, ground);
    place_on_screen(rdram, record, ground);
}

// The walk never leaves the fourteen records' part of console RAM, however
// large the count.
bool walked(uint8_t* rdram, uint32_t index) {
    return static_cast<int32_t>(index) < signed_word(rdram, player_count) &&
           player_at(index + 1) - dideve::memory::console_base <= dideve::memory::console_memory_size;
}

void walk(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t k = 0; k < controllers; ++k)
        word(rdram, slot_markers + slot_marker_size * k + slot_marker::player_index) = static_cast<uint32_t>(-1);
    for (uint32_t i = 0; walked(rdram, i); ++i)
        cull_player(rdram, ctx, i);
    for (uint32_t i = 0; walked(rdram, i); ++i)
        set_flag(rdram, player_at(i) + player::draw_flags, cleared_each_walk, false);
}

} // namespace

// The player culling process: no argument; never returns.
extern "C" void ovl_a_func_802FB6A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FB6A8, 0x802FB6A8) {
        open_frame(ctx, frame_size);
        quarn_ws_cull_begin();
        while (true) {
            walk(rdram, ctx);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}
