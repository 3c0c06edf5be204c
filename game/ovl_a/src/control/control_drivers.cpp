// The per-tick control of a player during a play, reached through the mode
// routines: the offence's players are turned, steered, given their
// reactions and the holder his lateral; the defence's also serve the
// human's switch buttons and his switch or burst request. Every player is
// then offered a ball that nobody holds.
#include "reactions.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_record = 0x20;
// The defence routine uses this slot twice in a tick, first for the address of a reaction script
// and then for a Plan, so a value left from the first use must not be read as the second.
constexpr uint32_t frame_plan = 0x24;

constexpr uint32_t turn_rate_per_tick = 0x40;
constexpr uint32_t turn_rate2_per_tick = 0x30;
constexpr uint32_t anim_special = 0x2;
constexpr uint32_t pose_burst = 0x1000;
constexpr uint32_t event_reaction = 0x10;
constexpr uint32_t event_switch = 0x20;
constexpr uint32_t ctl_alternative = 0x40;
constexpr uint32_t flag_snap_pending = 0x8000;

constexpr uint32_t passer_mode = 5;
constexpr uint32_t loose_ball_mode = 7;
constexpr float standing_speed = 1.1f;

// What a defender's switch or action request leads to. The searches ask
// for a better placed team-mate first; a found one takes the human's
// control.
enum Plan : uint32_t {
    plan_nothing,
    plan_switch,
    plan_stand,
    plan_burst,
    plan_search_or_stand,
    plan_search_or_burst,
    // The search runs whatever the snap flag says; the flag only makes after_search refuse the
    // team-mate it found.
    plan_search_unless_snap_or_burst,
};

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

void turn(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    field(rdram, record, player::turn_rate) = turn_rate_per_tick;
    field(rdram, record, player::turn_rate2) = turn_rate2_per_tick;
    call_with(rdram, ctx, ovl_a_func_802FADE0, record);
}

bool special_move(uint8_t* rdram, uint32_t record) { return has(rdram, record, player::anim_flags, anim_special); }

// True at the yard before the line of scrimmage and everywhere beyond it: with the line at yard
// 30, yards 29 and up pass and 28 does not.
bool at_the_line(uint8_t* rdram, uint32_t record) {
    return yard_line(rdram, real(rdram, record, player::pos_x)) >= signed_word(rdram, scrimmage_yard) - 1;
}

// Asks for the channel-B burst.
void set_burst(uint8_t* rdram, uint32_t record) { field(rdram, record, player::pose_flags) |= pose_burst; }

// Sorts a request into a Plan, but it is more than a question: where the answer is a burst at the
// line it sets the burst bit itself and returns plan_nothing, so the caller has nothing left to
// do.
Plan request_plan(uint8_t* rdram, uint32_t record) {
    // Without the alternative bit the request is a plain switch, which a CPU player cannot ask
    // for.
    if (!has(rdram, record, player::ctl_flags, ctl_alternative))
        return human_controlled(rdram, record) ? plan_switch : plan_nothing;
    const bool slow = planar_speed(rdram, record) <= standing_speed;
    if (ball_held(rdram)) {
        if (field(rdram, holder_record(rdram), player::mode) != passer_mode || !at_the_line(rdram, record))
            return plan_search_or_burst;
        if (slow || special_move(rdram, record))
            return plan_search_or_stand;
        set_burst(rdram, record);
        return plan_nothing;
    }
    // Judged by where the ball will come down, not by where it is now. The line itself still
    // counts as short: with the line at yard 30, a landing at 30 passes and one at 31 does not.
    const bool short_of_line =
        yard_line(rdram, read_float(rdram, ball + ball_field::land_x)) <= signed_word(rdram, scrimmage_yard);
    if (short_of_line && word(rdram, ball_mode) == ball_pass && at_the_line(rdram, record)) {
        if (slow)
            return plan_stand;
        // A special move only withholds the burst; the request is used up all the same.
        if (!special_move(rdram, record))
            set_burst(rdram, record);
        return plan_nothing;
    }
    return plan_search_unless_snap_or_burst;
}

// The plan once the search has answered with `better` (-1 for none).
Plan after_search(uint8_t* rdram, Plan plan, uint32_t better) {
    const bool found = better != no_player;
    switch (plan) {
    case plan_search_or_stand:
        return found ? plan_switch : plan_stand;
    case plan_search_or_burst:
        return found ? plan_switch : plan_burst;
    case plan_search_unless_snap_or_burst:
        return found && (word(rdram, play_flags) & flag_snap_pending) == 0 ? plan_switch : plan_burst;
    default:
        return plan;
    }
}

bool searches(Plan plan) {
    return plan == plan_search_or_stand || plan == plan_search_or_burst || plan == plan_search_unless_snap_or_burst;
}

// A burst when the player runs and has none asked for yet; otherwise he
// stands.
Plan burst_or_stand(uint8_t* rdram, uint32_t record) {
    if (!has(rdram, record, player::pose_flags, pose_burst) && planar_speed(rdram, record) > standing_speed) {
        set_burst(rdram, record);
        return plan_nothing;
    }
    return plan_stand;
}

} // namespace

// The request is settled in stages through the plan slot: request_plan names a plan, the search
// turns a searching plan into a switch, a burst or a stand, and each later step acts on what the
// one before left. In this routine a special move holds back the steering, the reaction and the
// stand script, not the request itself.
extern "C" void ovl_a_func_802F40F4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F40F4, 0x802F40F4) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        turn(rdram, ctx, record_of(rdram, ctx));
        if (!special_move(rdram, record_of(rdram, ctx))) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(steer, ovl_a_func_802F67C0);
            if (has(rdram, record_of(rdram, ctx), player::event_flags, event_reaction) &&
                !has(rdram, record_of(rdram, ctx), player::pose_flags, pose_burst)) {
                frame_word(rdram, ctx, frame_plan) = reaction_script(rdram, ctx, record_of(rdram, ctx), true);
                if (frame_word(rdram, ctx, frame_plan) != 0) {
                    set_arguments(ctx, record_of(rdram, ctx), frame_word(rdram, ctx, frame_plan));
                    QUARN_CALL(reaction, func_8027CB0C);
                }
            }
        }
        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(switch_buttons, ovl_a_func_802FE8D8);

        // Clears the reaction's script address out of the shared slot; with no request this tick,
        // the tests below would otherwise take that address for a plan.
        frame_word(rdram, ctx, frame_plan) = plan_nothing;
        if (has(rdram, record_of(rdram, ctx), player::event_flags, event_switch) &&
            !has(rdram, record_of(rdram, ctx), player::pose_flags, pose_burst))
            frame_word(rdram, ctx, frame_plan) = request_plan(rdram, record_of(rdram, ctx));
        // The same routine is called with 0 to look for a better placed team-mate and with 1,
        // below, to carry out the switch. Its answer in r2 is read at once, before another call
        // can overwrite it.
        if (searches(static_cast<Plan>(frame_word(rdram, ctx, frame_plan)))) {
            set_arguments(ctx, record_of(rdram, ctx), 0);
            QUARN_CALL(search, ovl_a_func_802FB0E0);
            frame_word(rdram, ctx, frame_plan) =
                after_search(rdram, static_cast<Plan>(frame_word(rdram, ctx, frame_plan)), low(ctx->r2));
        }
        if (frame_word(rdram, ctx, frame_plan) == plan_switch) {
            set_arguments(ctx, record_of(rdram, ctx), 1);
            QUARN_CALL(switch_player, ovl_a_func_802FB0E0);
        }
        // Must come before the stand test below: a player at speed 1.1 or slower, or one whose
        // burst bit is set already, gets plan_stand here, and the next step starts his script.
        if (frame_word(rdram, ctx, frame_plan) == plan_burst)
            frame_word(rdram, ctx, frame_plan) = burst_or_stand(rdram, record_of(rdram, ctx));
        if (frame_word(rdram, ctx, frame_plan) == plan_stand && !special_move(rdram, record_of(rdram, ctx))) {
            set_arguments(ctx, record_of(rdram, ctx),
                          word(rdram, stand_scripts + 4 * draw(rdram, ctx, stand_scripts_count)));
            QUARN_CALL(stand, func_8027CB0C);
        }

        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(loose_ball, ovl_a_func_802F4FF4);
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_802F0E7C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F0E7C, 0x802F0E7C) {
        // r4 is still the caller's, so the defence routine gets the record as it came. No frame is
        // open yet, which is why this exit closes none.
        if (!on_offence(rdram, low(ctx->r4))) {
            QUARN_CALL(defence, ovl_a_func_802F40F4);
            set_result(ctx, 0);
            return;
        }
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        turn(rdram, ctx, record_of(rdram, ctx));
        // ball_held must be asked first, since holder_record would turn no_player into an address.
        // Once the holder is in mode 7, an offensive player who ticks, the holder included, takes
        // that mode and gets no steering, reaction or lateral in this tick.
        if (ball_held(rdram) && field(rdram, holder_record(rdram), player::mode) == loose_ball_mode) {
            field(rdram, record_of(rdram, ctx), player::mode) = loose_ball_mode;
            close_frame(ctx, frame_size);
            set_result(ctx, 0);
            return;
        }
        if (!special_move(rdram, record_of(rdram, ctx))) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(steer, ovl_a_func_802F67C0);
            if (has(rdram, record_of(rdram, ctx), player::event_flags, event_reaction)) {
                // Unlike a defender's, this reaction is not held back by a burst already asked
                // for.
                frame_word(rdram, ctx, frame_plan) = reaction_script(rdram, ctx, record_of(rdram, ctx), false);
                if (frame_word(rdram, ctx, frame_plan) != 0) {
                    set_arguments(ctx, record_of(rdram, ctx), frame_word(rdram, ctx, frame_plan));
                    QUARN_CALL(reaction, func_8027CB0C);
                }
            }
            if (is_holder(rdram, record_of(rdram, ctx))) {
                set_arguments(ctx, record_of(rdram, ctx));
                QUARN_CALL(lateral, ovl_a_func_802F4D24);
            }
        }
        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(loose_ball, ovl_a_func_802F4FF4);
        close_frame(ctx, frame_size);
        set_result(ctx, 0);
    }
}
