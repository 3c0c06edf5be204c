// The two blank canvas images of the front-end screens.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t canvas_width = 281;
constexpr uint32_t canvas_height = 206;
constexpr uint32_t canvas_format = 8;
constexpr float canvas_x = 224.0f;
constexpr float canvas_y = 309.0f;
constexpr float canvas_depth = 12.0f;
constexpr uint32_t canvas_owner = 0x6003;
constexpr uint32_t canvas_count = 2;

// Frame: the creation's four stack words from sp+0x10, then the canvas
// being made.
constexpr uint32_t canvas_frame_size = 0x28;
constexpr uint32_t canvas_index = 0x20;

} // namespace

// A canvas that could not be made is left out of the clearing rather than
// filled through a null sprite.
extern "C" void func_80250200(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80250200, 0x80250200) {
        open_frame(ctx, canvas_frame_size);
        for (frame_word(rdram, ctx, canvas_index) = 0; frame_word(rdram, ctx, canvas_index) < canvas_count;
             frame_word(rdram, ctx, canvas_index) += 1) {
            set_arguments(ctx, 0, canvas_width, canvas_height, canvas_format);
            outgoing_argument(rdram, ctx, fifth_argument) = float_bits(canvas_x);
            outgoing_argument(rdram, ctx, sixth_argument) = float_bits(canvas_y);
            outgoing_argument(rdram, ctx, seventh_argument) = float_bits(canvas_depth);
            outgoing_argument(rdram, ctx, eighth_argument) = canvas_owner;
            QUARN_CALL(create, func_80278D10);
            word(rdram, canvases + 4 * frame_word(rdram, ctx, canvas_index)) = low(ctx->r2);
        }
        for (uint32_t i = 0; i < canvas_count; ++i) {
            const uint32_t canvas = word(rdram, canvases + 4 * i);
            if (canvas == 0)
                continue;
            set_arguments(ctx, canvas, 0, 0, 0);
            outgoing_argument(rdram, ctx, fifth_argument) = 0;
            func_8001048C(rdram, ctx);
        }
        close_frame(ctx, canvas_frame_size);
    }
}
