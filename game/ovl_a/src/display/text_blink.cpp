// The text blinkers: up to four texts flash white, then show their own
// colour again, until the process that started them ends them. The first
// blinker's pause scales with the tick rate; the second's is fixed.
#include "../ovl_a_code.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/play_select_names.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t texts = 4;
constexpr uint32_t text_colour = 0xA4;
constexpr uint32_t flash_colour = 0xFFFFFFFF;

constexpr uint32_t frame_size = 0x40;
constexpr uint32_t frame_texts = 0x20;   // four text objects (0: none)
constexpr uint32_t frame_colours = 0x30; // their own colours

constexpr uint32_t normal_ticks_per_minute = 14;
constexpr uint32_t ticks_per_minute_unit = 60;
constexpr uint32_t quick_white_ticks = 7;
constexpr uint32_t even_ticks = 12;

// A word of 0 is no text. The starter always gives the first; were it
// missing, the blinker would otherwise write a colour into low memory.
void keep_colours(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t block = low(ctx->r4);
    for (uint32_t k = 0; k < texts; ++k) {
        frame_word(rdram, ctx, frame_texts + 4 * k) = word(rdram, block + 4 * k);
        frame_word(rdram, ctx, frame_colours + 4 * k) =
            frame_word(rdram, ctx, frame_texts + 4 * k) != 0
                ? word(rdram, frame_word(rdram, ctx, frame_texts + 4 * k) + text_colour)
                : 0;
    }
}

void colour_texts(uint8_t* rdram, dideve_context* ctx, bool white) {
    for (uint32_t k = 0; k < texts; ++k) {
        const uint32_t object = frame_word(rdram, ctx, frame_texts + 4 * k);
        if (object == 0)
            continue;
        const uint32_t colour = white ? flash_colour : frame_word(rdram, ctx, frame_colours + 4 * k);
        word(rdram, object + text_colour) = colour;
        call_with(rdram, ctx, func_8027A808, object, colour);
    }
}

uint32_t normal_ticks(uint8_t* rdram) {
    return normal_ticks_per_minute * word(rdram, tick_rate) / ticks_per_minute_unit;
}

} // namespace

// a0: four text objects, the first present, the others 0 or a text.
extern "C" void ovl_a_func_8030771C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030771C, 0x8030771C) {
        open_frame(ctx, frame_size);
        keep_colours(rdram, ctx);
        for (;;) {
            set_arguments(ctx, normal_ticks(rdram));
            QUARN_CALL(normal, process_sleep);
            colour_texts(rdram, ctx, true);
            set_arguments(ctx, quick_white_ticks);
            QUARN_CALL(white, process_sleep);
            colour_texts(rdram, ctx, false);
        }
    }
}

extern "C" void ovl_a_func_803078B4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803078B4, 0x803078B4) {
        open_frame(ctx, frame_size);
        keep_colours(rdram, ctx);
        for (;;) {
            set_arguments(ctx, even_ticks);
            QUARN_CALL(normal, process_sleep);
            colour_texts(rdram, ctx, true);
            set_arguments(ctx, even_ticks);
            QUARN_CALL(white, process_sleep);
            colour_texts(rdram, ctx, false);
        }
    }
}
