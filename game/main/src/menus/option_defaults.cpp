// The options block's defaults and the rule values the game plays with:
// resetting and loading the option items (and handing them to the picture
// and the sound layer), the addresses the save code copies, and the rule
// fields read through their value tables.
#include "options_layout.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

void apply_position(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, option_item(rdram, 8), option_item(rdram, 9));
    func_8000FF50(rdram, ctx);
}

void apply_size(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, option_item(rdram, 10), option_item(rdram, 11));
    func_8000FFF0(rdram, ctx);
}

// Each level the menus show (0-10) is a tenth of the sound layer's.
void apply_sound_levels(uint8_t* rdram, dideve_context* ctx) {
    constexpr dideve_func_t* setters[4] = {func_80005E04, func_80005E10, func_80005EB4, func_80005EC0};
    for (uint32_t item = 4; item < 8; ++item) {
        set_arguments(ctx, option_item(rdram, item) * 10);
        setters[item - 4](rdram, ctx);
    }
}

void set_clear_colour(uint8_t* rdram, dideve_context* ctx, uint32_t colour) {
    set_arguments(ctx, colour);
    gfx_set_color_clear(rdram, ctx);
}

} // namespace

// a0 record number: the default rule halfword into it.
extern "C" void func_8025EE30(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = rule_halfword_address(low(ctx->r4));
    if (address != 0)
        half(rdram, address) = half(rdram, default_rule_halfword);
}

// The default option items, applied behind a cleared frame: the picture
// changes size and place while nothing is drawn.
extern "C" void func_8025EEA8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025EEA8, 0x8025EEA8) {
        copy_bytes(rdram, option_items, default_option_items, option_items_size);
        set_clear_colour(rdram, ctx, 1);
        set_arguments(ctx, 4);
        QUARN_CALL(sleep, process_sleep);
        apply_size(rdram, ctx);
        apply_position(rdram, ctx);
        set_clear_colour(rdram, ctx, 0);
        apply_sound_levels(rdram, ctx);
    }
}

// a0 record number, a1 rule field; v0 the rule value: fields 0 and 1
// through their tables (field 1 in the upper halfword), fields 2 and 3 as 0
// or 1, field 2 off while the game suppresses it.
extern "C" void func_8025F098(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = rule_halfword_address(low(ctx->r4));
    if (address == 0) {
        set_result(ctx, 0);
        return;
    }
    const uint32_t halfword = half(rdram, address);
    switch (low(ctx->r5)) {
    case 0:
        set_result(ctx, word(rdram, field0_rule_values + 4 * (halfword & 3)));
        break;
    case 1: {
        const auto value = static_cast<int8_t>(byte(rdram, field1_rule_values + ((halfword >> 4) & 7)));
        set_result(ctx, static_cast<uint32_t>(static_cast<int32_t>(value)) << 16);
        break;
    }
    case 2:
        set_result(ctx, word(rdram, speed_boost) != 0 ? 0 : (halfword >> 2) & 1);
        break;
    case 3:
        set_result(ctx, (halfword >> 3) & 1);
        break;
    default:
        set_result(ctx, 0);
        break;
    }
}

extern "C" void func_8025F3A0(uint8_t*, dideve_context* ctx) { set_result(ctx, default_option_items); }
extern "C" void func_8025F3AC(uint8_t*, dideve_context* ctx) { set_result(ctx, default_rule_halfword); }
extern "C" void func_8025F3B8(uint8_t*, dideve_context* ctx) { set_result(ctx, option_items); }

// a0 the address of 20 bytes laid out as the option items: loads and
// applies them, the position before the size.
extern "C" void func_8025F3C4(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, option_items, low(ctx->r4), option_items_size);
    apply_position(rdram, ctx);
    apply_size(rdram, ctx);
    apply_sound_levels(rdram, ctx);
}

// a0 index (0-2), a1 the address of a halfword: into rule record index + 1.
extern "C" void func_8025F494(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = rule_halfword_address(low(ctx->r4) + 1);
    if (address != 0)
        half(rdram, address) = half(rdram, low(ctx->r5));
}

// a0 index (0-2); v0 the address of rule record index + 1, 0 for any other.
extern "C" void func_8025F4F8(uint8_t*, dideve_context* ctx) {
    set_result(ctx, rule_halfword_address(low(ctx->r4) + 1));
}
