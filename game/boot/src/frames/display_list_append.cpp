// Single commands appended to the scene's display list by game code, and the
// small queries of the frame being built.
#include "frame_layout.hpp"

using namespace boot;

namespace {

constexpr uint32_t segment_number_mask = 0x3FFF;

void append(uint8_t* rdram, uint32_t w0, uint32_t w1) { frame::append(rdram, scene_list_head, w0, w1); }

} // namespace

// a0 display list.
extern "C" void func_8000F760(uint8_t* rdram, dideve_context* ctx) { append(rdram, frame::call_list, low(ctx->r4)); }

// a0 segment number, a1 its base as a KSEG0 address.
extern "C" void func_8000F79C(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, frame::set_segment_0 | ((low(ctx->r4) & segment_number_mask) << 2),
           low(ctx->r5) ^ dideve::memory::console_base);
}

extern "C" void func_8000F7F8(uint8_t* rdram, dideve_context*) { append(rdram, frame::end_list, 0); }

// a0 fixed-point matrix: loaded as the model-view matrix.
extern "C" void func_80010278(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, frame::load_model_view, low(ctx->r4));
}

extern "C" void func_8000F120(uint8_t*, dideve_context* ctx) { set_result(ctx, scene_list_head); }

extern "C" void func_8000F12C(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, building_matrices)); }

extern "C" void func_8000FBA0(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, tick_rate)); }
