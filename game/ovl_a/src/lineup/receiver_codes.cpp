// The offence's receivers seen from the defence's line-up: which receiver
// entry carries a role code, and whether the receivers stand more on one
// side of the ball than the other.
#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>

#include <array>
#include <string_view>

using namespace ovl_a;

namespace {

constexpr std::array<uint32_t, 3> receiver_entries = {4, 5, 6};
constexpr uint32_t role_code_bits = 0x7;
// The entry a code no receiver carries falls to: the first receiver.
constexpr uint32_t fallback_entry = receiver_entries[0];
constexpr std::string_view unmatched_format = "line-up: no receiver has code %d\n";
// The frame: the report's format, written on the stack.
constexpr uint32_t frame_size = 0x28;

uint32_t offence_entry(uint8_t* rdram, uint32_t entry) {
    const uint32_t play = word(rdram, side_play + 4 * word(rdram, offense_team));
    return word(rdram, play + play_record::entries) + play_record::entry_size * entry;
}

// The game would stop the thread for good on play data whose defence names
// a code that no receiver carries; the line-up reports it and goes on with
// the first receiver.
uint32_t receiver_with(uint8_t* rdram, dideve_context* ctx, uint32_t code) {
    for (uint32_t entry : receiver_entries)
        if ((word(rdram, offence_entry(rdram, entry) + play_record::entry_flags) & role_code_bits) == code)
            return entry;
    open_frame(ctx, frame_size);
    const uint32_t format = low(ctx->r29);
    for (uint32_t at = 0; at < unmatched_format.size(); ++at)
        byte(rdram, format + at) = static_cast<uint8_t>(unmatched_format[at]);
    byte(rdram, format + static_cast<uint32_t>(unmatched_format.size())) = 0;
    print_debug(rdram, ctx, format, code);
    close_frame(ctx, frame_size);
    return fallback_entry;
}

} // namespace

// a0 a role code (1-7): f0 the index of the offence's receiver entry that
// carries it, as a float.
extern "C" void ovl_a_func_80302DE8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t entry = receiver_with(rdram, ctx, low(ctx->r4));
    ctx->f0.fl = static_cast<float>(entry);
}

// v0 1 when a defender should mirror to the offence's strong side: for side
// 0 on offence when its receivers stand no more below the ball's line than
// on it or above, for side 1 the other way round.
extern "C" void ovl_a_func_80302E44(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t offence = word(rdram, offense_team);
    uint32_t below = 0;
    uint32_t above = 0;
    for (uint32_t entry : receiver_entries) {
        const float z = read_float(rdram, player_at(players_per_team * offence + entry) + player::pos_z);
        (z < 0.0f ? below : above) += 1;
    }
    set_result(ctx, (offence == 0) != (below < above) ? 1 : 0);
}
