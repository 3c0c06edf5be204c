// Waits for buttons that screens make between their steps: each sleeps a
// tick at a time through the process manager, so it must run in a process.
#include "button_waits.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t any_button = 0xF0F0F0F0;
constexpr uint32_t press_cue = 0xC;
constexpr uint32_t press_volume = 0x87;
constexpr uint32_t centre_pan = 0x7F;
constexpr uint32_t press_priority = 1;
constexpr uint32_t skip_cue = 0x94;
constexpr uint32_t skip_volume = 0xB4;
constexpr uint32_t skip_priority = 2;
constexpr uint32_t skip_ticks = 8;

// Frame of the waits: the cue's stack word at sp+0x10, then the arguments,
// the tick count and what the wait found.
constexpr uint32_t wait_frame_size = 0x40;
constexpr uint32_t wait_first = 0x14;
constexpr uint32_t wait_last = 0x18;
constexpr uint32_t wait_which = 0x1C;
constexpr uint32_t wait_count = 0x20;
constexpr uint32_t wait_found = 0x24;
constexpr uint32_t wait_port = 0x28;
constexpr uint32_t wait_hold_counters = 0x2C; // four words

bool reached(uint32_t count, uint32_t limit) { return as_signed(count) >= as_signed(limit); }

void store_wait_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = low(ctx->r4);
    const uint32_t last = low(ctx->r5);
    const uint32_t which = low(ctx->r6);
    open_frame(ctx, wait_frame_size);
    frame_word(rdram, ctx, wait_first) = first;
    frame_word(rdram, ctx, wait_last) = last;
    frame_word(rdram, ctx, wait_which) = which;
    frame_word(rdram, ctx, wait_count) = 0;
    frame_word(rdram, ctx, wait_found) = 0;
}

// The ports of a team side: port 0 against port 1, or ports 0 and 1
// against 2 and 3 when four play.
uint32_t side_ports(uint8_t* rdram, uint32_t side) {
    const bool four = word(rdram, four_player_mode) != 0;
    if (side == 0)
        return four ? 0b0011 : 0b0001;
    if (side == 1)
        return four ? 0b1100 : 0b0010;
    return 0;
}

uint32_t single_port(uint32_t port) { return port < 4 ? 1u << port : 0; }

// One tick of the waits for a side or a port: a press counts once the
// earliest tick has passed.
void test_ports(uint8_t* rdram, dideve_context* ctx, uint32_t ports) {
    frame_word(rdram, ctx, wait_count) += 1;
    if (reached(frame_word(rdram, ctx, wait_count), frame_word(rdram, ctx, wait_first)) &&
        accepted_button_held(rdram, ctx, ports))
        frame_word(rdram, ctx, wait_found) = 1;
}

bool keep_waiting(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, wait_found) == 0 &&
           !reached(frame_word(rdram, ctx, wait_count), frame_word(rdram, ctx, wait_last));
}

// The skippable wait's count for one port: the three buttons held without
// the fourth, tick after tick; true on the tick the count reaches eight.
bool count_skip_hold(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    uint32_t& counter = frame_word(rdram, ctx, wait_hold_counters + 4 * port);
    if ((held_byte(rdram, ctx, port) & button_nibble) != accepted_buttons) {
        counter = 0;
        return false;
    }
    counter += 1;
    return counter == skip_ticks;
}

} // namespace

// a0 ticks to wait first, a1 the longest wait for a button; v0 the held word
// at the press, 0 when none came.
extern "C" void func_8024CE30(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024CE30, 0x8024CE30) {
        store_wait_arguments(rdram, ctx);
        while (!reached(frame_word(rdram, ctx, wait_count), frame_word(rdram, ctx, wait_first))) {
            set_arguments(ctx, 1);
            QUARN_CALL(first_ticks, process_sleep);
            frame_word(rdram, ctx, wait_count) += 1;
        }
        frame_word(rdram, ctx, wait_count) = 0;
        while (!reached(frame_word(rdram, ctx, wait_count), frame_word(rdram, ctx, wait_last))) {
            func_80276ED8(rdram, ctx);
            if ((low(ctx->r2) & any_button) != 0) {
                frame_word(rdram, ctx, wait_found) = low(ctx->r2);
                break;
            }
            set_arguments(ctx, 1);
            QUARN_CALL(button_ticks, process_sleep);
            frame_word(rdram, ctx, wait_count) += 1;
        }
        if (frame_word(rdram, ctx, wait_found) != 0 && word(rdram, help_panel_count) == 0) {
            set_arguments(ctx, menu_bank_name, press_cue, press_volume, centre_pan);
            outgoing_argument(rdram, ctx, fifth_argument) = press_priority;
            QUARN_CALL(press_sound, func_8027BF6C);
        }
        set_result(ctx, frame_word(rdram, ctx, wait_found));
        close_frame(ctx, wait_frame_size);
    }
}

// a0 earliest tick, a1 last tick, a2 team side 0 or 1.
extern "C" void func_8024CF14(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024CF14, 0x8024CF14) {
        store_wait_arguments(rdram, ctx);
        do {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            test_ports(rdram, ctx, side_ports(rdram, frame_word(rdram, ctx, wait_which)));
        } while (keep_waiting(rdram, ctx));
        close_frame(ctx, wait_frame_size);
    }
}

// a0 earliest tick, a1 last tick, a2 port.
extern "C" void func_8024D078(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D078, 0x8024D078) {
        store_wait_arguments(rdram, ctx);
        do {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            test_ports(rdram, ctx, single_port(frame_word(rdram, ctx, wait_which)));
        } while (keep_waiting(rdram, ctx));
        close_frame(ctx, wait_frame_size);
    }
}

// a0 earliest tick, a1 last tick. Holding the three buttons (and not the
// fourth) for eight ticks on one port skips the rest of the wait; the match
// overlay's abort word ends it at once.
extern "C" void func_8024D128(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D128, 0x8024D128) {
        store_wait_arguments(rdram, ctx);
        clear_bytes(rdram, low(ctx->r29) + wait_hold_counters, 16);
        do {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            frame_word(rdram, ctx, wait_count) += 1;
            if (word(rdram, match_abort) != 0)
                break;
            if (!reached(frame_word(rdram, ctx, wait_count), frame_word(rdram, ctx, wait_first)))
                continue;
            for (frame_word(rdram, ctx, wait_port) = 0; frame_word(rdram, ctx, wait_port) < 4;
                 frame_word(rdram, ctx, wait_port) += 1) {
                if (!port_takes_part(rdram, frame_word(rdram, ctx, wait_port)) ||
                    !count_skip_hold(rdram, ctx, frame_word(rdram, ctx, wait_port)))
                    continue;
                set_arguments(ctx, effects_bank, skip_cue, skip_volume, centre_pan);
                outgoing_argument(rdram, ctx, fifth_argument) = skip_priority;
                QUARN_CALL(skip_sound, func_8027BF6C);
                frame_word(rdram, ctx, wait_found) = 1;
            }
        } while (keep_waiting(rdram, ctx));
        close_frame(ctx, wait_frame_size);
    }
}

// a0 port; v0 the first button code 1 or 2 that it presses.
extern "C" void func_8024D25C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D25C, 0x8024D25C) {
        store_wait_arguments(rdram, ctx);
        frame_word(rdram, ctx, wait_port) = frame_word(rdram, ctx, wait_first);
        do {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            set_arguments(ctx, frame_word(rdram, ctx, wait_port));
            func_8024D548(rdram, ctx);
            frame_word(rdram, ctx, wait_found) = low(ctx->r2);
        } while (frame_word(rdram, ctx, wait_found) != 1 && frame_word(rdram, ctx, wait_found) != 2);
        set_result(ctx, frame_word(rdram, ctx, wait_found));
        close_frame(ctx, wait_frame_size);
    }
}
