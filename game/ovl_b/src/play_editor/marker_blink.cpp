// The process that makes the edited figure's marker or point blink: its
// picture object switches to the blink picture and back, for ever, until
// the panel's next redraw stops it.
#include "blink_ticks.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// The process's first words: the object, the normal and the blink picture.
constexpr uint32_t argument_object = 0;
constexpr uint32_t argument_pictures = 4;

// Frame: the calls' argument slots, the process's words and the phase.
constexpr uint32_t frame_size = outgoing_area + 8;
constexpr uint32_t frame_arguments = outgoing_area;
constexpr uint32_t frame_phase = outgoing_area + 4;

} // namespace

// a0 = the process's four words.
extern "C" void ovl_b_func_80308590(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80308590, 0x80308590) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_arguments) = arguments;
        }
        for (;;) {
            for (frame_word(rdram, ctx, frame_phase) = 0; frame_word(rdram, ctx, frame_phase) < 2;
                 ++frame_word(rdram, ctx, frame_phase)) {
                set_arguments(ctx, blink_wait(rdram, frame_word(rdram, ctx, frame_arguments),
                                              frame_word(rdram, ctx, frame_phase)));
                QUARN_CALL(wait, process_sleep);
                {
                    const uint32_t arguments = frame_word(rdram, ctx, frame_arguments);
                    // After the first wait the blink picture, after the second the normal one.
                    const uint32_t picture = argument_pictures + 4 * (frame_word(rdram, ctx, frame_phase) == 0 ? 1 : 0);
                    set_arguments(ctx, word(rdram, arguments + argument_object), word(rdram, arguments + picture),
                                  editor_sprite_flags);
                }
                QUARN_CALL(picture, func_8024D6B0);
            }
        }
    }
}
