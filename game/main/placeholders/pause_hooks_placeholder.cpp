// Stand-ins for the product's pause-menu hooks until the replay viewer
// lands: the menu keeps the game's own labels (the fourth item, placed where
// the product puts it, repeats the quit label of the third) and nothing
// opens for the replay item.
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>

#include <game_code.hpp>
#include <dideve/contract.hpp>

namespace {

constexpr uint32_t fourth_item = 0x8028BFB4;
constexpr uint32_t labels[] = {0x802AC4E0, 0x802AC4D8, 0x802AC4CC, 0x802AC4CC};
constexpr uint32_t fourth_handle = 0x2C;
constexpr uint32_t item_colour = 0xFFA3A300;

} // namespace

extern "C" {
void quarn_replay_pause_setup(uint8_t* rdram, dideve_context*) {
    dideve::memory::single(rdram, fourth_item) = 115.0f;
    dideve::memory::single(rdram, fourth_item + 4) = 79.0f;
    dideve::memory::single(rdram, fourth_item + 8) = 80.0f;
}

void quarn_replay_pause_label(uint8_t*, dideve_context* ctx) {
    const uint32_t item = static_cast<uint32_t>(ctx->r22);
    ctx->r7 = dideve::sign_extend(labels[(item - 1) & 3]);
}

void quarn_replay_pause_label_done(uint8_t*, dideve_context*) {}

void quarn_replay_pause_grey(uint8_t* rdram, dideve_context* ctx) {
    const uint64_t a0 = ctx->r4;
    const uint64_t a1 = ctx->r5;
    game_code::set_arguments(ctx, game_code::frame_word(rdram, ctx, fourth_handle), item_colour);
    func_8027A808(rdram, ctx);
    ctx->r4 = a0;
    ctx->r5 = a1;
}

void quarn_replay_pause_item(uint8_t*, dideve_context*) {}
}
