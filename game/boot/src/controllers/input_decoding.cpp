// The game's input decoding: the port-to-player map, the button-mapping
// records and the direction tables that turn each pad into one input word,
// and the start and C-button summary.
#include "controller_layout.hpp"
#include "../boot_code.hpp"

#include <algorithm>
#include <array>

using namespace boot;

namespace {

constexpr uint32_t no_direction = 24;
// Serves as "no port" from port_of and as "no player" in custom_or_default. Being above 3, it also
// fails the range checks on ports and players.
constexpr uint32_t no_player = 0xFFFFFFFFu;
constexpr uint32_t mapped_buttons = 9;
// The three stick constants belong together: 2 * 60 / 20 + 1 = 7 cells along each axis.
constexpr int32_t stick_reach = 60;
constexpr int32_t stick_cell = 20;
constexpr uint32_t stick_cells = 7;
constexpr uint16_t start_button = 0x1000;
// C-down, C-left, C-up and C-right, in the order of a player's four words.
constexpr std::array<uint16_t, 4> c_buttons{0x0004, 0x0002, 0x0008, 0x0001};

uint32_t player_of(uint8_t* rdram, uint32_t port) { return word(rdram, port_players + 4 * port); }

// The first port mapped to `player`, or -1.
uint32_t port_of(uint8_t* rdram, uint32_t player) {
    // When several ports are mapped to one player, the lowest port wins.
    for (uint32_t port = 0; port < cont::ports; ++port) {
        if (player_of(rdram, port) == player)
            return port;
    }
    return no_player;
}

bool usable_pad(uint8_t* rdram, uint32_t port) {
    // The flag dates from the controller query, the error byte from the latest pad read; both must
    // be good.
    return (byte(rdram, port_flags + port) & cont::flag_controller) != 0 &&
           byte(rdram, cont::pad(port) + cont::pad_error) == 0;
}

uint32_t stick_cell_of(int32_t value) {
    // Clamping keeps the sum between 0 and 120, so the cast never sees a negative number and the
    // cell is 0 to 6. A value of 0 gives 60 / 20 = 3, 45 gives 105 / 20 = 5, and -80 is clamped to
    // -60 and gives 0.
    return static_cast<uint32_t>(std::clamp(value, -stick_reach, stick_reach) + stick_reach) / stick_cell;
}

uint32_t direction(uint8_t* rdram, uint32_t port, uint16_t buttons) {
    const auto x = static_cast<int8_t>(byte(rdram, cont::pad(port) + cont::pad_stick_x));
    const auto y = static_cast<int8_t>(byte(rdram, cont::pad(port) + cont::pad_stick_y));
    // Negating y puts stick-up in the first rows. A centred stick gives 3 + 7 * 3 = 24, and x = 60
    // with y = 0 gives 6 + 21 = 27; the largest index is 48. The negation is done in int, so -128
    // does not overflow.
    const uint32_t cell = stick_cell_of(x) + stick_cells * stick_cell_of(-y);
    auto value = static_cast<int16_t>(half(rdram, stick_directions + 2 * cell));
    // The stick takes precedence; the D-pad counts only when the stick's entry is 24. The D-pad
    // bits are 8 to 11 of the buttons, so D-pad up (0x0800) reads entry 8.
    if (value == static_cast<int16_t>(no_direction))
        value = static_cast<int16_t>(half(rdram, dpad_directions + 2 * ((buttons >> 8) & 0xF)));
    return static_cast<uint32_t>(static_cast<int32_t>(value));
}

uint32_t input_word(uint8_t* rdram, uint32_t port) {
    // The range test must come first, since port_of may pass 0xFFFFFFFF here. Such a port reads as
    // 24, no buttons and no direction, while a pad with a read error gives 0 below.
    if (port >= cont::ports || (byte(rdram, port_flags + port) & cont::flag_controller) == 0)
        return no_direction;
    if (byte(rdram, cont::pad(port) + cont::pad_error) != 0)
        return 0;
    const uint16_t buttons = half(rdram, cont::pad(port) + cont::pad_buttons);
    // The raw buttons are kept before mapping, for func_80000A50. A failed read returns earlier
    // and leaves the previous value in place.
    word(rdram, last_buttons + 4 * port) = buttons;
    // The record is chosen by port number in both tables, not by the player mapped to the port.
    const uint32_t record = half(rdram, custom_mapping_on) != 0 ? custom_mappings + mapping_bytes * port
                                                                : builtin_mappings + mapping_bytes * port;
    uint32_t mapped = 0;
    for (uint32_t k = 0; k < mapped_buttons; ++k) {
        // Mask k pairs with word k of the record. Any bit of the mask is enough, and the words of
        // all held buttons are combined.
        if ((buttons & word(rdram, button_masks + 4 * k)) != 0)
            mapped |= word(rdram, record + 4 * k);
    }
    // Mapped bits 0x01 with direction 24 give 0x0118.
    return (mapped << 8) | direction(rdram, port, buttons);
}

// Input words of two players, the second shifted into the high half. A
// player no port is mapped to reads as an unusable port.
uint32_t player_pair(uint8_t* rdram, uint32_t low_player, uint32_t high_player) {
    // The halves stay apart only while the low player's word fits in 16 bits, so its mapped bits
    // must fit in 8. Two players without a port give 0x00180018.
    return (input_word(rdram, port_of(rdram, high_player)) << 16) | input_word(rdram, port_of(rdram, low_player));
}

uint32_t custom_or_default(uint32_t n) {
    // Any n other than 0xFFFFFFFF is used as a record index as it stands.
    return n == no_player ? default_mapping : custom_mappings + mapping_bytes * n;
}

} // namespace

extern "C" void func_80000A40(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, byte(rdram, port_flags + low(ctx->r4)));
}

extern "C" void func_80000A50(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, last_buttons + 4 * low(ctx->r4)));
}

extern "C" void func_80000A64(uint8_t* rdram, dideve_context* ctx) {
    // The argument is a port and goes through the player map first; func_80000AA8 takes the record
    // number directly.
    set_result(ctx, custom_or_default(player_of(rdram, low(ctx->r4))));
}

extern "C" void func_80000AA8(uint8_t*, dideve_context* ctx) { set_result(ctx, custom_or_default(low(ctx->r4))); }

extern "C" void func_80000ADC(uint8_t* rdram, dideve_context* ctx) {
    // Restores custom record a0 from the default record, a word at a time.
    const uint32_t record = custom_mappings + mapping_bytes * low(ctx->r4);
    for (uint32_t offset = 0; offset < mapping_bytes; offset += 4)
        word(rdram, record + offset) = word(rdram, default_mapping + offset);
}

extern "C" void func_80000B38(uint8_t* rdram, dideve_context* ctx) {
    // Only the low 16 bits are stored, and input_word treats any nonzero value as on.
    half(rdram, custom_mapping_on) = static_cast<uint16_t>(ctx->r4);
}

// a0 port → the game input word: mapped buttons from bit 8 up, the
// direction in the low byte.
extern "C" void func_80000B44(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, input_word(rdram, low(ctx->r4))); }

extern "C" void func_80000CDC(uint8_t* rdram, dideve_context*) {
    for (uint32_t port = 0; port < cont::ports; ++port)
        word(rdram, port_players + 4 * port) = port;
}

extern "C" void func_80000D0C(uint8_t* rdram, dideve_context* ctx) {
    // Other ports mapped to the same player keep their mapping; port_of then settles on the lowest
    // of them.
    word(rdram, port_players + 4 * low(ctx->r4)) = low(ctx->r5);
}

extern "C" void func_80000D20(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, port_of(rdram, low(ctx->r4))); }

extern "C" void func_80000D58(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, player_of(rdram, low(ctx->r4))); }

extern "C" void func_80000D6C(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, player_pair(rdram, 0, 1)); }

extern "C" void func_80000E08(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, player_pair(rdram, 2, 3)); }

// → the C-button words of every player holding them, and which players hold
// start: bits 0-1 players 0 and 1, bit 2 player 2, bit 3 player 3.
extern "C" void func_80000EA8(uint8_t* rdram, dideve_context* ctx) {
    std::array<uint32_t, 4> start{};
    // The start words begin with values from rdram, not zero. A player without a usable pad keeps
    // his initial word, and a nonzero one counts as start held.
    for (uint32_t i = 0; i < start.size(); ++i)
        start[i] = word(rdram, summary_initial + 4 * i);
    uint32_t result = 0;
    for (uint32_t port = 0; port < cont::ports; ++port) {
        const uint32_t player = player_of(rdram, port);
        // The player test also drops ports mapped to 0xFFFFFFFF, which would otherwise index past
        // the array.
        if (!usable_pad(rdram, port) || player >= start.size())
            continue;
        const uint16_t buttons = half(rdram, cont::pad(port) + cont::pad_buttons);
        // This assigns rather than combines: when two ports share a player, the higher port
        // decides start, while the C-button words of both are merged.
        start[player] = buttons & start_button;
        for (uint32_t k = 0; k < c_buttons.size(); ++k) {
            // Each player has four words, 16 bytes. C-up (k = 2) of player 2 is at offset 32 + 8 =
            // 40.
            if ((buttons & c_buttons[k]) != 0)
                result |= word(rdram, c_button_words + 16 * player + 4 * k);
        }
    }
    for (uint32_t player = 0; player < start.size(); ++player) {
        if (start[player] != 0)
            result |= 1u << player;
    }
    set_result(ctx, result);
}

extern "C" void func_80001014(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
