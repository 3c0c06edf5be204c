// The hub's reshuffle: each entrant in turn trades slots with another one
// drawn at random.
#include "../ovl_c_code.hpp"

using namespace ovl_c;
using main_segment::tournament::node_count;
using main_segment::tournament::node_size;

namespace {

constexpr int32_t nowhere = -1;

} // namespace

// a0 = the record.
extern "C" void ovl_c_func_802F1F44(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const int32_t count = signed_half(rdram, record + 0x06);
    // Two entrants have nobody else to trade with; fewer (only a damaged
    // record has them) would draw forever.
    if (count <= 2)
        return;
    call_with(rdram, ctx, func_8026120C, 1);
    const uint32_t nodes = record + 0x1EC;
    int32_t own_node = nowhere;
    int32_t other_node = nowhere;
    for (int32_t i = 0; i < count; ++i) {
        int32_t other = 0;
        do {
            other = as_signed(call_with(rdram, ctx, rand_mod, static_cast<uint32_t>(count - 1)));
        } while (other == i);
        for (uint32_t k = 0; k < node_count; ++k) {
            const int32_t occupant = static_cast<int8_t>(byte(rdram, nodes + node_size * k));
            if (occupant == i)
                own_node = static_cast<int32_t>(k);
            if (occupant == other)
                other_node = static_cast<int32_t>(k);
        }
        if (own_node != nowhere && other_node != nowhere) {
            byte(rdram, nodes + node_size * static_cast<uint32_t>(own_node)) = static_cast<uint8_t>(other);
            byte(rdram, nodes + node_size * static_cast<uint32_t>(other_node)) = static_cast<uint8_t>(i);
        }
    }
}
