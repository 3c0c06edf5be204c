// The body routine the play set-up calls for a player of the line-up, and
// the size rule that the behaviour tables reach by pointer: a player whose
// scale is still his body's gets his team's size option.
#include "body.hpp"

using namespace ovl_a;

namespace {

constexpr uint32_t body_index = 0xB94;

} // namespace

extern "C" {

// a0 player record: the size options, once, on a base scale. A scale
// changed already (by an earlier rule or a shrink) stays.
void ovl_a_func_802EFE70(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const float scale = read_float(rdram, record + model_scale);
    if (scale != read_float(rdram, word(rdram, record + player::body_entry)))
        return;
    write_float(rdram, record + model_scale, sized_scale(rdram, word(rdram, record + player::team), scale));
}

// a0 player index, a1 body selector.
void ovl_a_func_802F0B9C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = player_at(low(ctx->r4));
    const uint32_t selection = body_selection(low(ctx->r5));
    const uint32_t team = word(rdram, record + player::team);
    word(rdram, record + body_index) = selection;
    const uint32_t body = body_entry_for(rdram, team, selection);
    word(rdram, record + player::body_entry) = body;
    word(rdram, record + player::team_look_ptr) = team_look_for(rdram, team, body);
    write_float(rdram, record + model_scale, read_float(rdram, body));
    call_with(rdram, ctx, ovl_a_func_802EFE70, record);
}
}
