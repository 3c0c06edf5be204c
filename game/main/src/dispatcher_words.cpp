// Small accessors of the dispatcher's words, and the empty functions it
// calls after its sprite step.
#include "main_code.hpp"

using namespace main_segment;

extern "C" void func_80273CC0(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, frame_buffer_index)); }

extern "C" void func_802757E0(uint8_t* rdram, dideve_context* ctx) { word(rdram, noted_word) = low(ctx->r4); }

extern "C" void func_8027C908(uint8_t*, dideve_context*) {}

extern "C" void func_8027C8F0(uint8_t*, dideve_context*) {}
