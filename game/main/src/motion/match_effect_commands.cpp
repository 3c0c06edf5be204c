// Motion-script commands with effects on the match: the contact parameters
// that the match's contact test reads, the words of the play command, and
// rumble on the controller of a human player.
#include "motion.hpp"

#include <resumable/resumable.hpp>

#include <initializer_list>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

constexpr uint32_t controller_slots = 4;
// Ports the rumble request can name.
constexpr uint32_t port_count = 4;

uint32_t slot_player_record(uint8_t* rdram, uint32_t slot) {
    return player_records + player_record_size * word(rdram, controlled_player + 4 * slot);
}

// The port of the first controller slot that controls the player, when that
// slot takes part and has a port; else none.
bool rumble_port(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t& port) {
    for (uint32_t slot = 0; slot < controller_slots; ++slot) {
        if (slot_player_record(rdram, slot) != player)
            continue;
        if ((word(rdram, human_slots) & (1u << slot)) == 0)
            return false;
        set_arguments(ctx, slot);
        func_80000D20(rdram, ctx);
        port = low(ctx->r2);
        return port < port_count;
    }
    return false;
}

} // namespace

extern "C" {

// s8 shape, joint a, joint b, kind; u32 two words and the reach.
void func_8027FAE4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    for (uint32_t field :
         {player::contact_shape, player::contact_joint_a, player::contact_joint_b, player::contact_kind})
        word(rdram, player + field) = static_cast<uint32_t>(read_signed_byte(rdram, channel));
    for (uint32_t field : {player::contact_word_a, player::contact_word_b, player::contact_reach})
        word(rdram, player + field) = read_word(rdram, channel);
}

// No contact shape.
void func_8027FBDC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    word(rdram, player + player::contact_shape) = 0;
    word(rdram, player + player::contact_kind) = 0;
}

// s8 kind, u32 value: the play words; for the player the match word names,
// the pending word is cleared.
void func_8027FC70(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    word(rdram, camera_shake_scale) = static_cast<uint32_t>(read_signed_byte(rdram, channel));
    word(rdram, camera_shake_duration) = read_word(rdram, channel);
    if (word(rdram, player + player::index) == word(rdram, ball_carrier))
        word(rdram, camera_shake_elapsed) = 0;
}

} // extern "C"

// s8 r: rumble request r for the controller of a human player. A slot that
// the port table does not hold requests nothing.
extern "C" void func_80280394(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80280394, 0x80280394) {
        {
            const uint32_t player = low(ctx->r4);
            const int32_t value = read_signed_byte(rdram, low(ctx->r5));
            uint32_t port = 0;
            if (!rumble_port(rdram, ctx, player, port))
                return;
            set_arguments(ctx, port, static_cast<uint32_t>(value));
        }
        QUARN_CALL(request, func_80002D68);
    }
}
