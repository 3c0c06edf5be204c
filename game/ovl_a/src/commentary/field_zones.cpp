// The runner crossing the opponent's 30, 20, 10 and 5: each line called once
// a load of the overlay, on a scrimmage play that started no deeper than
// the opponent's 30.
#include "commentary.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr int32_t deepest_start = 70;
constexpr uint32_t skip_flags = 0x80;
constexpr uint32_t no_zone_calls = 0x2000;

struct Zone {
    int32_t yard;
    uint32_t cue;
    uint32_t flags;
};
constexpr Zone zones[] = {{70, 160, 0xE28A}, {80, 161, 0xE286}, {90, 162, 0xE286}, {95, 163, 0xE284}};
constexpr uint32_t no_zone = 4;

bool zone_calls_off(uint8_t* rdram, uint32_t runner) {
    return word(rdram, play_state) == phase_over || signed_word(rdram, scrimmage_yard) > deepest_start ||
           (word(rdram, runner + player::anim_flags) & skip_flags) != 0 || word(rdram, play_kind) != 0 ||
           (word(rdram, play_flags) & no_zone_calls) != 0;
}

uint32_t zone_reached(uint8_t* rdram, uint32_t runner) {
    if (zone_calls_off(rdram, runner))
        return no_zone;
    const int32_t yard = yard_line(rdram, read_float(rdram, runner + player::pos_x));
    for (uint32_t k = 0; k < no_zone; ++k)
        if (zones[k].yard == yard && signed_word(rdram, field_zone_called + 4 * k) != 1)
            return k;
    return no_zone;
}

// Marks the zone reached and sets its call; false when there is none.
bool set_zone_call(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t zone = zone_reached(rdram, low(ctx->r4));
    if (zone == no_zone)
        return false;
    word(rdram, field_zone_called + 4 * zone) = 1;
    set_call(rdram, ctx, {commentary_bank, full_volume, zones[zone].flags}, zones[zone].cue);
    return true;
}

} // namespace

// a0: the ball carrier's player record.
extern "C" void ovl_a_func_80303AD4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303AD4, 0x80303AD4) {
        open_frame(ctx, cue_frame_size);
        if (set_zone_call(rdram, ctx)) {
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}
