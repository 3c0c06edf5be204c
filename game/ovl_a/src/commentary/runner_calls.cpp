// A player securing the ball and his run: an effect at once, the kind of
// ball deciding what follows; a run beyond the line of scrimmage gets a
// commentary process that speaks a moment later and then keeps quiet long
// enough for the tackle calls to wait for it.
#include "commentary.hpp"

#include <ovl_a/commentary_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::commentary;

namespace {

constexpr uint32_t secured_effect = 127;
constexpr Voice secured_voice{effects_bank, full_volume, effect_first};
constexpr Voice team_name_voice{0, full_volume, announcer_aside};

constexpr uint32_t first_pause = 18;
constexpr uint32_t quiet_after = 90;
constexpr uint32_t lost_ball_effect = 13;
constexpr uint32_t lost_ball_chance = 29;
constexpr uint32_t name_chance = 45;
constexpr int32_t long_gain = 25;
constexpr Voice lost_ball_voice{second_bank, 225, 10};
constexpr Voice name_voice{0, 225, announcer_aside};

// What the runner's commentary said: nothing, a call to be followed by the
// quiet spell, or his name, after which it ends at once.
enum class Said : uint32_t { nothing, call, name };

constexpr uint32_t frame_said = frame_kept + 4;

Voice in_offense_bank(uint8_t* rdram, Voice voice) {
    voice.bank = offense_speech_bank(rdram);
    return voice;
}

uint32_t ball_kind(uint8_t* rdram) { return word(rdram, ball + ball_field::kind); }

bool behind_the_line(uint8_t* rdram, uint32_t record) {
    return signed_word(rdram, scrimmage_yard) > yard_line(rdram, read_float(rdram, record + player::pos_x));
}

Said set_runner_call(uint8_t* rdram, dideve_context* ctx, uint32_t runner) {
    if (ball_kind(rdram) == ball_deflected) {
        set_drawn_call(rdram, ctx, {0x80333FDC, 6}, chatter_voice);
        return Said::call;
    }
    if (draw(rdram, ctx, percent) < name_chance) {
        const uint32_t call = player_call(rdram, signed_word(rdram, ball_carrier));
        if (call == 0)
            return Said::nothing;
        set_call(rdram, ctx, in_offense_bank(rdram, name_voice), call);
        return Said::name;
    }
    const int32_t gain =
        yard_line(rdram, read_float(rdram, player_at(runner) + player::pos_x)) - signed_word(rdram, scrimmage_yard);
    set_drawn_call(rdram, ctx, gain < long_gain ? CallTable{0x80333F84, 7} : CallTable{0x80333FA0, 12}, chatter_voice);
    return Said::call;
}

} // namespace

// a0: the record of the player who has just secured the ball.
extern "C" void ovl_a_func_80304CCC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304CCC, 0x80304CCC) {
        open_frame(ctx, frame_size);
        kept(rdram, ctx) = low(ctx->r4);
        set_call(rdram, ctx, secured_voice, secured_effect);
        QUARN_CALL(effect, func_8027BF6C);
        if (ball_kind(rdram) == ball_pop_up) {
            set_call(rdram, ctx, in_offense_bank(rdram, team_name_voice), 0);
            QUARN_CALL(team_name, func_8027BF6C);
        } else if (ball_kind(rdram) >= ball_punt && ball_kind(rdram) <= ball_place_kick) {
            QUARN_CALL(reaction, ovl_a_func_80306118);
        } else if ((ball_kind(rdram) == ball_pass || ball_kind(rdram) == ball_deflected) &&
                   !behind_the_line(rdram, kept(rdram, ctx))) {
            set_commentary_process(rdram, ctx, runner_name, runner_commentary_id, 0x80304E20,
                                   word(rdram, kept(rdram, ctx) + player::index),
                                   word(rdram, kept(rdram, ctx) + player::team));
            QUARN_CALL(runner, func_802740D4);
        }
        close_frame(ctx, frame_size);
    }
}

// Argument word 0: the runner's index.
extern "C" void ovl_a_func_80304E20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304E20, 0x80304E20) {
        open_frame(ctx, frame_size);
        kept(rdram, ctx) = word(rdram, low(ctx->r4));
        set_arguments(ctx, first_pause);
        QUARN_CALL(pause, process_sleep);
        if (word(rdram, player_at(kept(rdram, ctx)) + player::index) != word(rdram, ball_carrier)) {
            if (draw(rdram, ctx, percent) <= lost_ball_chance) {
                set_call(rdram, ctx, lost_ball_voice, lost_ball_effect);
                QUARN_CALL(lost_ball, func_8027BF6C);
            }
        } else {
            QUARN_CALL(reaction, ovl_a_func_80306118);
            set_arguments(ctx, kept(rdram, ctx));
            QUARN_CALL(streak, ovl_a_func_803041C4);
            if (low(ctx->r2) == 0) {
                frame_word(rdram, ctx, frame_said) =
                    static_cast<uint32_t>(set_runner_call(rdram, ctx, kept(rdram, ctx)));
                if (frame_word(rdram, ctx, frame_said) != static_cast<uint32_t>(Said::nothing)) {
                    QUARN_CALL(call, func_8027BF6C);
                }
                if (frame_word(rdram, ctx, frame_said) != static_cast<uint32_t>(Said::name)) {
                    set_arguments(ctx, quiet_after);
                    QUARN_CALL(quiet, process_sleep);
                }
            }
        }
        close_frame(ctx, frame_size);
    }
}
