// The computer player without the ball: the kickoff run, help for a human's
// catch, the run for a thrown ball, blocking for a receiver who caught it,
// and the route script the play gives his slot, walked command by command
// until one yields for the frame.
#include "behaviour.hpp"

#include <ovl_a/behaviour_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

// A script is a run of words: the command, then its arguments. Each handler advances by its own
// length, so the two must agree: two words for turn, until_yard, run_distance, wait_ticks and
// priority, three for order_partner, four for cut, and one for the rest that advance. Wander, the
// holds and block do not advance, so the script stays on them frame after frame.
enum Command : uint32_t {
    skip = 1,
    turn = 2,
    until_yard = 3,
    run_distance = 4,
    wander = 5,
    hold_a = 6,
    hold_b = 7,
    block = 8,
    dive_action = 9,
    cut = 10,
    run_on = 11,
    run_off = 12,
    wait_near = 13,
    spin_action = 14,
    order_partner = 15,
    wait_ticks = 16,
    priority = 20,
};

// Set on the first frame of a run_distance and cleared at its end, which is how a command lasts
// over several frames without a state of its own in the script.
constexpr uint32_t flag_distance_run = 0x1;
// Shared by action and wait_for_space. Only one command is current at a time and each clears the
// bit before it advances, so the next one starts fresh.
constexpr uint32_t flag_action = 0x2;
constexpr uint32_t flag_run_held = 0x10;
constexpr uint32_t flag_waiting = 0x80;
constexpr uint32_t flag_wandering = 0x4000;
constexpr uint32_t flag_trace = 0x400000;
constexpr uint32_t flag_priority = 0x2000000;

constexpr uint32_t draw_mirrored = 0x200;
constexpr uint32_t draw_waiting = 0x2000;
constexpr uint32_t pose_turning = 0x1000;
constexpr uint32_t event_catch_ready = 0x10;
constexpr uint32_t ball_bounced = 0x20;
constexpr uint32_t play_keep_duty = 0x8000;

constexpr uint32_t action_buttons = 0x80;

constexpr float kickoff_stride = 10.0f;
constexpr int32_t catch_help_ticks = 50;
constexpr uint32_t countdown_span = 24;
constexpr uint32_t countdown_least = 3;
// A timer so long that it does not run out in an ordinary flight, which keeps the player on his
// route.
constexpr uint32_t behind_the_line = 10000;
constexpr float at_landing = 2.0f;
constexpr int32_t late_catch_lead = 10;
constexpr float threat_range = std::bit_cast<float>(0x4179999Au); // 15.6
constexpr int32_t ahead_arc = 128;
// Field units in a yard. The ranges around it are whole yards in these units: 15.6 is two, 23.4 is
// three and 62.4 is eight.
constexpr float yard_units = std::bit_cast<float>(0x40F99999u);   // 7.7999997
constexpr float wait_range = std::bit_cast<float>(0x41BB3334u);   // 23.400002
constexpr float action_range = std::bit_cast<float>(0x4279999Au); // 62.4
constexpr float wander_reached = 2.0f;

constexpr uint32_t label_field = 0x0C;

// The frame: the argument slots, the player, the step the behaviour has
// reached, the index word of the nearest back and the point a heading is
// asked toward. The heading and the escort can stop the thread for good,
// so the behaviour makes them as recorded calls of its own.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_stage = frame_record + 4;
constexpr uint32_t frame_back = frame_record + 8;
constexpr uint32_t frame_point = frame_record + 12;
constexpr uint32_t frame_size = frame_point + 0x0C;

// Where the behaviour stands before a call it makes: the steps before the
// script decide the frame, ask for a heading (on the kickoff or to the
// landing point), block for a receiver or leave the frame to the script;
// a command goes on to the next, yields the frame, or yields it after a
// wandering heading or a block.
enum Step : uint32_t {
    // The values up to script_runs come from before_script, the later ones from step_script.
    // next_command stays inside run_script's loop and is not stored in the frame.
    frame_done,
    kickoff_run,
    landing_run,
    receiver_block,
    script_runs,
    next_command,
    command_yields,
    wander_yields,
    block_yields,
};

// Reads the record back from the frame, since the local that first held it ends with the block
// before the recorded calls.
uint32_t kept_record(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

// a0 and a1 of the heading toward a point, which goes into the frame.
void set_point_heading(uint8_t* rdram, dideve_context* ctx, uint32_t record, float x, float z) {
    // The point lives in the frame, addressed from r29, so the frame must be open before this is
    // called. The caller still has to make the heading call itself.
    set_heading_arguments(rdram, ctx, record, low(ctx->r29) + frame_point, x, z);
}

// The offset is in bytes from the current command: 0 is the command, 4, 8 and 12 its arguments. It
// follows the script pointer, so arguments have to be read before advance moves it.
uint32_t script_word(uint8_t* rdram, uint32_t offset) { return word(rdram, ai_word(rdram, ai::script) + offset); }
// Counts words, not bytes: a command with one argument passes 2 and the pointer moves by 8.
void advance(uint8_t* rdram, uint32_t words) { ai_word(rdram, ai::script) += 4 * words; }
// The held-run flag outlives the run_on command, so frames that set the buttons afresh can still
// keep the run button down.
uint32_t run_buttons(uint8_t* rdram) { return ai_flag(rdram, flag_run_held) ? run_button : 0; }
void set_behaviour(uint8_t* rdram, uint32_t record, uint32_t state) { word(rdram, record + player::role) = state; }

// A negative index has no player entry to look in, so the label is 0 in that case.
uint32_t label_of(uint8_t* rdram, uint32_t record) {
    const int32_t own = as_signed(word(rdram, record + player::index));
    return own < 0 ? 0
                   : word(rdram, word(rdram, player_at(static_cast<uint32_t>(own)) + player::body_entry) + label_field);
}

void trace(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t format, uint32_t value) {
    if (ai_flag(rdram, flag_trace))
        call_with(rdram, ctx, func_800011F8, 0, format, label_of(rdram, record), value);
}

// A script angle in field terms: mirrored with the route, turned to the
// offence's direction of play.
uint32_t route_heading(uint8_t* rdram, uint32_t record, uint32_t angle) {
    // Negation mirrors the angle about the direction of play. For side 0 an angle of 100 gives 356
    // plain and 156 mirrored, both 100 away from 256; for the other side the centre is 768. The
    // sum is not reduced to one turn, and a negative one wraps as unsigned.
    const uint32_t g = (word(rdram, record + player::draw_flags) & draw_mirrored) != 0 ? 0u - angle : angle;
    return g + (word(rdram, offense_team) != 0 ? 768u : 256u);
}

// The distance comes back in f0, so it has to be taken before another call can overwrite it. The 0
// stands where after_script passes the address of a word for the back's index.
float nearest_back(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    call_with(rdram, ctx, ovl_a_func_803168CC, record, 0);
    return ctx->f0.fl;
}

// Commands 9 and 14: a move asked of the motion code when no opponent back
// is near, then waited for until it has played.
bool action(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t script) {
    // The flag tells the waiting frames from the asking one. The command ends on the first later
    // frame that finds anim_action clear, and only then are the buttons released and the script
    // moved on.
    if (ai_flag(rdram, flag_action)) {
        if ((word(rdram, record + player::anim_flags) & anim_action) != 0)
            return false;
        ai_word(rdram, ai::wanted_buttons) = 0;
        clear_ai_flag(rdram, flag_action);
        advance(rdram, 1);
        return true;
    }
    // With the nearest back beyond 62.4 units the move is skipped and the next command runs in the
    // same frame; at 62.4 or nearer it is asked for.
    if (nearest_back(rdram, ctx, record) > action_range) {
        advance(rdram, 1);
        return true;
    }
    // The move needs both the pending script and the button press. The flag set with them keeps
    // later frames from asking again.
    word(rdram, record + player::pending_script) = script;
    ai_word(rdram, ai::wanted_buttons) = action_buttons;
    set_ai_flag(rdram, flag_action);
    set_behaviour(rdram, record, behaviour_idle);
    return false;
}

// Built like action, with the same flag and animation test, but a back nearer than 23.4 units ends
// the command at once. Otherwise the waiting draw flag is raised and the frame yields until the
// animation is over.
bool wait_for_space(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (ai_flag(rdram, flag_action)) {
        if ((word(rdram, record + player::anim_flags) & anim_action) != 0) {
            set_behaviour(rdram, record, behaviour_idle);
            return false;
        }
        clear_ai_flag(rdram, flag_action);
        advance(rdram, 1);
        return true;
    }
    if (nearest_back(rdram, ctx, record) < wait_range) {
        advance(rdram, 1);
        return true;
    }
    word(rdram, record + player::draw_flags) |= draw_waiting;
    set_ai_flag(rdram, flag_action);
    set_behaviour(rdram, record, behaviour_idle);
    return false;
}

bool run_a_distance(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t yards = script_word(rdram, 4);
    // The first frame records the starting position and yields, so even a distance of 0 costs one
    // frame. The coordinates are copied as raw words, without conversion. The wander command uses
    // the same point fields.
    if (!ai_flag(rdram, flag_distance_run)) {
        set_ai_flag(rdram, flag_distance_run);
        ai_word(rdram, ai::point_x) = word(rdram, record + player::pos_x);
        ai_word(rdram, ai::point_z) = word(rdram, record + player::pos_z);
        set_behaviour(rdram, record, behaviour_idle);
        trace(rdram, ctx, record, trace_run_start, yards);
        return false;
    }
    call_with(rdram, ctx, ovl_a_func_80316718, ai_record(rdram) + ai::point_x, record);
    // Five yards end the run at about 39 units from the start. The test is a negated >=, so a
    // distance that is not a number counts as not yet reached.
    if (!(ctx->f0.fl >= static_cast<float>(as_signed(yards)) * yard_units))
        return false;
    clear_ai_flag(rdram, flag_distance_run);
    trace(rdram, ctx, record, trace_run_end, yards);
    advance(rdram, 2);
    return true;
}

// A wander: a new point once the last is reached, and the heading toward
// it asked for.
void wander_on(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // The flag limits this first choice of a point to the first frame, so that the distance check
    // below has a point to measure to.
    if (!ai_flag(rdram, flag_wandering)) {
        call_with(rdram, ctx, ovl_a_func_80317C18, record);
        set_ai_flag(rdram, flag_wandering);
        trace(rdram, ctx, record, trace_wander, wander);
    }
    call_with(rdram, ctx, ovl_a_func_80316718, ai_record(rdram) + ai::point_x, record);
    // Choosing again here, before the coordinates are read for the heading, makes the player turn
    // to the new point in the same frame in which he reached the old one.
    if (ctx->f0.fl < wander_reached)
        call_with(rdram, ctx, ovl_a_func_80317C18, record);
    set_point_heading(rdram, ctx, record, read_float(rdram, ai_record(rdram) + ai::point_x),
                      read_float(rdram, ai_record(rdram) + ai::point_z));
}

// A block for the paired player: the escort toward him asked for.
void block_partner(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // This only prepares the escort: its arguments stay in the context's registers until the entry
    // routine makes the recorded call, so no other call may come in between.
    const uint32_t partner = ai_word(rdram, ai::partner);
    word(rdram, record + player::draw_flags) |= draw_marking;
    word(rdram, record + player::face_target) = partner;
    ai_word(rdram, ai::wanted_buttons) = 0;
    set_arguments(ctx, index_of(rdram, record), partner, word(rdram, ball_carrier), float_bits(normal_speed));
}

void start_cut(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // A zero result means no cut. The caller steps over all four words either way, so a refused
    // cut is not tried again on the next frame.
    if (call_with(rdram, ctx, ovl_a_func_80316744, index_of(rdram, record), ai_word(rdram, ai::partner),
                  script_word(rdram, 8), script_word(rdram, 12)) == 0)
        return;
    const uint32_t g = route_heading(rdram, record, script_word(rdram, 4));
    // The moving point starts at the player's own position. Because cut lets the script go on and
    // after_script runs later in the same frame, the point is already one step ahead when the
    // frame ends.
    ai_word(rdram, ai::moving_x) = word(rdram, record + player::pos_x);
    ai_word(rdram, ai::moving_z) = word(rdram, record + player::pos_z);
    call_with(rdram, ctx, func_8024D2C0, g);
    // Both components come back in f0, so the first is scaled and stored before the second call
    // replaces it.
    write_float(rdram, ai_record(rdram) + ai::moving_step_x, normal_speed * ctx->f0.fl);
    call_with(rdram, ctx, func_8024D348, g);
    write_float(rdram, ai_record(rdram) + ai::moving_step_z, normal_speed * ctx->f0.fl);
    set_ai_flag(rdram, ai::flag_moving_point);
}

void order_partner_stick(uint8_t* rdram, uint32_t record) {
    const uint32_t holder = word(rdram, ball_carrier);
    // An order goes out while someone other than a receiver has the ball, or while it is loose
    // with play_keep_duty set. It is withheld once a receiver holds the ball, or when it is loose
    // without that bit.
    const bool loose_and_free = holder == no_one && (word(rdram, play_flags) & play_keep_duty) == 0;
    const bool receiver_has_it = holder != no_one && field_of(rdram, holder, player::mode) == role_receiver;
    const uint32_t partner = ai_word(rdram, ai::partner);
    if (!loose_and_free && !receiver_has_it && partner != no_one) {
        // The order is written into the partner's AI record, not this player's: a stick code, the
        // ticks it lasts and the flag that marks it as present.
        const uint32_t q = ai_record_at(partner);
        word(rdram, q + ai::order_stick) =
            stick_code_toward(rdram, route_heading(rdram, record, script_word(rdram, 4)));
        word(rdram, q + ai::order_ticks) = script_word(rdram, 8);
        word(rdram, q + ai::flags) |= ai::flag_order;
    }
    // The three words are consumed even when no order was given, so the script does not stall on
    // this command.
    advance(rdram, 3);
}

bool wait_a_while(uint8_t* rdram) {
    // The first frame loads the count and yields without counting down. With a wait of 5 and a
    // frame step of 2, the next frames leave 3, 1 and -1, and the third of them ends the command.
    if (!ai_flag(rdram, flag_waiting)) {
        set_ai_flag(rdram, flag_waiting);
        ai_word(rdram, ai::wait_ticks) = script_word(rdram, 4);
        stand_still(rdram);
        return false;
    }
    ai_word(rdram, ai::wait_ticks) -= word(rdram, frame_step);
    // Compared as signed because the subtraction can pass below zero, which as an unsigned word
    // would look like a very long wait.
    if (as_signed(ai_word(rdram, ai::wait_ticks)) > 0)
        return false;
    ai_word(rdram, ai::wait_ticks) = 0;
    clear_ai_flag(rdram, flag_waiting);
    advance(rdram, 2);
    return true;
}

// For handlers that return true when their command is finished: the script then goes on within the
// same frame, otherwise the frame ends on this command.
Step goes_on(bool next) { return next ? next_command : command_yields; }

// One command, and what follows it.
Step step_script(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // Every path returns either next_command, after moving the script pointer, or a yielding step.
    // A case that returned next_command without advancing would make run_script repeat it without
    // end.
    const uint32_t command = script_word(rdram, 0);
    switch (command) {
    case skip:
        advance(rdram, 1);
        return next_command;
    case turn:
        // The heading goes to the wanted stick and to the current one as well, so both agree as
        // soon as the command has run.
        ai_word(rdram, ai::wanted_stick) =
            stick_code_toward(rdram, route_heading(rdram, record, script_word(rdram, 4)));
        ai_word(rdram, ai::stick) = ai_word(rdram, ai::wanted_stick);
        trace(rdram, ctx, record, trace_turn, script_word(rdram, 4));
        advance(rdram, 2);
        return next_command;
    case until_yard:
        // The yard is relative to the line of scrimmage and signed, so a negative argument names a
        // point behind it. With scrimmage at 30 and an argument of 5, the command yields below 35
        // and passes at 35.
        if (yard_line(rdram, read_float(rdram, record + player::pos_x)) <
            as_signed(word(rdram, scrimmage_yard)) + as_signed(script_word(rdram, 4))) {
            set_behaviour(rdram, record, behaviour_idle);
            return command_yields;
        }
        trace(rdram, ctx, record, trace_yard, script_word(rdram, 4));
        advance(rdram, 2);
        return next_command;
    case run_distance:
        return goes_on(run_a_distance(rdram, ctx, record));
    case wander:
        wander_on(rdram, ctx, record);
        return wander_yields;
    case hold_a:
    case hold_b:
        set_behaviour(rdram, record, behaviour_block);
        return command_yields;
    case block:
        block_partner(rdram, ctx, record);
        return block_yields;
    case dive_action:
        return goes_on(action(rdram, ctx, record, dive_script));
    case cut:
        start_cut(rdram, ctx, record);
        // Skips the command and its three arguments, which start_cut has read by now.
        advance(rdram, 4);
        return next_command;
    case run_on:
        set_ai_flag(rdram, flag_run_held);
        // Adds to the buttons of this frame, while the flag carries the run over to later ones
        // through run_buttons.
        ai_word(rdram, ai::wanted_buttons) |= run_button;
        advance(rdram, 1);
        return next_command;
    case run_off:
        clear_ai_flag(rdram, flag_run_held);
        ai_word(rdram, ai::wanted_buttons) &= ~run_button;
        advance(rdram, 1);
        return next_command;
    case wait_near:
        return goes_on(wait_for_space(rdram, ctx, record));
    case spin_action:
        return goes_on(action(rdram, ctx, record, scramble_script));
    case order_partner:
        order_partner_stick(rdram, record);
        return next_command;
    case wait_ticks:
        return goes_on(wait_a_while(rdram));
    case priority:
        set_ai_flag(rdram, flag_priority);
        // The count is used up in before_script, and only on frames when a receiver has the ball,
        // so it is a number of frames and not of ticks.
        ai_word(rdram, ai::priority_count) = script_word(rdram, 4);
        advance(rdram, 2);
        return next_command;
    default:
        // An unknown command is reported whether or not tracing is on. Its length is not known, so
        // only the command word is skipped and the following word is taken as the next command.
        call_with(rdram, ctx, func_800011F8, 0, unknown_command, label_of(rdram, record), command);
        advance(rdram, 1);
        return next_command;
    }
}

// The first frame of a flight draws how long the player keeps to his route.
void draw_countdown(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // The three rules below go from weakest to strongest, each overwriting the timer: the draw,
    // then the long hold for a ball landing behind the line, then 0 for the intended target.
    // Changing their order would change who leaves his route.
    const uint32_t kind = word(rdram, ball_mode);
    if (kind == ball_pass) {
        const uint32_t a = draw(rdram, ctx, countdown_span);
        const uint32_t b = draw(rdram, ctx, countdown_span);
        const uint32_t c = draw(rdram, ctx, countdown_span);
        // The added 3 holds even when all three draws are 0. A pop-up makes one draw instead of
        // three, which gives a shorter spread.
        ai_word(rdram, ai::timer) = a + b + c + countdown_least;
    } else if (kind == ball_pop_up) {
        ai_word(rdram, ai::timer) = countdown_least + draw(rdram, ctx, countdown_span);
    }
    if (yard_line(rdram, read_float(rdram, ball + ball_field::land_x)) < as_signed(word(rdram, scrimmage_yard)) &&
        kind != ball_pop_up)
        ai_word(rdram, ai::timer) = behind_the_line;
    // The target gets no countdown, so he can head for the landing point from the next frame on.
    if (word(rdram, ball_target) == index_of(rdram, record))
        ai_word(rdram, ai::timer) = 0;
}

void press_catch(uint8_t* rdram, uint32_t record, uint32_t script) {
    word(rdram, record + player::pending_script) = script;
    ai_word(rdram, ai::wanted_buttons) = action_buttons + run_buttons(rdram);
}

// A thrown ball (step 5): the frame done, the run to the landing point, or
// the script.
Step thrown_ball(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const int32_t elapsed = as_signed(word(rdram, ball + ball_field::ticks_in_flight));
    const int32_t ticks = as_signed(word(rdram, frame_step));
    // The flight is split by frame steps. With a step of 2, elapsed 0 and 1 leave the player to
    // the script, 2 and 3 draw the countdown, and from 4 on the rest of this function applies. The
    // drawing window is one step wide, so a steady flight passes through it once.
    if (elapsed < ticks)
        return script_runs;
    if (elapsed < 2 * ticks) {
        draw_countdown(rdram, ctx, record);
        return script_runs;
    }
    const int32_t rest = as_signed(word(rdram, ball + ball_field::planned_ticks)) - elapsed;
    const int32_t lead = as_signed(ai_word(rdram, ai::catch_lead));
    // Two neighbouring values are accepted because the rest may fall by two at a time: with a lead
    // of 10 it can go from 11 to 9 and miss 10. Clearing the ready flag afterwards keeps the press
    // from being repeated.
    if ((rest == lead || rest == lead - 1) && word(rdram, ball_target) == index_of(rdram, record) &&
        ai_flag(rdram, ai::flag_catch_ready) && word(rdram, ball_mode) == ball_pass) {
        press_catch(rdram, record, ai_word(rdram, ai::catch_action));
        clear_ai_flag(rdram, ai::flag_catch_ready);
        return frame_done;
    }
    if (ai_word(rdram, ai::timer) != 0) {
        // Stopped at 0 because the test above is for non-zero: a negative remainder would keep the
        // player on his route for good. The frame that reaches 0 still runs the script; the run to
        // the ball starts on the next.
        ai_word(rdram, ai::timer) = static_cast<uint32_t>(std::max(as_signed(ai_word(rdram, ai::timer)) - ticks, 0));
        return script_runs;
    }
    const float land_x = read_float(rdram, ball + ball_field::land_x);
    const float land_z = read_float(rdram, ball + ball_field::land_z);
    if (distance_to_point(rdram, ctx, record, land_x, land_z) >= at_landing) {
        set_point_heading(rdram, ctx, record, land_x, land_z);
        return landing_run;
    }
    stand_still(rdram);
    // A player waiting at the landing point, past the line of scrimmage, is made ready for a late
    // catch. The lead of 10 set here is what the check above compares on later frames, so the
    // press comes when 10 or 9 ticks are left.
    if (!ai_flag(rdram, ai::flag_catch_ready) &&
        as_signed(word(rdram, scrimmage_yard)) < yard_line(rdram, read_float(rdram, record + player::pos_x))) {
        set_ai_flag(rdram, ai::flag_catch_ready);
        set_behaviour(rdram, record, behaviour_ball);
        ai_word(rdram, ai::catch_lead) = late_catch_lead;
        ai_word(rdram, ai::catch_action) = late_catch_script;
        return frame_done;
    }
    return script_runs;
}

// Steps 1-5 and the block for a receiver with the ball.
Step before_script(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t own = index_of(rdram, record);
    const uint32_t team = word(rdram, record + player::team);
    const uint32_t holder = word(rdram, ball_carrier);
    if (word(rdram, play_kind) == kind_kickoff && team == word(rdram, snap_offense_team) && holder == no_one &&
        word(rdram, ball_mode) == ball_kickoff && (word(rdram, ball_flags) & ball_bounced) == 0) {
        const float x = read_float(rdram, record + player::pos_x);
        // The point is straight up the field, with z unchanged: at x 100, side 0 aims at 110 and
        // the other side at 90. It is set anew each frame from the present position, so he does
        // not arrive at it.
        set_point_heading(rdram, ctx, record, team == 0 ? x + kickoff_stride : x - kickoff_stride,
                          read_float(rdram, record + player::pos_z));
        return kickoff_run;
    }
    const bool helping = (word(rdram, record + player::anim_flags) & anim_action) == 0 && side_has_human(rdram, team) &&
                         word(rdram, ball_mode) == ball_pass;
    if (holder == no_one && helping && word(rdram, ai_step_mode) == 0 && word(rdram, ball_target) == own) {
        const uint32_t q = human_steered(rdram, own) ? word(rdram, ball_target) : word(rdram, ball_thrower);
        // The difference is taken as signed, so a flight longer than planned gives a negative
        // rest, which still counts as under 50.
        const int32_t rest =
            as_signed(word(rdram, ball + ball_field::planned_ticks) - word(rdram, ball + ball_field::ticks_in_flight));
        if (rest < catch_help_ticks && (field_of(rdram, q, player::event_flags) & event_catch_ready) != 0) {
            press_catch(rdram, record, catch_script);
            return frame_done;
        }
    }
    if (holder == no_one) {
        // Asked whenever nobody holds the ball. Any answer but script_runs settles the frame.
        const Step thrown = thrown_ball(rdram, ctx, record);
        if (thrown != script_runs)
            return thrown;
    }
    if (holder == no_one || field_of(rdram, holder, player::mode) != role_receiver)
        return script_runs;
    if (ai_flag(rdram, flag_priority)) {
        // The count falls before it is tested, so a count of 3 leaves two frames to the script,
        // and on the third the flag is cleared and the block begins.
        ai_word(rdram, ai::priority_count) -= 1;
        if (as_signed(ai_word(rdram, ai::priority_count)) <= 0)
            clear_ai_flag(rdram, flag_priority);
        if (ai_flag(rdram, flag_priority))
            return script_runs;
    }
    // Set before the partner is looked at, so a player without one also counts as blocking while
    // he stands.
    set_behaviour(rdram, record, behaviour_block);
    if (word(rdram, game_phase) == mode_offence_only || as_signed(ai_word(rdram, ai::partner)) < 0) {
        stand_still(rdram);
        return frame_done;
    }
    block_partner(rdram, ctx, record);
    return receiver_block;
}

// The script's commands up to the one that yields the frame.
Step run_script(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // Relies on the script reaching a command that yields, since there is no end marker or limit
    // on the number of commands in a frame.
    for (;;) {
        const Step step = step_script(rdram, ctx, record);
        if (step != next_command)
            return step;
    }
}

// Step 8: a tackle-dodging dive at a back straight ahead, and the moving
// point's step.
void after_script(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t back_word = low(ctx->r29) + frame_back;
    // Preset so that the index reads as no_one if the call stores none.
    word(rdram, back_word) = no_one;
    call_with(rdram, ctx, ovl_a_func_803168CC, record, back_word);
    const float near = ctx->f0.fl;
    const uint32_t back = word(rdram, back_word);
    // Only on a side without a human, and not while the player is turning. The dive replaces
    // whatever buttons the script chose for this frame.
    if (near < threat_range && !side_has_human(rdram, word(rdram, record + player::team)) &&
        (word(rdram, record + player::pose_flags) & pose_turning) == 0) {
        const int32_t off = as_signed(call_with(rdram, ctx, ovl_a_func_8032665C, index_of(rdram, record), back));
        // The angle is signed, so its size is compared: -128 and 128 both pass, 129 does not.
        if ((off < 0 ? -off : off) <= ahead_arc)
            ai_word(rdram, ai::wanted_buttons) = dive_buttons;
    }
    if (ai_flag(rdram, ai::flag_moving_point)) {
        // One step is added per call, without scaling by frame_step.
        write_float(rdram, ai_record(rdram) + ai::moving_x,
                    read_float(rdram, ai_record(rdram) + ai::moving_x) +
                        read_float(rdram, ai_record(rdram) + ai::moving_step_x));
        write_float(rdram, ai_record(rdram) + ai::moving_z,
                    read_float(rdram, ai_record(rdram) + ai::moving_z) +
                        read_float(rdram, ai_record(rdram) + ai::moving_step_z));
    }
}

} // namespace

// a0 the record of a computer player without the ball.
extern "C" void ovl_a_func_80310B98(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80310B98, 0x80310B98) {
        {
            // Read from r4 before anything else can change it, then kept in the frame for use
            // after the recorded calls.
            const uint32_t record = low(ctx->r4);
            if (word(rdram, play_state) == phase_over) {
                stand_still(rdram);
                return;
            }
            // The ball carrier is handed to his own routine. Both early returns come before the
            // frame is opened, so they have nothing to close.
            if (index_of(rdram, record) == word(rdram, ball_carrier)) {
                call_with(rdram, ctx, ovl_a_func_803122D8, record);
                return;
            }
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_record) = record;
            // before_script puts the heading point into the frame and the arguments into the
            // registers; the step it returns chooses which recorded call below uses them.
            frame_word(rdram, ctx, frame_stage) = before_script(rdram, ctx, record);
        }
        if (frame_word(rdram, ctx, frame_stage) == kickoff_run) {
            QUARN_CALL(kickoff_heading, func_8028092C);
            // The heading comes back in r2 and is turned into a stick code before anything else is
            // called.
            steer_along(rdram, low(ctx->r2));
            ai_word(rdram, ai::wanted_buttons) = run_button;
        } else if (frame_word(rdram, ctx, frame_stage) == landing_run) {
            QUARN_CALL(landing_heading, func_8028092C);
            steer_along(rdram, low(ctx->r2));
            ai_word(rdram, ai::wanted_buttons) = run_buttons(rdram);
            set_behaviour(rdram, kept_record(rdram, ctx), behaviour_ball);
        } else if (frame_word(rdram, ctx, frame_stage) == receiver_block) {
            QUARN_CALL(receiver_escort, ovl_a_func_8031607C);
        }
        // All steps but script_runs end here, frame_done without any call at all. after_script is
        // left out for them, so neither its dive nor the moving point's step happens on such a
        // frame.
        if (frame_word(rdram, ctx, frame_stage) != script_runs) {
            close_frame(ctx, frame_size);
            return;
        }
        // The stage is reused: from here on it holds the script's result instead of
        // before_script's.
        frame_word(rdram, ctx, frame_stage) = run_script(rdram, ctx, kept_record(rdram, ctx));
        if (frame_word(rdram, ctx, frame_stage) == wander_yields) {
            QUARN_CALL(wander_heading, func_8028092C);
            steer_along(rdram, low(ctx->r2));
            ai_word(rdram, ai::wanted_buttons) = 0;
        } else if (frame_word(rdram, ctx, frame_stage) == block_yields) {
            QUARN_CALL(script_escort, ovl_a_func_8031607C);
            // The role is set after the escort has returned, so the block stands whatever the
            // escort wrote there.
            set_behaviour(rdram, kept_record(rdram, ctx), behaviour_block);
            trace(rdram, ctx, kept_record(rdram, ctx), trace_block, block);
        }
        // Last, because its dive has to win over the buttons set by the script and by the wander
        // or block above.
        after_script(rdram, ctx, kept_record(rdram, ctx));
        close_frame(ctx, frame_size);
    }
}
