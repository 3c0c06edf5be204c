// What the menus' translated functions share: the engine calls' argument
// layouts and the float argument registers.
#pragma once

#include "../main_code.hpp"

#include <main_segment/engine_calls.hpp>

#include <resumable/resumable.hpp>

namespace main_segment {

// The float argument registers as the console passes them.
inline float f12(dideve_context* ctx) { return ctx->f12.fl; }
inline float f14(dideve_context* ctx) { return ctx->f14.fl; }

} // namespace main_segment
