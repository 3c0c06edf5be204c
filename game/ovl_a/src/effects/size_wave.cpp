// A process that makes the side without the ball swell and shrink: every
// second tick each of its seven players takes his body's base scale times
// the next factor of the wave, twenty-six in all.
#include "../control/control_rules.hpp"
#include "../players/body.hpp"

#include <ovl_a/effect_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the step of the wave.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_step_index = 0x20;

constexpr uint32_t wave_steps = 26;
constexpr uint32_t ticks_a_step = 2;

void scale_defence(uint8_t* rdram, uint32_t step) {
    const float factor = read_float(rdram, scale_wave + 4 * step);
    const uint32_t first = first_of_team(word(rdram, offense_team) == 0 ? 1 : 0);
    for (uint32_t index = first; index < first + players_per_team; ++index) {
        const uint32_t record = player_at(index);
        real(rdram, record, model_scale) = read_float(rdram, field(rdram, record, player::body_entry)) * factor;
    }
}

} // namespace

extern "C" void ovl_a_func_802F85CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F85CC, 0x802F85CC) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_step_index) = 0;
        while (frame_word(rdram, ctx, frame_step_index) < wave_steps) {
            scale_defence(rdram, frame_word(rdram, ctx, frame_step_index));
            set_arguments(ctx, ticks_a_step);
            QUARN_CALL(step, process_sleep);
            frame_word(rdram, ctx, frame_step_index) += 1;
        }
        close_frame(ctx, frame_size);
    }
}
