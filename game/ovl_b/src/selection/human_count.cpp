// How many players are human: the ports set among the four of the human
// ports word.
#include "selection_code.hpp"

#include <bit>

using namespace ovl_b;

extern "C" void ovl_b_func_802F5690(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t port_bits = 0xF;
    set_result(ctx, static_cast<uint32_t>(std::popcount(word(rdram, human_slots) & port_bits)));
}
