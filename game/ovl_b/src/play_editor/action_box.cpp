// The box around a path point that carries an action: four lines on the
// panel's canvas between the corners of the action's shape, and the process
// that makes the edited point's box blink between two colours.
#include "blink_ticks.hpp"
#include "grid_screen.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// Each corner's line end lies one unit outside the shape's corner cell.
constexpr float corner_offsets[action_box::corners][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}};

constexpr uint32_t blink_colours[] = {0x000BC8DB, 0x00FFA000};

// The process's first word: the box record.
constexpr uint32_t argument_box = 0;

// Frame: the calls' argument slots, the process's words, the phase and the
// box's draw hook (0 before the first).
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_arguments = outgoing_area;
constexpr uint32_t frame_phase = outgoing_area + 4;
constexpr uint32_t frame_hook = outgoing_area + 8;

ScreenPoint corner(uint8_t* rdram, uint32_t box, uint32_t index) {
    const uint32_t shape = word(rdram, box + action_box::shape);
    return {grid_point_x(as_signed(word(rdram, shape + 8 * index)), corner_offsets[index][0]),
            grid_point_y(as_signed(word(rdram, shape + 8 * index + 4)), corner_offsets[index][1])};
}

} // namespace

// a0 = the box record: its four edges, corner 0 to 1, 1 to 2, 2 to 3 and 3
// to 0, in its colour. A box without a shape has nothing to draw.
extern "C" void ovl_b_func_8030D5BC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t box = low(ctx->r4);
    if (word(rdram, box + action_box::shape) == 0)
        return;
    for (uint32_t edge = 0; edge < action_box::corners; ++edge)
        draw_grid_line(rdram, ctx, corner(rdram, box, edge), corner(rdram, box, (edge + 1) % action_box::corners),
                       word(rdram, box + action_box::colour));
}

// a0 = the process's four words. For ever: wait, take the first colour and
// draw the box anew, wait, take the second and draw it anew.
extern "C" void ovl_b_func_8030CEC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030CEC0, 0x8030CEC0) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_arguments) = arguments;
            frame_word(rdram, ctx, frame_hook) = 0;
        }
        for (;;) {
            for (frame_word(rdram, ctx, frame_phase) = 0; frame_word(rdram, ctx, frame_phase) < 2;
                 ++frame_word(rdram, ctx, frame_phase)) {
                set_arguments(ctx, blink_wait(rdram, frame_word(rdram, ctx, frame_arguments),
                                              frame_word(rdram, ctx, frame_phase)));
                QUARN_CALL(wait, process_sleep);
                {
                    const uint32_t box = word(rdram, frame_word(rdram, ctx, frame_arguments) + argument_box);
                    word(rdram, box + action_box::colour) = blink_colours[frame_word(rdram, ctx, frame_phase)];
                    if (frame_word(rdram, ctx, frame_hook) != 0)
                        call_with(rdram, ctx, func_8027AF60, frame_word(rdram, ctx, frame_hook));
                    set_panel_hook_arguments(rdram, ctx, action_box_hook_name, box, 0x8030D5BC);
                }
                QUARN_CALL(hook, func_8027ACF0);
                frame_word(rdram, ctx, frame_hook) = low(ctx->r2);
            }
        }
    }
}
