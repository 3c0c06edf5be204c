// Hiding and showing sprites: the drawers skip nodes whose hidden bit is set.
#include "sprite_lists.hpp"

using namespace main_segment;

namespace {

// Hides and shows sprites by marking their list nodes and leaves the lists themselves as they are,
// so a hidden sprite still counts as present in func_80278CB8. Sprites are picked by record, by
// tag under a mask, or all at once over sprite_lists; a zero record is ignored.
void set_one_hidden(uint8_t* rdram, uint32_t record, bool hidden) {
    if (record != 0)
        set_node_hidden(rdram, word(rdram, record + sprite::node), hidden);
}

void set_tagged_hidden(uint8_t* rdram, dideve_context* ctx, bool hidden) {
    const uint32_t id = low(ctx->r4);
    const uint32_t mask = low(ctx->r5);
    // Text sprites carry their text owner as tag, so one id and mask can reach the lines an owner
    // printed.
    set_hidden_where(rdram, sprite_lists, hidden,
                     [&](uint32_t record) { return selected(word(rdram, record + sprite::tag), id, mask); });
}

} // namespace

extern "C" void func_802787A8(uint8_t* rdram, dideve_context* ctx) { set_one_hidden(rdram, low(ctx->r4), true); }

extern "C" void func_802788A0(uint8_t* rdram, dideve_context* ctx) { set_one_hidden(rdram, low(ctx->r4), false); }

extern "C" void func_802787C8(uint8_t* rdram, dideve_context*) {
    set_hidden_where(rdram, sprite_lists, true, [](uint32_t) { return true; });
}

extern "C" void func_802788C4(uint8_t* rdram, dideve_context*) {
    set_hidden_where(rdram, sprite_lists, false, [](uint32_t) { return true; });
}

extern "C" void func_80278820(uint8_t* rdram, dideve_context* ctx) { set_tagged_hidden(rdram, ctx, true); }

extern "C" void func_80278924(uint8_t* rdram, dideve_context* ctx) { set_tagged_hidden(rdram, ctx, false); }

extern "C" void func_80278CB8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    for (uint32_t list : sprite_lists) {
        for (uint32_t at = word(rdram, list); at != 0; at = word(rdram, at + sprite_node::next)) {
            // The record is only compared, never read through, so a value that no node refers to
            // gives 0.
            if (node_record(rdram, at) == record) {
                set_result(ctx, 1);
                return;
            }
        }
    }
    set_result(ctx, 0);
}
