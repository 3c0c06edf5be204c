// The match's view for every frame the boot segment's camera routine sets
// up: the match camera's eye, target and up direction once its process has
// started, and until then a fixed view from behind one end zone toward the
// half the offence attacks. The routine stays at its console address: the
// play-art camera and the tall-view hooks recognise the match view by it.
#include "../ovl_a_code.hpp"

#include <ovl_a/camera_names.hpp>

using namespace ovl_a;

namespace {

// The view request the camera routine hands over.
namespace request {
constexpr uint32_t eye = 0;
constexpr uint32_t target = 12;
constexpr uint32_t up = 24;
constexpr uint32_t near_clip = 36;
constexpr uint32_t far_clip = 40;
constexpr uint32_t scale = 44;
} // namespace request

// The match camera record: eye, target and a point above the target.
constexpr uint32_t camera_target = camera_eye + 12;
constexpr uint32_t camera_up_point = camera_eye + 24;

// The same clip distances the camera routine uses without a callback.
constexpr int32_t near_distance = 10;
constexpr int32_t far_distance = 3000;

// Above the goal line at x = 390, off the middle of the field, looking at
// the 30 or the 70 yard line.
constexpr float fixed_eye[3] = {390.0f, 25.0f, -35.0f};
constexpr float fixed_target_x = 156.0f;
constexpr float fixed_target_y = 10.0f;

void write_vector(uint8_t* rdram, uint32_t at, float x, float y, float z) {
    write_float(rdram, at, x);
    write_float(rdram, at + 4, y);
    write_float(rdram, at + 8, z);
}

void write_match_camera(uint8_t* rdram, uint32_t view) {
    copy_bytes(rdram, view + request::eye, camera_eye, 12);
    copy_bytes(rdram, view + request::target, camera_target, 12);
    write_vector(rdram, view + request::up, read_float(rdram, camera_up_point) - read_float(rdram, camera_target),
                 read_float(rdram, camera_up_point + 4) - read_float(rdram, camera_target + 4),
                 read_float(rdram, camera_up_point + 8) - read_float(rdram, camera_target + 8));
}

void write_fixed_view(uint8_t* rdram, uint32_t view) {
    write_vector(rdram, view + request::eye, fixed_eye[0], fixed_eye[1], fixed_eye[2]);
    const float target_x = word(rdram, offense_team) == 0 ? -fixed_target_x : fixed_target_x;
    write_vector(rdram, view + request::target, target_x, fixed_target_y, 0.0f);
    write_vector(rdram, view + request::up, 0.0f, 1.0f, 0.0f);
}

} // namespace

// a0: the view request on the caller's stack; every word of it is written.
extern "C" void ovl_a_func_80318CB0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t view = low(ctx->r4);
    if (word(rdram, camera_ready) != 0)
        write_match_camera(rdram, view);
    else
        write_fixed_view(rdram, view);
    word(rdram, view + request::near_clip) = static_cast<uint32_t>(near_distance);
    word(rdram, view + request::far_clip) = static_cast<uint32_t>(far_distance);
    write_float(rdram, view + request::scale, 1.0f);
}
