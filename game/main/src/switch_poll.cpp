// The switch poll: on every second retrace the controller layer's words are
// read and the switch histories and their debounced edges rebuilt.
#include "main_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t poll_frame_size = 0x20;
constexpr uint32_t poll_result = 0x18;
constexpr uint32_t handler_count = 32;

uint32_t request(uint8_t* rdram, dideve_context* ctx, uint32_t what) {
    set_arguments(ctx, controller_device, what, low(ctx->r29) + poll_result);
    func_80001770(rdram, ctx);
    return frame_word(rdram, ctx, poll_result);
}

uint32_t byte_of(uint32_t value, uint32_t index) { return (value >> (8 * index)) & 0xFF; }

// One byte of the player word: the translated low byte with the high
// nibble of the byte above it.
uint32_t player_byte(uint8_t* rdram, uint32_t value, uint32_t index) {
    const uint32_t translated = byte(rdram, switch_translation + byte_of(value, index));
    return (translated | (byte_of(value, index + 1) & 0xF0)) & 0xFF;
}

// A press: closed now, open in the two polls before; a release: open now,
// closed in the two polls before. The histories hold inverted words.
void edges(uint8_t* rdram, uint32_t now, uint32_t previous, uint32_t before, uint32_t presses, uint32_t releases) {
    const uint32_t last = word(rdram, previous);
    const uint32_t older = word(rdram, before);
    word(rdram, presses) = last & now & older;
    word(rdram, releases) = ~now & ~(older | last);
}

} // namespace

extern "C" void func_80276CE0(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, poll_frame_size);
    word(rdram, system_before) = word(rdram, system_previous);
    word(rdram, system_previous) = word(rdram, system_current);
    const uint32_t system = request(rdram, ctx, request_system_word);
    word(rdram, system_current) = system;
    word(rdram, player_before) = word(rdram, player_previous);
    word(rdram, player_previous) = word(rdram, player_current);
    const uint32_t pair_23 = request(rdram, ctx, request_players_23);
    const uint32_t pair_01 = request(rdram, ctx, request_players_01);
    close_frame(ctx, poll_frame_size);

    word(rdram, raw_switch_bytes) =
        byte_of(pair_01, 0) | byte_of(pair_01, 2) << 8 | byte_of(pair_23, 0) << 16 | byte_of(pair_23, 2) << 24;
    word(rdram, poll_marker) = 0;
    word(rdram, system_current) = ~system;
    edges(rdram, system, system_previous, system_before, system_presses, system_releases);

    const uint32_t players = player_byte(rdram, pair_01, 0) | player_byte(rdram, pair_01, 2) << 8 |
                             player_byte(rdram, pair_23, 0) << 16 | player_byte(rdram, pair_23, 2) << 24;
    word(rdram, player_current) = ~players;
    edges(rdram, players, player_previous, player_before, player_presses, player_releases);
    quarn_switch_polled(rdram);
}

extern "C" void func_80276AC8(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, poll_frame_size);
    const uint32_t pair_01 = request(rdram, ctx, request_players_01);
    const uint32_t pair_23 = request(rdram, ctx, request_players_23);
    const uint32_t system = request(rdram, ctx, request_system_word);
    const uint32_t start = request(rdram, ctx, request_start_word);
    close_frame(ctx, poll_frame_size);
    for (uint32_t history : {player_previous, player_before, player_current, poll_marker})
        word(rdram, history) = pair_23 << 16 | pair_01;
    for (uint32_t history : {system_previous, system_before, system_current})
        word(rdram, history) = start << 16 | system;
    for (uint32_t i = 0; i < handler_count; ++i) {
        word(rdram, player_handlers + 4 * i) = empty_handler;
        word(rdram, system_handlers + 4 * i) = empty_handler;
    }
}
