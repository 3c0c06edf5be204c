// The display objects of the match's two sprite classes marked before a
// play is lined up.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t match_sprite_class = 0x520A;
constexpr uint32_t match_text_class = 0x520B;
constexpr uint32_t every_bit = 0xFFFFFFFF;

} // namespace

// No arguments.
extern "C" void ovl_a_func_80302F54(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_802763AC, match_sprite_class, every_bit);
    call_with(rdram, ctx, func_802763AC, match_text_class, every_bit);
}
