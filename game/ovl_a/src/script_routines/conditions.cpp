// Action-script routines that set one field of the player, let go of an
// engaged opponent, or answer a question about the play for the script's
// condition bit.
#include "script_routines.hpp"

using namespace ovl_a;

namespace {

constexpr float sunk_y = -3.0f;
constexpr uint32_t anim_special = 0x2;
constexpr uint32_t draw_scripted_value = 0x100;
constexpr uint32_t anim_engaged_bits = 0xFF3FFFFF;

constexpr int32_t scramble_count_limit = 2;
constexpr float low_stance = 2.25f;
constexpr float ball_high = 2.0f;
constexpr uint32_t percent = 100;
constexpr uint32_t pass_on_chance = 64;

void stop(uint8_t* rdram, uint32_t record) {
    for (uint32_t axis : {player::vel_x, player::vel_y, player::vel_z})
        real(rdram, record, axis) = 0.0f;
}

// The 35 % draw of the chance test.
bool passes_on(uint8_t* rdram, dideve_context* ctx) { return draw(rdram, ctx, percent) > pass_on_chance; }

} // namespace

extern "C" {

void ovl_a_func_802F8CA8(uint8_t* rdram, dideve_context* ctx) {
    real(rdram, script_player(ctx), player::pos_y) = sunk_y;
}

void ovl_a_func_802F9108(uint8_t* rdram, dideve_context* ctx) { real(rdram, script_player(ctx), player::pos_y) = 0.0f; }

void ovl_a_func_802F8CBC(uint8_t* rdram, dideve_context* ctx) {
    field(rdram, script_player(ctx), player::anim_flags) |= anim_special;
}

// a1 value: kept for the script, and marked as set.
void ovl_a_func_802FA22C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    field(rdram, record, player::script_value) = low(ctx->r5);
    field(rdram, record, player::draw_flags) |= draw_scripted_value;
}

// a1 keep: both players of an engagement let go; unless kept, both stop.
void ovl_a_func_802F9578(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const uint32_t other = field(rdram, record, player::linked);
    if (other == 0)
        return;
    field(rdram, record, player::linked) = 0;
    field(rdram, other, player::linked) = 0;
    field(rdram, other, player::linked_tick) = word(rdram, frame_counter);
    field(rdram, record, player::anim_flags) &= anim_engaged_bits;
    field(rdram, other, player::anim_flags) &= anim_engaged_bits;
    if (low(ctx->r5) != 0)
        return;
    stop(rdram, record);
    stop(rdram, other);
}

// The ball is live.
void ovl_a_func_802F9384(uint8_t* rdram, dideve_context* ctx) { answer(ctx, word(rdram, play_state) == phase_live); }

// The player's team has started the scramble more than twice.
void ovl_a_func_802F90E8(uint8_t* rdram, dideve_context* ctx) {
    answer(ctx, as_signed(team_word(rdram, team_count_a, team_of(rdram, script_player(ctx)))) > scramble_count_limit);
}

// The chosen target stands low. Scripts ask only after choosing one; with
// none there is nobody low to answer for.
void ovl_a_func_802F9110(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t j = field(rdram, script_player(ctx), player::target_index);
    if (j == no_player)
        return answer(ctx, false);
    const uint32_t target = player_at(j);
    answer(ctx, real(rdram, target, player::pos_y) + real(rdram, target, player::draw_lift) < low_stance);
}

// A kicked ball still rising, held by nobody.
void ovl_a_func_802F9398(uint8_t* rdram, dideve_context* ctx) {
    answer(ctx, read_float(rdram, ball + ball_field::pos_y) > ball_high && !ball_held(rdram) &&
                    read_float(rdram, ball + ball_field::vel_y) > 0.0f && word(rdram, ball_mode) == ball_kickoff);
}

// The player moves backward against his facing; the game notes it in its
// debug print.
void ovl_a_func_802F9454(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const uint32_t turned = full_turn - field(rdram, record, player::facing);
    call_with(rdram, ctx, func_8024D348, turned);
    const float cosine = ctx->f0.fl;
    call_with(rdram, ctx, func_8024D2C0, turned);
    const float sine = ctx->f0.fl;
    const float along = cosine * real(rdram, record, player::vel_z) - sine * real(rdram, record, player::vel_x);
    if (!(along < 0.0f))
        return answer(ctx, false);
    call_with(rdram, ctx, func_800011F8, 0, backward_format);
    answer(ctx, true);
}

// The chance test: yes for the side with the ball; for the defence a 35 %
// draw when it has no target or targets the ball holder, else yes.
void ovl_a_func_802F8CCC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    if (on_offence(rdram, record))
        return answer(ctx, true);
    const uint32_t target = field(rdram, record, player::target_index);
    if (target == no_player || target == word(rdram, ball_carrier))
        return answer(ctx, passes_on(rdram, ctx));
    answer(ctx, true);
}
}
