// Scaling a 2-D direction of the player behaviours to unit length.
#include "../ovl_a_code.hpp"

#include <cmath>

using namespace ovl_a;

namespace {

// Shorter vectors have no usable direction and become the zero vector.
constexpr float shortest_direction = std::bit_cast<float>(0x3727C5ACu);

} // namespace

// a0 the console address of two f32 (u, w), normalised in place.
extern "C" void ovl_a_func_803265F8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t vector = low(ctx->r4);
    const float u = read_float(rdram, vector);
    const float w = read_float(rdram, vector + 4);
    const float length = std::sqrt(u * u + w * w);
    if (length > shortest_direction) {
        write_float(rdram, vector, u / length);
        write_float(rdram, vector + 4, w / length);
        return;
    }
    write_float(rdram, vector, 0.0f);
    write_float(rdram, vector + 4, 0.0f);
}
