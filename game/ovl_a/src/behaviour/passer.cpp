// The computer passer: he drops back for the first frames after the snap,
// then each frame throws to an open receiver or scrambles through the
// steering search, sidestepping divers and free chasers, and under pressure
// throws to whoever he can.
#include "behaviour.hpp"

using namespace ovl_a;

namespace {

// Lies outside the -1, 0 and 1 that ovl_a_func_80318444 returns, so a chosen side cannot be taken
// for an unset one.
constexpr int32_t side_not_chosen = -2;
constexpr uint32_t flag_open_read = 0x20000;
constexpr uint32_t flag_throw_sent = 0x4000000;
constexpr uint32_t flag_no_hurry = 0x80000;
constexpr uint32_t draw_holding = 0x80000;
constexpr uint32_t play_stopped = 0x400;
constexpr int32_t drop_back_frames = 15;
constexpr uint32_t drop_turn = 128;
constexpr uint32_t settled_at_once = 60;
constexpr uint32_t scramble_buttons = 0x80;
constexpr float scramble_step = 1.6f;
constexpr float scramble_sector_step = std::bit_cast<float>(0x3FB9999Au); // 1.45
constexpr float pressure_range = std::bit_cast<float>(0x41F99999u);       // 31.199999
constexpr float throw_away_range = 25.0f;
constexpr uint32_t final_down = 4;
constexpr uint32_t quick_throw = 0x1;

int32_t plan_word(uint8_t* rdram, uint32_t field) { return signed_word(rdram, defense_plan + field); }

// Asks for the throw to a receiver-list position: at once when a back is
// near or the plan says so.
void throw_to(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t position) {
    word(rdram, record + player::cpu_pass_target) = word(rdram, receiver_list + 4 * position);
    call_with(rdram, ctx, ovl_a_func_803168CC, record, 0);
    // f0 still holds the distance from the call above, so no other call may come between. In
    // mode_offence_only it is 39.000004, beyond 25, which leaves the choice to the plan's
    // quick_throw bit.
    if (ctx->f0.fl <= throw_away_range || (word(rdram, defense_plan + plan::flags) & quick_throw) != 0) {
        ai_word(rdram, ai::wanted_buttons) = tackle_buttons;
        // This throw spans two frames: these buttons now, then the entry function finds the flag,
        // clears it and sends dive_buttons with the stick centred.
        set_ai_flag(rdram, flag_throw_sent);
        write_float(rdram, record + player::b7c, 0.0f);
        return;
    }
    ai_word(rdram, ai::wanted_buttons) = dive_buttons;
}

// Returns a position in receiver_list, not a player index, or no_one. A least of -1 keeps its bit
// pattern through the cast.
uint32_t pick(uint8_t* rdram, dideve_context* ctx, uint32_t record, int32_t most_cover, int32_t least) {
    return call_with(rdram, ctx, ovl_a_func_80317E70, record, static_cast<uint32_t>(most_cover),
                     static_cast<uint32_t>(least));
}

// With 1024 units to a turn, sides -1, 0 and 1 give headings 640, 768 and 896 for team 0, and 128,
// 256 and 384 for the other. A side of -1 works because the unsigned product wraps and the sum
// wraps back.
void drop_back(uint8_t* rdram, uint32_t record) {
    const uint32_t base = word(rdram, record + player::team) == 0 ? 768 : 256;
    const uint32_t heading = static_cast<uint32_t>(plan_word(rdram, plan::pursuit_word)) * drop_turn + base;
    ai_word(rdram, ai::wanted_stick) = stick_code_toward(rdram, heading);
    // A count of 60 is past every ramp in scramble: it yields the shortest stay, 20, and a full
    // multiplier.
    ai_word(rdram, ai::stick_ticks) = settled_at_once;
    ai_word(rdram, ai::wanted_buttons) = run_button;
}

// Sidesteps a diver (with a scramble move) or a free chaser; true when the
// frame is done.
bool evade(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if ((word(rdram, record + player::anim_flags) & anim_action) != 0)
        return false;
    const uint32_t diver = call_with(rdram, ctx, ovl_a_func_80318100, record);
    uint32_t chaser = no_one;
    if (diver == no_one)
        chaser = call_with(rdram, ctx, ovl_a_func_80318200, record);
    if (diver == no_one && chaser == no_one)
        return false;
    // With a diver, chaser is still no_one, so the call hands back the stick in force; a new
    // direction comes only from a free chaser.
    ai_word(rdram, ai::wanted_stick) = call_with(rdram, ctx, ovl_a_func_80318780, record, chaser);
    draw(rdram, ctx, 1);
    if (diver != no_one) {
        ai_word(rdram, ai::wanted_buttons) = scramble_buttons;
        word(rdram, record + player::pending_script) = scramble_script;
        return true;
    }
    if (!ai_flag(rdram, flag_no_hurry)) {
        ai_word(rdram, ai::wanted_buttons) = tackle_buttons;
        write_float(rdram, record + player::b7c, 0.0f);
    }
    // A free chaser does not end the frame: scramble goes on to its search and throw choice, and
    // sets wanted_buttons again.
    return false;
}

bool pressed(uint8_t* rdram, uint32_t record) {
    // Guards the lookup below, since the order list has no valid first entry without chasers.
    if (word(rdram, chaser_count) == 0)
        return false;
    const uint32_t first = word(rdram, chaser_list + 4 * word(rdram, chaser_order));
    return distance_between(rdram, index_of(rdram, record), first) < pressure_range;
}

void scramble(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const int32_t held = as_signed(ai_word(rdram, ai::stick_ticks));
    // Stay falls from 60 at held 0 to 40 at 10 and 20 from 20 on, while the multiplier climbs from
    // 0.8 through 0.9 to 1.0.
    const float stay = 60 - 2 * held >= 20 ? static_cast<float>(60 - 2 * held) : 20.0f;
    const float multiplier = held <= 20 ? 1.0f - 0.01f * static_cast<float>(20 - held) : 1.0f;
    if (evade(rdram, ctx, record))
        return;
    if (ai_flag(rdram, flag_open_read)) {
        search_direction(rdram, ctx, record,
                         {scramble_step, scramble_sector_step, 1.0f, stay, stay * 0.5f, run_scorer});
        ai_word(rdram, ai::wanted_buttons) = run_button;
        return;
    }
    search_direction(rdram, ctx, record,
                     {scramble_step, scramble_sector_step, multiplier, stay, stay * 0.5f, pocket_scorer});
    ai_word(rdram, ai::wanted_buttons) = run_button;
    uint32_t chosen = no_one;
    if (pressed(rdram, record)) {
        const bool desperate =
            word(rdram, down) == final_down || yard_line(rdram, read_float(rdram, record + player::pos_x)) <= 0;
        chosen = pick(rdram, ctx, record, 0, -1);
        if (chosen == no_one && desperate)
            chosen = pick(rdram, ctx, record, 1, 0);
        if (chosen == no_one && desperate)
            chosen = pick(rdram, ctx, record, 10, 0);
        if (chosen == no_one) {
            // Giving up on the pocket takes effect next frame, when the entry function tries its
            // open read and scramble switches to run_scorer.
            set_ai_flag(rdram, flag_open_read);
            return;
        }
    } else {
        chosen = pick(rdram, ctx, record, 0, plan_word(rdram, plan::yards_per_down));
        if (chosen == no_one)
            return;
    }
    throw_to(rdram, ctx, record, chosen);
}

} // namespace

// a0 the passer's record.
extern "C" void ovl_a_func_80310094(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    if (plan_word(rdram, plan::pursuit_word) == side_not_chosen)
        word(rdram, defense_plan + plan::pursuit_word) = call_with(rdram, ctx, ovl_a_func_80318444, record);
    // Tested before the play-state checks so that the second half of a throw goes out even if the
    // play has just stopped.
    if (ai_flag(rdram, flag_throw_sent)) {
        clear_ai_flag(rdram, flag_throw_sent);
        want(rdram, stick_centre, dive_buttons);
        return;
    }
    if ((word(rdram, record + player::draw_flags) & draw_holding) != 0)
        return;
    if (word(rdram, play_state) == phase_over || (word(rdram, play_flags) & play_stopped) != 0 ||
        word(rdram, play_kind) == kind_kickoff) {
        stand_still(rdram);
        return;
    }
    // The difference is taken unsigned and then read as signed, so it survives a counter wrap;
    // differences 0 to 14 drop back.
    if (as_signed(word(rdram, frame_counter) - word(rdram, player_event_frame)) < drop_back_frames) {
        drop_back(rdram, record);
        return;
    }
    const int32_t room = as_signed(call_with(rdram, ctx, ovl_a_func_80318AF0, index_of(rdram, record)));
    if (room >= plan_word(rdram, plan::yards_per_down))
        set_ai_flag(rdram, flag_open_read);
    if (ai_flag(rdram, flag_open_read)) {
        // The bar rises with the room found: room 12 asks for at least 13. If nobody qualifies,
        // control falls through to scramble, which then runs without looking for a throw.
        const uint32_t chosen = pick(rdram, ctx, record, 0, room + 1);
        if (chosen != no_one) {
            throw_to(rdram, ctx, record, chosen);
            return;
        }
    }
    scramble(rdram, ctx, record);
}
