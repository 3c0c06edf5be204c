// The ball carrier goes down, called from his action script (a0 his
// record): the play ends where his forward progress stopped, a change of
// possession is booked, and one tackle in four gets the crowd a second
// later.
#include "turnovers.hpp"

#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

#include <cmath>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of a process start and a cue, and the
// carrier's record.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t crowd_chance = 25;
constexpr uint32_t percent = 100;

constexpr float end_line_x = 468.0f;
// The spot just short of the goal line of the side with the ball; the
// game's yard factor reads 382.2 a hair below yard 99.
constexpr float last_yard_x = 382.2f;
constexpr int32_t last_yard = 99;
constexpr uint32_t held_ticks = 60;
constexpr uint32_t draw_script_value = 0x100;

constexpr uint32_t turnover_cue = 0x8F;
constexpr uint32_t side_line_cue = 0x8B;
constexpr uint32_t side_line_cues = 2;
constexpr uint32_t full_volume = 0xFF;
constexpr uint32_t crowd_volume = 0xE1;
constexpr uint32_t centre_pan = 0x7F;
constexpr uint32_t turnover_control = 2;
constexpr uint32_t crowd_control = 4;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

float toward_attack(uint8_t* rdram, float x) { return word(rdram, offense_team) == 0 ? x : -x; }

int32_t yard_of(uint8_t* rdram, uint32_t address) { return yard_line(rdram, read_float(rdram, address)); }

// A dead ball beyond the end lines lies on the end line of its half.
void keep_spot_on_the_field(uint8_t* rdram) {
    if (std::fabs(static_cast<double>(read_float(rdram, ball_spot_x))) > read_double(rdram, dead_ball_x_limit))
        write_float(rdram, ball_spot_x, toward_attack(rdram, -end_line_x));
}

// Forward progress: the ball stays where the carrier got to; a carrier
// short of the goal line keeps a spot short of it; the spot scores or is a
// safety.
void spot_forward_progress(uint8_t* rdram, uint32_t carrier) {
    const int32_t carrier_yard = yard_line(rdram, real(rdram, carrier, player::pos_x));
    if (yard_of(rdram, ball_spot_x) < carrier_yard)
        write_float(rdram, ball_spot_x, real(rdram, carrier, player::pos_x));
    if (yard_of(rdram, ball_spot_x) > last_yard && carrier_yard <= last_yard)
        write_float(rdram, ball_spot_x, toward_attack(rdram, last_yard_x));
    if (yard_of(rdram, ball_spot_x) > last_yard)
        word(rdram, play_result_column) = column_end_zone;
    if (yard_of(rdram, ball_spot_x) < 1)
        word(rdram, play_result_column) = column_behind_own_end;
}

} // namespace

extern "C" void ovl_a_func_802FA240(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FA240, 0x802FA240) {
        if (word(rdram, play_state) != phase_live || !is_holder(rdram, low(ctx->r4)))
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        keep_spot_on_the_field(rdram);
        set_process_arguments(rdram, ctx, crowd_process, 0, crowd_entry, {0, 0, 0, 0});
        QUARN_CALL(crowd, func_802740D4);
        word(rdram, play_state) = phase_over;
        word(rdram, play_result_column) = column_carrier_down;
        if (word(rdram, possession_next) != word(rdram, offense_team)) {
            if (turnover_kind(rdram) == Turnover::taken) {
                team_stat(rdram, team_of(rdram, record_of(rdram, ctx)), stats::team_stat_a) += 1;
                set_cue_arguments(rdram, ctx, effects_bank, turnover_cue, full_volume, centre_pan, turnover_control);
                QUARN_CALL(turnover_cue, func_8027BF6C);
            }
            count_muffed(rdram, team_of(rdram, record_of(rdram, ctx)));
            book_possession(rdram);
            word(rdram, play_flags) |= flag_possession_changed;
        }
        spot_forward_progress(rdram, record_of(rdram, ctx));
        field(rdram, record_of(rdram, ctx), player::script_value) = held_ticks;
        field(rdram, record_of(rdram, ctx), player::draw_flags) |= draw_script_value;
        close_frame(ctx, frame_size);
    }
}

// The crowd after a tackle: no arguments.
extern "C" void ovl_a_func_802FA828(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FA828, 0x802FA828) {
        open_frame(ctx, frame_size);
        if (draw(rdram, ctx, percent) >= crowd_chance) {
            close_frame(ctx, frame_size);
            return;
        }
        set_arguments(ctx, word(rdram, tick_rate));
        QUARN_CALL(second, process_sleep);
        {
            const uint32_t variant = draw(rdram, ctx, side_line_cues);
            set_cue_arguments(rdram, ctx, effects_bank, side_line_cue + variant, crowd_volume, centre_pan,
                              crowd_control);
        }
        QUARN_CALL(crowd_cue, func_8027BF6C);
        close_frame(ctx, frame_size);
    }
}
