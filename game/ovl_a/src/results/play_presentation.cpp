// What the player sees and hears between the end of a play and the next
// snap, put up after the play and taken down before the next one: big
// announcements, the clock panel, songs, cues and the announcer for the big
// results, and a framed two-line text (yards gained, next down) for the
// ordinary ones.
//
// Each result is a list of steps that the function works through with the
// list and the step kept in its frame, so that a save state taken while it
// waits for the announcements resumes at the same step.
#include "../ovl_a_code.hpp"

#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

#include <array>
#include <span>

using namespace ovl_a;

namespace {

enum class Action : uint8_t {
    start,          // a process: name, id, entry, argument word
    pick,           // a presentation entry
    pick_short,     // entries until one below row 22
    focus,          // the record the entry applies to: a Focus
    stop_sound,     // stop what the sound player plays
    hush,           // the sound player's quiet call
    cue,            // bank, cue, volume, pan, mode
    crowd_cue,      // the crowd's cheer or groan, drawn
    announcer,      // a call picker by its address
    delete_texts,   // by owner
    delete_sprites, // by class
    end_processes,  // the big messages, blink and flash
    delete_box,     // the result box
    kill_blink,     // the result text's blink process
    end_turnover,   // the turnover on downs has been shown
    result_text,    // on to the turnover, first-down or gain text
    await,          // until no process with id 0xFD0 is left
    box,            // width, height, y
    first_line,     // a Line
    second_line,    // a Line, y
    blink,          // the first line's blink process: name
    flash,          // the box flashing three times
};

enum Focus : uint32_t { chooser_ball, chooser, result_holder, thrower_ball, pass_ball, side_lead, the_ball };
enum Line : uint32_t { gain_line, return_line, touchback_line, down_line, touchback_down_line };

struct Step {
    Action action;
    std::array<uint32_t, 5> words{};
};

constexpr uint32_t all_ids = 0xFFFFFFFF;
constexpr uint32_t song_mode = 0x8000;
constexpr uint32_t speech_mode = 0xE282;
constexpr uint32_t crowd_mode = 0xE284;
constexpr uint32_t centre = 0x7F;
constexpr uint32_t hush_code = 0x23;
constexpr int32_t short_rows = 22;

constexpr Step big(uint32_t message, uint32_t name) {
    return {Action::start, {name, big_message_id, big_announcement_entry, message}};
}
constexpr Step start(uint32_t name, uint32_t id, uint32_t entry) { return {Action::start, {name, id, entry, 0}}; }
constexpr Step clock_panel() { return start(result_name::clock_panel, clock_starter_id, clock_panel_entry); }
constexpr Step clock_starter() { return start(result_name::clock_starter, clock_starter_id, clock_starter_entry); }
constexpr Step cue(uint32_t bank, uint32_t number, uint32_t volume, uint32_t mode) {
    return {Action::cue, {bank, number, volume, centre, mode}};
}
constexpr Step call(uint32_t picker) { return {Action::announcer, {picker}}; }
constexpr Step focus(Focus rule) { return {Action::focus, {rule}}; }
constexpr Step just(Action action, uint32_t word = 0) { return {action, {word}}; }

constexpr Step show_ball_down[] = {just(Action::pick), focus(chooser_ball), just(Action::result_text)};
constexpr Step show_touchdown[] = {
    big(0, result_name::touchdown),
    clock_starter(),
    just(Action::pick_short),
    focus(result_holder),
    start(result_name::delayed_song, delayed_song_id, delayed_song_entry),
    just(Action::stop_sound),
    just(Action::hush, hush_code),
    cue(effects_bank, 0x8E, 0x100, song_mode),
    cue(commentary_bank, 200, 0xFF, speech_mode),
    call(crowd_call),
};
constexpr Step show_score[] = {
    big(2, result_name::score), just(Action::pick),
    focus(result_holder),       clock_panel(),
    just(Action::stop_sound),   cue(effects_bank, 0xA1, 0x100, 2),
    call(score_call),           call(crowd_call),
};
constexpr Step show_return[] = {
    focus(chooser),
    just(Action::delete_texts, result_text_owner),
    just(Action::end_processes),
    just(Action::delete_sprites, old_box_class),
    {Action::box, {352, 63, 336}},
    just(Action::first_line, return_line),
    {Action::second_line, {down_line, 304}},
    just(Action::blink, result_name::return_blink),
    just(Action::flash),
};
constexpr Step show_incomplete[] = {call(incomplete_call), just(Action::pick), focus(pass_ball),
                                    just(Action::result_text)};
constexpr Step show_loose_ball[] = {just(Action::pick), focus(thrower_ball), just(Action::result_text)};
constexpr Step show_field_goal[] = {
    big(5, result_name::field_goal),   clock_panel(),         just(Action::stop_sound),
    cue(effects_bank, 0xA2, 0x100, 4), call(field_goal_call), call(crowd_call),
};
constexpr Step show_code_8[] = {just(Action::pick), focus(chooser), clock_panel()};
constexpr Step show_change[] = {
    big(9, result_name::change),
    clock_panel(),
    cue(effects_bank, 0xA1, 0x100, 2),
    cue(commentary_bank, 116, 0xFF, speech_mode),
};
constexpr Step show_turnover[] = {
    big(9, result_name::turnover),
    just(Action::pick),
    focus(chooser),
    clock_panel(),
    just(Action::stop_sound),
    just(Action::hush, hush_code),
    cue(effects_bank, 0xA1, 0x100, 2),
    cue(commentary_bank, 116, 0xFF, speech_mode),
};
constexpr Step show_conversion[] = {
    big(3, result_name::conversion),
    just(Action::pick),
    focus(result_holder),
    clock_starter(),
    just(Action::stop_sound),
    just(Action::hush, hush_code),
    cue(effects_bank, 0xA2, 0x100, 2),
    cue(commentary_bank, 115, 0xFF, speech_mode),
};
constexpr Step show_side_lead[] = {just(Action::pick), focus(side_lead), clock_panel()};
constexpr Step show_ball[] = {just(Action::pick), focus(the_ball), clock_panel()};
constexpr Step show_touchback[] = {
    just(Action::delete_texts, result_text_owner),     just(Action::end_processes),
    just(Action::delete_sprites, old_box_class),       {Action::box, {290, 53, 330}},
    just(Action::first_line, touchback_line),          {Action::second_line, {touchback_down_line, 303}},
    just(Action::blink, result_name::touchback_blink), just(Action::flash),
};

// The result text of codes 0, 5 and 6, after its choice.
constexpr Step show_downs_lost[] = {
    big(1, result_name::downs_lost),
    big(12, result_name::downs_lost_second),
    cue(effects_bank, 0xA1, 0xB4, song_mode),
    call(downs_call),
};
constexpr Step show_first_down[] = {
    big(6, result_name::first_down),
    cue(menu_bank_name, 0x10, 0xE1, 2),
    just(Action::crowd_cue),
    call(crowd_call),
};
constexpr Step show_gain[] = {
    just(Action::delete_texts, result_text_owner), just(Action::end_processes),
    just(Action::delete_sprites, old_box_class),   {Action::box, {290, 53, 336}},
    just(Action::first_line, gain_line),           {Action::second_line, {down_line, 308}},
    just(Action::blink, result_name::gain_blink),  just(Action::flash),
};
constexpr Step wait_then_text[] = {just(Action::await)};

constexpr Step remove_text[] = {
    just(Action::delete_texts, result_text_owner),
    just(Action::delete_box),
    just(Action::kill_blink),
    just(Action::end_processes),
    just(Action::delete_sprites, result_box_class),
};
constexpr Step remove_panel[] = {just(Action::delete_sprites, clock_panel_class),
                                 just(Action::delete_texts, clock_panel_owner)};
constexpr Step remove_score[] = {cue(final_sound_bank, 0, 0xE1, song_mode),
                                 just(Action::delete_sprites, clock_panel_class),
                                 just(Action::delete_texts, clock_panel_owner)};
constexpr Step remove_downs_lost[] = {just(Action::delete_sprites, clock_panel_class),
                                      just(Action::delete_texts, clock_panel_owner),
                                      cue(final_sound_bank, 0, 0xE1, song_mode), just(Action::end_turnover)};

// Every list by its number, which the frame keeps.
constexpr std::span<const Step> lists[] = {
    {},
    show_ball_down,
    show_touchdown,
    show_score,
    show_return,
    show_incomplete,
    show_loose_ball,
    show_field_goal,
    show_code_8,
    show_change,
    show_turnover,
    show_conversion,
    show_side_lead,
    show_ball,
    show_touchback,
    show_downs_lost,
    show_first_down,
    show_gain,
    wait_then_text,
    remove_text,
    remove_panel,
    remove_score,
    remove_downs_lost,
};
enum List : uint32_t {
    nothing,
    ball_down_list,
    touchdown_list,
    score_list,
    return_list,
    incomplete_list,
    loose_ball_list,
    field_goal_list,
    code_8_list,
    change_list,
    turnover_list,
    conversion_list,
    side_lead_list,
    ball_list,
    touchback_list,
    downs_lost_list,
    first_down_list,
    gain_list,
    wait_list,
    remove_text_list,
    remove_panel_list,
    remove_score_list,
    remove_downs_lost_list,
};

struct Presentation {
    List up;
    List down;
    uint32_t result;
};
// By end_reason. The lists of codes 0, 4, 5 and 6 depend on more words
// (below).
constexpr Presentation presentations[result_codes] = {
    {ball_down_list, remove_text_list, 0},  {touchdown_list, remove_panel_list, 1},
    {score_list, remove_score_list, 1},     {score_list, remove_score_list, 1},
    {return_list, remove_text_list, 0},     {incomplete_list, remove_text_list, 0},
    {loose_ball_list, remove_text_list, 0}, {field_goal_list, remove_score_list, 1},
    {code_8_list, remove_panel_list, 1},    {change_list, remove_panel_list, 1},
    {turnover_list, remove_panel_list, 1},  {conversion_list, remove_panel_list, 1},
    {side_lead_list, remove_panel_list, 1}, {ball_list, remove_panel_list, 1},
    {side_lead_list, remove_panel_list, 1}, {touchback_list, remove_text_list, 1},
};

constexpr uint32_t box_style = 0x482;
constexpr float box_x = 315.0f;
constexpr float box_depth = 1.4f;
constexpr uint32_t box_made_class = 0x520A;
constexpr int32_t first_line_x = 319;
constexpr int32_t first_line_y = 337;
constexpr int32_t second_line_x = 321;
constexpr float text_depth = 1.001f;
constexpr uint32_t first_line_font = 7;
constexpr uint32_t second_line_font = 4;
constexpr uint32_t text_mode = 10;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr uint32_t no_gain_colour = 0xFF0000FF;
constexpr uint32_t loss_colour = 0xFFFF0000;
constexpr uint32_t gain_colour = 0xFF00FF00;
constexpr int32_t goal_line = 100;
constexpr uint32_t forward_pass_gain = 0x40;
constexpr uint32_t kick_return_hidden = 0x800;
constexpr uint32_t carrier_has_pass = 0x200;
constexpr uint32_t crowd_cheer_odds = 40;
constexpr uint32_t cheer = 178;
constexpr uint32_t groan = 25;
constexpr uint32_t flashes = 3;
constexpr uint32_t flash_ticks = 2;
constexpr uint32_t lead_player[] = {6, 13};

// The frame: the calls' stack arguments, then the list, the step, the
// result player and the result.
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_list = outgoing_area;
constexpr uint32_t frame_step_index = outgoing_area + 0x04;
constexpr uint32_t frame_player = outgoing_area + 0x08;
constexpr uint32_t frame_result = outgoing_area + 0x0C;

const Step& current(uint8_t* rdram, dideve_context* ctx) {
    return lists[frame_word(rdram, ctx, frame_list)][frame_word(rdram, ctx, frame_step_index)];
}

bool is(uint8_t* rdram, dideve_context* ctx, Action action) { return current(rdram, ctx).action == action; }

void set_cue(uint8_t* rdram, dideve_context* ctx, const Step& step) {
    const auto& w = step.words;
    if (step.action == Action::cue) {
        main_segment::set_cue_arguments(rdram, ctx, w[0], w[1], w[2], w[3], w[4]);
        return;
    }
    // The crowd cheers or groans; the draw is made for every first down.
    const uint32_t roll = draw(rdram, ctx, 100);
    main_segment::set_cue_arguments(rdram, ctx, third_bank, roll < crowd_cheer_odds ? cheer : groan, 0xE1, centre,
                                    crowd_mode);
}

void set_box(uint8_t* rdram, dideve_context* ctx, const Step& step) {
    const auto& w = step.words;
    main_segment::set_panel_arguments(rdram, ctx, box_style, w[0], w[1], box_x, static_cast<float>(w[2]), box_depth,
                                      box_made_class);
}

bool more_steps(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_step_index) < lists[frame_word(rdram, ctx, frame_list)].size();
}

void go_to(uint8_t* rdram, dideve_context* ctx, List list) {
    frame_word(rdram, ctx, frame_list) = list;
    frame_word(rdram, ctx, frame_step_index) = 0;
}

// Code 4 shows a return only after a kickoff or a punt that the play did
// not ask to keep quiet.
bool return_shown(uint8_t* rdram) {
    const int32_t kind = signed_word(rdram, previous_play_kind);
    return (kind == 1 || kind == 3) && (word(rdram, play_flags) & kick_return_hidden) == 0;
}

List up_list(uint8_t* rdram, uint32_t code) {
    if (code == result_new_series && !return_shown(rdram))
        return nothing;
    return presentations[code].up;
}

List down_list(uint8_t* rdram, uint32_t code) {
    const List list = presentations[code].down;
    if (code == result_new_series)
        return return_shown(rdram) ? list : nothing;
    if (list != remove_text_list || code == result_touchback)
        return list;
    if (word(rdram, possession_changed_on_downs) != 0)
        return remove_downs_lost_list;
    return word(rdram, first_down_made) != 0 ? nothing : list;
}

// Chooser A: the holder; without one the pass's target while a pass or a
// snap is in the air; else who last threw, kicked or lost the ball; else
// the result player.
int32_t chosen_player(uint8_t* rdram, int32_t fallback) {
    const int32_t holder = signed_word(rdram, ball_carrier);
    if (holder >= 0)
        return holder;
    const int32_t target = signed_word(rdram, ball_target);
    const uint32_t mode = word(rdram, ball_mode);
    if (target >= 0 && (mode == ball_pass || mode == ball_snap_or_pitch))
        return target;
    const int32_t thrower = signed_word(rdram, ball_thrower);
    return thrower >= 0 ? thrower : fallback;
}

// The record a presentation entry applies to. Where the rule has no ball
// fallback a negative index gives the address before the player records,
// as the game computes it.
uint32_t focus_record(uint8_t* rdram, Focus rule, int32_t fallback) {
    const auto player = [](int32_t index) { return player_records + player_size * static_cast<uint32_t>(index); };
    const auto or_ball = [&](int32_t index) { return index < 0 ? ball : player(index); };
    const int32_t thrower = signed_word(rdram, ball_thrower);
    switch (rule) {
    case chooser_ball:
        return or_ball(chosen_player(rdram, fallback));
    case chooser:
        return player(chosen_player(rdram, fallback));
    case result_holder:
        return player(fallback);
    case thrower_ball:
        return or_ball(thrower >= 0 ? thrower : fallback);
    case pass_ball:
        return or_ball(
            signed_word(rdram, (word(rdram, ball_flags) & carrier_has_pass) != 0 ? ball_carrier : ball_target));
    case side_lead:
        return player_at(lead_player[word(rdram, offense_team) == 0 ? 0 : 1]);
    case the_ball:
        break;
    }
    return ball;
}

// Where codes 0, 5 and 6 go for their text: the lost downs, or the wait for
// the announcements before the rest.
List result_text_list(uint8_t* rdram) {
    return word(rdram, possession_changed_on_downs) != 0 ? downs_lost_list : wait_list;
}

// After the wait: a first down (shown only while the clock runs) or the
// gain.
List after_wait_list(uint8_t* rdram) {
    if (word(rdram, first_down_made) == 0)
        return gain_list;
    return word(rdram, game_clock) == 0 ? nothing : first_down_list;
}

// The first line's colour, format and value.
void set_first_line(uint8_t* rdram, dideve_context* ctx, Line line) {
    const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
    uint32_t colour = no_gain_colour;
    uint32_t format = result_format::touchback;
    uint32_t value = 0;
    if (line == return_line) {
        colour = gain_colour;
        format = result_format::return_length;
        value = static_cast<uint32_t>(scrimmage - signed_word(rdram, catch_yard));
    } else if (line == gain_line) {
        const bool incomplete = word(rdram, end_reason) == result_incomplete;
        const int32_t gain = incomplete ? 0 : scrimmage - signed_word(rdram, snap_yard);
        format = incomplete ? result_format::incomplete : result_format::no_gain;
        if (gain < 0) {
            colour = loss_colour;
            format = result_format::loss;
            value = static_cast<uint32_t>(-gain);
        } else if (gain > 0) {
            colour = gain_colour;
            format =
                (word(rdram, play_flags) & forward_pass_gain) != 0 ? result_format::pass_gain : result_format::run_gain;
            value = static_cast<uint32_t>(gain);
        }
    }
    main_segment::set_text(rdram, ctx, first_line_font, result_text_owner, first_line_x, first_line_y, text_depth);
    call_with(rdram, ctx, func_802796EC, colour);
    set_arguments(ctx, format, text_mode, value);
}

// The second line: the next down and the distance, or goal to go; the
// touchback's own line.
void set_second_line(uint8_t* rdram, dideve_context* ctx, Line line, int32_t y) {
    call_with(rdram, ctx, func_802796A4, second_line_font);
    main_segment::set_text_place(rdram, ctx, second_line_x, y, text_depth);
    if (line == touchback_down_line) {
        set_arguments(ctx, result_format::touchback_down, text_mode, yellow);
        return;
    }
    const uint32_t name = word(rdram, down_names + 4 * word(rdram, down));
    const int32_t to_gain = signed_word(rdram, first_down_yard);
    if (to_gain == goal_line) {
        set_arguments(ctx, result_format::goal_to_go, text_mode, yellow, name);
        return;
    }
    set_arguments(ctx, result_format::down_and_distance, text_mode, yellow, name);
    outgoing_argument(rdram, ctx, fifth_argument) = static_cast<uint32_t>(to_gain - signed_word(rdram, scrimmage_yard));
}

void set_start_arguments(uint8_t* rdram, dideve_context* ctx, const Step& step) {
    const auto& w = step.words;
    switch (step.action) {
    case Action::blink:
        main_segment::set_process_arguments(rdram, ctx, w[0], big_message_id, text_blink_entry,
                                            {word(rdram, result_text), 0, 0, 0});
        return;
    case Action::flash:
        main_segment::set_process_arguments(rdram, ctx, result_name::box_flash, big_message_id, box_flash_entry,
                                            {word(rdram, result_panel), flashes, flash_ticks, 0});
        return;
    default:
        main_segment::set_process_arguments(rdram, ctx, w[0], w[1], w[2], {w[3], 0, 0, 0});
        return;
    }
}

// The steps that make no call that could wait; true when the step was one.
bool plain_step(uint8_t* rdram, dideve_context* ctx, const Step& step) {
    switch (step.action) {
    case Action::focus:
        word(rdram, camera_subject) =
            focus_record(rdram, static_cast<Focus>(step.words[0]), as_signed(frame_word(rdram, ctx, frame_player)));
        return true;
    case Action::hush:
        call_with(rdram, ctx, func_8027C4AC, step.words[0]);
        return true;
    case Action::end_turnover:
        word(rdram, possession_changed_on_downs) = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

// a0: non-zero puts the result of the play up, 0 takes it down. v0: 1 for
// the results the caller lets stand longer, 0 for the others.
extern "C" void ovl_a_func_80307A78(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80307A78, 0x80307A78) {
        open_frame(ctx, frame_size);
        {
            const int32_t holder = signed_word(rdram, ball_carrier);
            frame_word(rdram, ctx, frame_player) =
                holder < 0 ? word(rdram, last_ball_holder) : static_cast<uint32_t>(holder);
            const uint32_t code = word(rdram, end_reason);
            if (code >= result_codes) {
                frame_word(rdram, ctx, frame_result) = 1;
                go_to(rdram, ctx, nothing);
            } else {
                frame_word(rdram, ctx, frame_result) = presentations[code].result;
                go_to(rdram, ctx, low(ctx->r4) != 0 ? up_list(rdram, code) : down_list(rdram, code));
            }
        }
        while (more_steps(rdram, ctx)) {
            if (plain_step(rdram, ctx, current(rdram, ctx))) {
                frame_word(rdram, ctx, frame_step_index) += 1;
                continue;
            }
            if (is(rdram, ctx, Action::start) || is(rdram, ctx, Action::blink) || is(rdram, ctx, Action::flash)) {
                set_start_arguments(rdram, ctx, current(rdram, ctx));
                QUARN_CALL(start_process, func_802740D4);
                if (is(rdram, ctx, Action::blink))
                    word(rdram, result_blink_process) = low(ctx->r2);
            } else if (is(rdram, ctx, Action::pick) || is(rdram, ctx, Action::pick_short)) {
                set_arguments(ctx, presentation_table);
                QUARN_CALL(pick, func_8027F554);
                // The touchdown picks again until the entry lies in the
                // table's first rows.
                if (is(rdram, ctx, Action::pick_short) && signed_word(rdram, camera) >= short_rows)
                    continue;
            } else if (is(rdram, ctx, Action::stop_sound)) {
                set_arguments(ctx, 1);
                QUARN_CALL(stop_sound, func_8027C4B4);
            } else if (is(rdram, ctx, Action::cue) || is(rdram, ctx, Action::crowd_cue)) {
                set_cue(rdram, ctx, current(rdram, ctx));
                QUARN_CALL(cue, func_8027BF6C);
            } else if (is(rdram, ctx, Action::announcer)) {
                QUARN_CALL_INDIRECT(announcer, current(rdram, ctx).words[0]);
            } else if (is(rdram, ctx, Action::delete_texts)) {
                set_arguments(ctx, current(rdram, ctx).words[0], all_ids);
                QUARN_CALL(delete_texts, func_8027A010);
            } else if (is(rdram, ctx, Action::delete_sprites)) {
                set_arguments(ctx, current(rdram, ctx).words[0], all_ids);
                QUARN_CALL(delete_sprites, func_80278088);
            } else if (is(rdram, ctx, Action::end_processes)) {
                set_arguments(ctx, big_message_id, big_message_mask);
                QUARN_CALL(end_processes, func_80275058);
            } else if (is(rdram, ctx, Action::delete_box)) {
                set_arguments(ctx, word(rdram, result_panel));
                QUARN_CALL(delete_box, func_80277DE0);
            } else if (is(rdram, ctx, Action::kill_blink)) {
                set_arguments(ctx, word(rdram, result_blink_process), 0);
                QUARN_CALL(kill_blink, process_kill);
            } else if (is(rdram, ctx, Action::result_text)) {
                go_to(rdram, ctx, result_text_list(rdram));
                continue;
            } else if (is(rdram, ctx, Action::await)) {
                if (call_with(rdram, ctx, func_80274DD4, awaited_id, all_ids) == 0) {
                    go_to(rdram, ctx, after_wait_list(rdram));
                    continue;
                }
                set_arguments(ctx, 1);
                QUARN_CALL(await, process_sleep);
                continue;
            } else if (is(rdram, ctx, Action::box)) {
                set_box(rdram, ctx, current(rdram, ctx));
                QUARN_CALL(box, func_80266560);
                word(rdram, result_panel) = low(ctx->r2);
                // A box that found no memory is not there to be classed.
                if (low(ctx->r2) != 0)
                    word(rdram, low(ctx->r2) + main_segment::sprite::tag) = result_box_class;
            } else if (is(rdram, ctx, Action::first_line)) {
                set_first_line(rdram, ctx, static_cast<Line>(current(rdram, ctx).words[0]));
                QUARN_CALL(first_line, func_8027A374);
                word(rdram, result_text) = low(ctx->r2);
            } else if (is(rdram, ctx, Action::second_line)) {
                set_second_line(rdram, ctx, static_cast<Line>(current(rdram, ctx).words[0]),
                                as_signed(current(rdram, ctx).words[1]));
                QUARN_CALL(second_line, func_8027A374);
            }
            frame_word(rdram, ctx, frame_step_index) += 1;
        }
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
