// The records screen's row highlighter, a process of its own on every page:
// a highlight sweeps up the ten ranking rows, three ticks a row, and then
// the rows of the players at the controllers cycle through colours while
// row 0 takes the second cycle. It writes the page state the screen waits
// on and runs until the screen kills it.
#include "records_code.hpp"

using namespace ovl_b;
using namespace ovl_b::records;

namespace {

constexpr uint32_t ticks_a_row = 3;
constexpr uint32_t settle_ticks = 90;
constexpr uint32_t key_name = 0;
constexpr uint32_t key_pin = 6;
constexpr uint32_t pin_characters = 4;
constexpr uint32_t ports = 4;
constexpr uint8_t no_player = '-';

// Frame: the calls' argument slots, the colour and match flags, the
// sweeping row, the tick and a mark for each row.
constexpr uint32_t frame_colour_flag = outgoing_area;
constexpr uint32_t frame_match_flag = frame_colour_flag + 4;
constexpr uint32_t frame_sweep = frame_colour_flag + 8;
constexpr uint32_t frame_tick = frame_colour_flag + 12;
constexpr uint32_t frame_marks = frame_colour_flag + 16;
constexpr uint32_t frame_size = frame_marks + 4 * rows;

bool same_text(uint8_t* rdram, dideve_context* ctx, uint32_t a, uint32_t b, uint32_t count) {
    return call_with(rdram, ctx, func_800270F0, a, b, count) == 0;
}

// Whether a present port's player holds the record: the port's entry
// buffer names it and its PIN.
bool present_player(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t present = word(rdram, main_segment::full_game_ports);
    for (uint32_t port = 0; port < ports; ++port) {
        const uint32_t entry = word(rdram, main_segment::slot_status + 4 * port);
        if ((present & (1u << port)) == 0 || entry == 0)
            continue;
        const uint8_t first = byte(rdram, entry);
        if (first == no_player || first == 0)
            continue;
        if (same_text(rdram, ctx, entry + key_name, record + key_name, name_characters) &&
            same_text(rdram, ctx, entry + key_pin, record + key_pin, pin_characters))
            return true;
    }
    return false;
}

void mark_rows(uint8_t* rdram, dideve_context* ctx) {
    const bool look = word(rdram, started_pending) != 0 && frame_word(rdram, ctx, frame_match_flag) == 0 &&
                      word(rdram, main_segment::record_table) != 0;
    for (uint32_t row = 0; row < rows; ++row)
        frame_word(rdram, ctx, frame_marks + 4 * row) =
            look && present_player(rdram, ctx, record_at(rdram, row)) ? 1 : 0;
}

uint32_t row_colour(uint8_t* rdram, dideve_context* ctx, uint32_t row, uint32_t step) {
    const uint32_t sweep = frame_word(rdram, ctx, frame_sweep);
    const bool marked = frame_word(rdram, ctx, frame_marks + 4 * row) != 0;
    if (row == sweep && sweep > 0)
        return yellow;
    if (row == sweep && !marked)
        return word(rdram, cycle_b + 4 * step);
    return marked ? word(rdram, cycle_a + 4 * step) : white;
}

void colour_rows(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t step = (frame_word(rdram, ctx, frame_tick) / ticks_a_row) % cycle_length;
    for (uint32_t row = 0; row < rows; ++row) {
        const uint32_t colour = row_colour(rdram, ctx, row, step);
        for (uint32_t column : columns) {
            const uint32_t text = word(rdram, column + 4 * row);
            if (text != 0)
                call_with(rdram, ctx, func_8027A808, text, colour);
        }
    }
}

// The tick goes on; the sweep climbs a row every third tick, and the page
// state follows it.
void advance(uint8_t* rdram, dideve_context* ctx) {
    uint32_t& tick = frame_word(rdram, ctx, frame_tick);
    uint32_t& sweep = frame_word(rdram, ctx, frame_sweep);
    tick += 1;
    if (sweep > 0) {
        if (tick % ticks_a_row == 0)
            sweep -= 1;
        if (sweep == 0) {
            tick = 0;
            word(rdram, page_state) = sweep_ended;
        }
    } else if (tick > settle_ticks) {
        word(rdram, page_state) = sweep_settled;
    }
}

} // namespace

// a0 the address of its argument words: the colour flag (1: no colours)
// and the match flag (1: no player's rows marked).
extern "C" void ovl_b_func_802F1358(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F1358, 0x802F1358) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_colour_flag) = word(rdram, arguments);
            frame_word(rdram, ctx, frame_match_flag) = word(rdram, arguments + 4);
        }
        mark_rows(rdram, ctx);
        frame_word(rdram, ctx, frame_sweep) = rows - 1;
        frame_word(rdram, ctx, frame_tick) = 0;
        for (;;) {
            if (frame_word(rdram, ctx, frame_colour_flag) == 0)
                colour_rows(rdram, ctx);
            advance(rdram, ctx);
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
        }
    }
}
