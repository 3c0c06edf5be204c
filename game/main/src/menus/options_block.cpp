// The options block's accessors: the packed rule fields of the three rule
// halfwords, and the eight option items, whose words lie out of item order.
#include "options_layout.hpp"

using namespace main_segment;

// a0 record number (1-3), a1 rule field (0-3); v0 the field as it lies in
// the halfword: fields 2 and 3 keep their bit's place (4 and 8).
extern "C" void func_8025F1CC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = rule_halfword_address(low(ctx->r4));
    if (address == 0) {
        set_result(ctx, 0);
        return;
    }
    const uint32_t halfword = half(rdram, address);
    switch (low(ctx->r5)) {
    case 0:
        set_result(ctx, halfword & 3);
        break;
    case 1:
        set_result(ctx, (halfword >> 4) & 7);
        break;
    case 2:
        set_result(ctx, halfword & 4);
        break;
    case 3:
        set_result(ctx, halfword & 8);
        break;
    default:
        set_result(ctx, 0);
        break;
    }
}

// a0 option item (4-11); v0 the item, 0 for any other number.
extern "C" void func_8025EFB4(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, option_item(rdram, low(ctx->r4)));
}

// a0 option item (4-11), a1 value: the byte items keep its low eight bits.
extern "C" void func_8025F028(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t place = low(ctx->r4) - 4;
    if (place >= 8)
        return;
    if (place < 4)
        byte(rdram, option_items + place) = static_cast<uint8_t>(ctx->r5);
    else
        word(rdram, option_item_words[place - 4]) = low(ctx->r5);
}

// a0 record number, a1 rule field, a2 value: writes one field and keeps the
// halfword's other bits; a record or field outside the block writes nothing.
extern "C" void func_8025F2A4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = rule_halfword_address(low(ctx->r4));
    if (address == 0)
        return;
    const uint32_t value = low(ctx->r6);
    uint16_t& halfword = half(rdram, address);
    switch (low(ctx->r5)) {
    case 0:
        halfword = static_cast<uint16_t>((halfword & ~3u) | (value & 3));
        break;
    case 1:
        halfword = static_cast<uint16_t>((halfword & ~0x70u) | ((value & 7) << 4));
        break;
    case 2:
        halfword = static_cast<uint16_t>(value != 0 ? halfword | 4u : halfword & ~4u);
        break;
    case 3:
        halfword = static_cast<uint16_t>(value != 0 ? halfword | 8u : halfword & ~8u);
        break;
    default:
        break;
    }
}
