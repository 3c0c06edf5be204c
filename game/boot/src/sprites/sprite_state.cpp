// The sprite render-state cache and its setters.
#include "sprite_state.hpp"

#include "sprite_layout.hpp"

#include <span>

using namespace boot;

namespace {

struct StateCommand {
    int32_t state;
    uint32_t w0;
    uint32_t w1;
};

// Render modes: translucent surface in both cycles, and an opaque surface
// whose coverage comes from the texture's alpha (cut-out edges).
constexpr StateCommand render_modes[] = {
    {sprite_state::translucent, sprite::set_other_mode_l_render, 0x00504240},
    {sprite_state::cut_out, sprite::set_other_mode_l_render, 0x0F0A7008},
};
constexpr StateCommand cycle_types[] = {
    {sprite_state::one_cycle, sprite::set_cycle_type, 0},
    {sprite_state::two_cycle, sprite::set_cycle_type, 0x00100000},
};
constexpr StateCommand filters[] = {
    {sprite_state::point, sprite::set_texture_filter, 0},
    {sprite_state::bilinear, sprite::set_texture_filter, 0x2000},
};
// Alpha is always scaled by PRIM_LOD_FRAC, which carries the sprite's
// opacity. Flat: the primitive colour; masked: colour from the first
// texture, alpha from the mask in the second; tinted: the texel times the
// primitive colour; textured: the texel.
constexpr StateCommand combines[] = {
    {sprite_state::flat_colour, 0xFCFF9DFF, 0xFF39FEFF},
    {sprite_state::masked, 0xFCFFADFF, 0xFFFCFE38},
    {sprite_state::tinted, 0xFC119C23, 0xFF3BFFFF},
    {sprite_state::textured, 0xFCFF9DFF, 0xFF38FE7F},
};

enum class Sync { first, never };

// The slots are halfwords; the console compares the sign-extended slot with
// the whole requested word.
bool set_state(uint8_t* rdram, uint32_t pointer_word, uint32_t slot, std::span<const StateCommand> commands, Sync sync,
               int32_t state) {
    if (static_cast<int16_t>(half(rdram, slot)) == state)
        return false;
    half(rdram, slot) = static_cast<uint16_t>(state);
    for (const StateCommand& command : commands) {
        if (command.state != state)
            continue;
        // Render-mode and cycle changes wait for the pipeline once a sprite.
        if (sync == Sync::first && word(rdram, sprite_pipe_syncs) == 0) {
            sprite::append(rdram, pointer_word, sprite::pipe_sync, 0);
            word(rdram, sprite_pipe_syncs) += 1;
        }
        sprite::append(rdram, pointer_word, command.w0, command.w1);
    }
    return true;
}

void set_from(dideve_context* ctx, bool changed) { set_result(ctx, changed ? 1 : 0); }

} // namespace

bool sprite_state::set_render_mode(uint8_t* rdram, uint32_t pointer_word, int32_t state) {
    return set_state(rdram, pointer_word, render_mode_state, render_modes, Sync::first, state);
}

bool sprite_state::set_combine(uint8_t* rdram, uint32_t pointer_word, int32_t state) {
    return set_state(rdram, pointer_word, combine_state, combines, Sync::never, state);
}

bool sprite_state::set_filter(uint8_t* rdram, uint32_t pointer_word, int32_t state) {
    return set_state(rdram, pointer_word, filter_state, filters, Sync::never, state);
}

bool sprite_state::set_cycle_type(uint8_t* rdram, uint32_t pointer_word, int32_t state) {
    return set_state(rdram, pointer_word, cycle_type_state, cycle_types, Sync::first, state);
}

// G_SETPRIMCOLOR with the alpha as LOD fraction too.
bool sprite_state::set_primitive_colour(uint8_t* rdram, uint32_t pointer_word, uint32_t argb) {
    if (word(rdram, primitive_colour_state) == argb)
        return false;
    const uint32_t alpha = argb >> 24;
    sprite::append(rdram, pointer_word, sprite::set_primitive_colour | alpha, (argb << 8) | alpha);
    word(rdram, primitive_colour_state) = argb;
    return true;
}

// a0 address of the display-list pointer word, a1 the state → v0 1 when it
// changed.
extern "C" void func_80013020(uint8_t* rdram, dideve_context* ctx) {
    set_from(ctx, sprite_state::set_render_mode(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5))));
}

extern "C" void func_800130DC(uint8_t* rdram, dideve_context* ctx) {
    set_from(ctx, sprite_state::set_combine(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5))));
}

extern "C" void func_800131B0(uint8_t* rdram, dideve_context* ctx) {
    set_from(ctx, sprite_state::set_filter(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5))));
}

extern "C" void func_80013234(uint8_t* rdram, dideve_context* ctx) {
    set_from(ctx, sprite_state::set_cycle_type(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5))));
}

extern "C" void func_800132F4(uint8_t* rdram, dideve_context* ctx) {
    set_from(ctx, sprite_state::set_primitive_colour(rdram, low(ctx->r4), low(ctx->r5)));
}
