// Two small vector routines of the player behaviours: scaling a 2-D
// direction to unit length, and how far a player's facing turns from the
// direction toward another player.
#include "../game_code.hpp"

#include <cmath>

using namespace ovl_a;

namespace {

// Shorter vectors have no usable direction and become the zero vector.
constexpr float shortest_direction = std::bit_cast<float>(0x3727C5ACu);
constexpr int32_t full_turn = 1024;
constexpr int32_t half_turn = 512;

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

// a0 player i, a1 player j: v0 the turn from i's facing to the direction
// toward j folded to 0-512, v1 the unfolded turn 0-1023.
extern "C" void ovl_a_func_8032665C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t from = low(ctx->r4);
    const uint32_t to = low(ctx->r5);
    const int32_t difference =
        signed_word(rdram, player_at(from) + player::facing) - signed_word(rdram, angle_between(from, to));
    // C++ division truncates toward zero, as the console's does.
    const int32_t turned = difference + full_turn;
    const int32_t turn = turned - turned / full_turn * full_turn;
    set_result(ctx, static_cast<uint32_t>(turn < half_turn + 1 ? turn : full_turn - turn));
    ctx->r3 = sign_extend(static_cast<uint32_t>(turn));
}
