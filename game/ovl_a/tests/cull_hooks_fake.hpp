// A recording fake of the product's culling hooks: each call with the
// registers the hook reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cull_test {

struct HookCall {
    std::string hook;
    uint32_t record;     // s3
    uint32_t depth_slot; // s0
    float view_x;        // f18
    float view_y;        // f10
    float depth;         // f8
    float half_width;    // f2
    float slope;         // f6
    uint32_t draw_flags; // of the record, as the hook sees them
};

std::vector<HookCall>& hook_calls();

} // namespace cull_test
