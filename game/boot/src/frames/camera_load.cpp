// The camera of a frame: the camera function fills a record on the loader's
// stack, the presentation extras may change it, and the projection and
// look-at matrices it gives are loaded by three display-list commands.
#include "frame_layout.hpp"
#include "../library_code.hpp"

#include <resumable/resumable.hpp>

#include <bit>

using namespace boot;

namespace {

// The loader's frame. The extras' hooks and the camera functions find the
// camera record at sp + 0x28; the outgoing stack arguments lie below it.
constexpr uint32_t frame_size = 0x68;
constexpr uint32_t frame_camera = 0x28;
constexpr uint32_t frame_normalisation = 0x54; // u16
constexpr uint32_t frame_head_word = 0x58;
constexpr uint32_t frame_matrix_area = 0x5C;
constexpr uint32_t frame_near = 0x60;
constexpr uint32_t frame_far = 0x64;

constexpr int32_t default_near = 10;
constexpr int32_t default_far = 3000;
constexpr uint32_t aspect_4_3 = 0x3FAAAAAB;
constexpr float perspective_scale = 1.0f;

uint32_t camera(dideve_context* ctx) { return low(ctx->r29) + frame_camera; }

uint32_t float_bits_of(int32_t value) { return std::bit_cast<uint32_t>(static_cast<float>(value)); }

// guPerspective(projection, normalisation slot, fov, 4:3, near, far, 1).
void perspective(uint8_t* rdram, dideve_context* ctx, uint32_t fov_bits) {
    const uint32_t matrices = frame_word(rdram, ctx, frame_matrix_area);
    const auto near = static_cast<int32_t>(frame_word(rdram, ctx, frame_near));
    const auto far = static_cast<int32_t>(frame_word(rdram, ctx, frame_far));
    set_arguments(ctx, matrices + frame::projection, low(ctx->r29) + frame_normalisation, fov_bits, aspect_4_3);
    outgoing_argument(rdram, ctx, fifth_argument) = float_bits_of(near);
    outgoing_argument(rdram, ctx, sixth_argument) = float_bits_of(far);
    outgoing_argument(rdram, ctx, seventh_argument) = std::bit_cast<uint32_t>(perspective_scale);
    guPerspective(rdram, ctx);
}

// guLookAt(look-at matrix, eye, target, up) from the camera record.
void look_at(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = camera(ctx);
    set_arguments(ctx, frame_word(rdram, ctx, frame_matrix_area) + frame::look_at,
                  word(rdram, record + frame::camera_eye), word(rdram, record + frame::camera_eye + 4),
                  word(rdram, record + frame::camera_eye + 8));
    const uint32_t target = record + frame::camera_target;
    set_stack_arguments(rdram, ctx,
                        {word(rdram, target), word(rdram, target + 4), word(rdram, target + 8),
                         word(rdram, target + 12), word(rdram, target + 16), word(rdram, target + 20)});
    guLookAt(rdram, ctx);
}

} // namespace

// a0 address of a display-list head word, a1 matrix area (0xC0 bytes).
extern "C" void gfx_load_camera(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(gfx_load_camera, 0x8000F990) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_head_word) = low(ctx->r4);
        frame_word(rdram, ctx, frame_matrix_area) = low(ctx->r5);
        if (word(rdram, camera_function) == 0) {
            frame_word(rdram, ctx, frame_near) = static_cast<uint32_t>(default_near);
            frame_word(rdram, ctx, frame_far) = static_cast<uint32_t>(default_far);
        } else {
            set_arguments(ctx, camera(ctx));
            QUARN_CALL_INDIRECT(camera_function, word(rdram, camera_function));
            frame_word(rdram, ctx, frame_near) = word(rdram, camera(ctx) + frame::camera_near);
            frame_word(rdram, ctx, frame_far) = word(rdram, camera(ctx) + frame::camera_far);
        }
        quarn_tall_camera(rdram, camera(ctx));
        frame_word(rdram, ctx, frame_far) =
            static_cast<uint32_t>(quarn_tall_far(static_cast<int32_t>(frame_word(rdram, ctx, frame_far))));
        perspective(rdram, ctx, quarn_tall_fov(word(rdram, field_of_view)));
        {
            const uint32_t head_word = frame_word(rdram, ctx, frame_head_word);
            frame::append(rdram, head_word, frame::perspective_normalise,
                          half(rdram, low(ctx->r29) + frame_normalisation));
            look_at(rdram, ctx);
            const uint32_t matrices = frame_word(rdram, ctx, frame_matrix_area);
            frame::append(rdram, head_word, frame::load_projection, matrices + frame::projection);
            frame::append(rdram, head_word, frame::multiply_projection, matrices + frame::look_at);
            quarn_camera_tag(rdram, head_word, camera(ctx));
        }
        close_frame(ctx, frame_size);
    }
}
