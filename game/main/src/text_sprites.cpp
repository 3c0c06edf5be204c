// A text's sprite, found in the depth list by its data word (the text
// handle): recolouring, hiding and showing.
#include "sprite_lists.hpp"

using namespace main_segment;

namespace {

// The one list set_hidden_where searches here, so hiding by owner touches sprites in the depth
// list and no others.
inline constexpr uint32_t depth_only[] = {boot::foreground_list_2};

// Follows the next words from the list head until a 0 link and gives the first matching record, or
// 0 when none matches. Later records with the same handle are not reached, so recolouring or
// hiding changes one sprite per call.
uint32_t first_text_sprite(uint8_t* rdram, uint32_t handle) {
    for (uint32_t at = word(rdram, boot::foreground_list_2); at != 0; at = word(rdram, at + sprite_node::next)) {
        if (word(rdram, node_record(rdram, at) + sprite::data) == handle)
            return node_record(rdram, at);
    }
    return 0;
}

void set_text_hidden(uint8_t* rdram, uint32_t handle, bool hidden) {
    const uint32_t record = first_text_sprite(rdram, handle);
    if (record != 0)
        set_node_hidden(rdram, word(rdram, record + sprite::node), hidden);
}

// Unlike set_text_hidden, one call can change several sprites: r4 is an id and r5 a mask, which
// selected() tests against each record's tag.
void set_owner_hidden(uint8_t* rdram, dideve_context* ctx, bool hidden) {
    const uint32_t id = low(ctx->r4);
    const uint32_t mask = low(ctx->r5);
    set_hidden_where(rdram, depth_only, hidden,
                     [&](uint32_t record) { return selected(word(rdram, record + sprite::tag), id, mask); });
}

} // namespace

extern "C" void func_8027A808(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = first_text_sprite(rdram, low(ctx->r4));
    if (record != 0)
        word(rdram, record + sprite::colour) = low(ctx->r5);
}

extern "C" void func_8027A1DC(uint8_t* rdram, dideve_context* ctx) { func_8027A808(rdram, ctx); }

extern "C" void func_8027A840(uint8_t* rdram, dideve_context* ctx) { set_text_hidden(rdram, low(ctx->r4), true); }

extern "C" void func_8027A918(uint8_t* rdram, dideve_context* ctx) { set_text_hidden(rdram, low(ctx->r4), false); }

extern "C" void func_8027A884(uint8_t* rdram, dideve_context* ctx) { set_owner_hidden(rdram, ctx, true); }

extern "C" void func_8027A8CC(uint8_t* rdram, dideve_context* ctx) { set_owner_hidden(rdram, ctx, false); }

// The caller gets the record's console address, or 0 when no sprite in the list carries the
// handle.
extern "C" void func_8027A960(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, first_text_sprite(rdram, low(ctx->r4)));
}
