// A side's team picker, a process of team select: it waits for a human of
// its side, shows the list of teams around the highlighted one with its
// panel, moves the highlight with the port's directions (with auto-repeat
// and a random roll) and, once a team is confirmed, writes it as the side's
// team and hands over to the confirmation burst and fade. The product's
// opponent chooser, uniform picker and team order run inside its loop; they
// read the side in s5, the team in s6 and the port in s7.
#include "picker_panel.hpp"

#include <ovl_b/selection_names.hpp>

using namespace ovl_b;
using namespace ovl_b::picker;

namespace {

// Keeps its state in the emulated machine: side, team and port in s5 to s7, and timers, flags and
// loop indices in the stack frame, so that they hold across each QUARN_CALL. After the setup, a
// pass of the main loop turns the port's direction or a running roll into at most one step,
// redresses the figure, redraws the panel, and only then looks at confirming. Two shared words tie
// it to other processes: figure_draw_lock is held around the dressing, and the port's bit in
// confirmed_ports must be cleared elsewhere before the picker can finish.
constexpr float bar_x = 256.0f;
constexpr float raised_bar_top = 128.0f;
constexpr float bar_top = 192.0f;
constexpr float bar_step = 14.0f;
constexpr float bar_offset = 30.0f;
constexpr float bar_depth = 11.0f;
constexpr float middle_z = 12.4f;
// The first list has team 0 in the middle with 28 to 30 above it, whatever team the setup hook
// puts in s6; the first panel call then gets the real team.
constexpr uint32_t setup_row_teams[list_rows] = {28, 29, 30, 0, 1, 2, 3};

constexpr uint32_t effect_id = 600;
constexpr uint32_t figure_id = 0x500;
constexpr uint32_t figure_slots[sides] = {3, 10};
constexpr uint32_t figure_kind = 3;
constexpr uint32_t burst_owner_word = 0x4E36;
constexpr float burst_rise = 2.0f;

constexpr uint32_t guard_ticks = 40;
// In passes of the loop: a direction pressed at pass 0 steps at once, 25 passes use up the delay
// and 4 the interval, so the first repeat comes at pass 30 and the next at 35.
constexpr uint32_t repeat_delay = 25;
constexpr uint32_t repeat_interval = 4;
// Added to the result of rand_mod: a result of 10 gives a roll of 72 steps.
constexpr uint32_t roll_base = 62;
constexpr uint32_t roll_spread = 31;
constexpr uint32_t third_button = 4;
constexpr uint32_t left = 4;
constexpr uint32_t move_cue = 0x57;
constexpr uint32_t move_priority = 15;
constexpr uint32_t roll_cue = 0x1A;
constexpr uint32_t roll_priority = 10;
constexpr uint32_t loud = 0xFF;
constexpr uint32_t hand_over_poll = 2;
constexpr uint32_t hand_over_rest = 60;
constexpr uint32_t last_team = picker_teams - 1;

// Stored as its number in the frame's move word and cast back before stepped() uses it.
enum Step : uint32_t { no_step, step_back, step_on };

// Directions and their sums: up and left step back, down and right on.
Step step_of(uint32_t direction) {
    // The values add up from 1, 2, 4 and 8, and in a diagonal the 1 or 2 decides: 9 is 1 + 8 and
    // steps back, 6 is 2 + 4 and steps on. No direction, 0, falls to the default.
    switch (direction) {
    case 1:
    case 4:
    case 5:
    case 9:
        return step_back;
    case 2:
    case 6:
    case 8:
    case 10:
        return step_on;
    default:
        return no_step;
    }
}

// Frame: the outgoing stack words, the caller's s5-s7, then the picker's
// words.
constexpr uint32_t frame_size = 0x60;
constexpr uint32_t frame_saved_s5 = 0x20;
constexpr uint32_t frame_saved_s6 = 0x24;
constexpr uint32_t frame_saved_s7 = 0x28;
// The argument block's address, kept because a0 is reused for the arguments of later calls.
constexpr uint32_t frame_block = 0x2C;
// The ports, one bit each, of which a human one lets the picker start.
constexpr uint32_t frame_mask = 0x30;
constexpr uint32_t frame_guard = 0x34;
constexpr uint32_t frame_delay = 0x38;
constexpr uint32_t frame_repeat = 0x3C;
constexpr uint32_t frame_previous = 0x40;
constexpr uint32_t frame_rolling = 0x44;
constexpr uint32_t frame_roll_count = 0x48;
constexpr uint32_t frame_raised = 0x4C;
constexpr uint32_t frame_move = 0x50;
constexpr uint32_t frame_index = 0x54;
constexpr uint32_t frame_confirmed = 0x58;
constexpr uint32_t frame_buttons = 0x5C;

// r21 to r23 are s5 to s7, which MIPS calling convention has a called routine preserve, so the
// three values outlast the engine calls.
uint32_t side(dideve_context* ctx) { return low(ctx->r21); }
uint32_t team(dideve_context* ctx) { return low(ctx->r22); }
uint32_t port(dideve_context* ctx) { return low(ctx->r23); }

// The port that drives the side: the argument's in two-player mode, else
// the first of the side's ports that the port flags name.
uint32_t driving_port(uint8_t* rdram, uint32_t side, uint32_t block) {
    // In four-player mode side 1 owns ports 2 and 3: flags of 0x8 leave bit 2 clear and bit 3 set,
    // which gives port 3.
    if (word(rdram, four_player_mode) == 0)
        return bounded(word(rdram, block + 4), ports);
    const uint32_t flags = word(rdram, select_ports);
    const uint32_t first = 2 * side;
    if ((flags >> first & 1) != 0)
        return first;
    if ((flags >> (first + 1) & 1) != 0)
        return first + 1;
    // With neither of the side's flags set the answer is port 0, for both sides.
    return 0;
}

// Bit masks to hold against human_slots: one port a side in two-player mode, else ports 0 and 1
// (0x3) or 2 and 3 (0xC).
uint32_t side_ports(uint8_t* rdram, uint32_t side) {
    if (word(rdram, four_player_mode) == 0)
        return side == 0 ? 0x1 : 0x2;
    return side == 0 ? 0x3 : 0xC;
}

// The port register after the opponent hook, which may put the opponent
// side's port there: bounded before it selects a port's bits.
void set_port_argument(dideve_context* ctx) {
    // The result stays in a0, where the caller picks it up for its input call; a port out of range
    // becomes 0.
    set_arguments(ctx, port(ctx));
    quarn_opp_input(ctx);
    ctx->r4 = sign_extend(bounded(low(ctx->r4), ports));
}

// The direction state: a new direction steps at once and starts the delay
// before repeating; a held one steps after the delay and then at every
// repeat.
Step direction_step(uint8_t* rdram, dideve_context* ctx, uint32_t direction) {
    // Letting go counts as a change too: it stores 0 and gives no step, so the next press of the
    // same direction differs from it and steps at once.
    if (direction != frame_word(rdram, ctx, frame_previous)) {
        frame_word(rdram, ctx, frame_previous) = direction;
        if (frame_word(rdram, ctx, frame_rolling) == 0) {
            frame_word(rdram, ctx, frame_delay) = repeat_delay;
            frame_word(rdram, ctx, frame_repeat) = repeat_interval;
        }
        return step_of(direction);
    }
    if (frame_word(rdram, ctx, frame_delay) > 0) {
        frame_word(rdram, ctx, frame_delay) -= 1;
        return no_step;
    }
    if (frame_word(rdram, ctx, frame_repeat) > 0) {
        frame_word(rdram, ctx, frame_repeat) -= 1;
        return no_step;
    }
    frame_word(rdram, ctx, frame_repeat) = repeat_interval;
    return step_of(direction);
}

// Wraps at both ends: back from team 0 is last_team, and on from last_team is 0.
uint32_t stepped(uint32_t team, Step step) {
    if (step == step_back)
        return team == 0 ? last_team : team - 1;
    return team >= last_team ? 0 : team + 1;
}

} // namespace

// a0: its argument block, word 0 the side, word 1 the port in two-player
// mode.
extern "C" void ovl_b_func_802F90B8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F90B8, 0x802F90B8) {
        {
            const uint32_t block = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_saved_s5) = low(ctx->r21);
            frame_word(rdram, ctx, frame_saved_s6) = low(ctx->r22);
            frame_word(rdram, ctx, frame_saved_s7) = low(ctx->r23);
            frame_word(rdram, ctx, frame_block) = block;
            // Registers hold words sign-extended to 64 bits, hence sign_extend on each write to s5
            // to s7.
            ctx->r21 = sign_extend(bounded(word(rdram, block), sides));
            ctx->r22 = 0;
            // The side counts as having no team through the whole choice, until the word is
            // written after the main loop.
            word(rdram, side_team(side(ctx))) = every_bit;
            frame_word(rdram, ctx, frame_mask) = side_ports(rdram, side(ctx));
        }
        for (;;) {
            // Asked again every tick. Once the hook answers, the mask stays at all four ports, so
            // a human on any of them ends the wait.
            if (quarn_opp_wake(rdram, side(ctx)) != 0)
                frame_word(rdram, ctx, frame_mask) = 0xF;
            if ((frame_word(rdram, ctx, frame_mask) & word(rdram, human_slots)) != 0)
                break;
            set_arguments(ctx, one_tick);
            QUARN_CALL(wait_for_human, process_sleep);
        }

        ctx->r23 = sign_extend(driving_port(rdram, side(ctx), frame_word(rdram, ctx, frame_block)));
        quarn_opp_setup(rdram, side(ctx), &ctx->r23, &ctx->r22);
        // The hook may change the port and the team: bounded before they
        // select a bit or a record.
        ctx->r23 = sign_extend(bounded(port(ctx), ports));
        ctx->r22 = sign_extend(bounded(team(ctx), picker_teams));
        quarn_uniform_reset(side(ctx));
        // Marks the port as choosing; the same bit is cleared at the very end, from s7 again.
        half(rdram, play_select_active) |= static_cast<uint16_t>(1u << port(ctx));
        // The flag is taken once and cleared, so from here on only the frame's copy tells which
        // layout this picker uses.
        frame_word(rdram, ctx, frame_raised) = word(rdram, alt_layout_flag) != 0 ? 1 : 0;
        word(rdram, alt_layout_flag) = 0;

        if (!without_screen(rdram)) {
            for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < ratings;
                 frame_word(rdram, ctx, frame_index) += 1) {
                {
                    const uint32_t i = frame_word(rdram, ctx, frame_index);
                    // The bars start with the ratings of team 0's record. The value is bounded
                    // because it picks a picture from the side's block of 24 bytes: value 2 on
                    // side 1 reads at 24 + 8 = 32.
                    const uint32_t value = bounded(half(rdram, picker::team_record(0) + 2 * i), ratings);
                    const float top = frame_word(rdram, ctx, frame_raised) != 0 ? raised_bar_top : bar_top;
                    // Each rating stands 14 above the one before: bars 0 and 1 at 162 and 148, or
                    // at 98 and 84 in the raised layout.
                    set_sprite_arguments(rdram, ctx, word(rdram, rating_bar_pictures + 24 * side(ctx) + 4 * value),
                                         bar_x, top - bar_step * static_cast<float>(i) - bar_offset, bar_depth,
                                         bar_owner);
                }
                QUARN_CALL(rating_bar, func_8027785C);
                // The table interleaves the sides, so two pickers can fill it without overlap:
                // rating 2 of side 1 goes to offset 16 + 4 = 20.
                word(rdram, rating_bar_objects + 8 * frame_word(rdram, ctx, frame_index) + 4 * side(ctx)) =
                    low(ctx->r2);
            }
        }
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < list_rows;
             frame_word(rdram, ctx, frame_index) += 1) {
            {
                const uint32_t row = frame_word(rdram, ctx, frame_index);
                set_row_text(rdram, ctx, side(ctx), row, row == middle_row ? middle_z : list_z);
                set_row_print(ctx, setup_row_teams[row]);
            }
            QUARN_CALL(first_row, func_8027A374);
            word(rdram, list_row_text(frame_word(rdram, ctx, frame_index), side(ctx))) = low(ctx->r2);
        }

        set_process_arguments(rdram, ctx, dimming_name, effect_id, 0x802F9020, {side(ctx), 0, 0, 0});
        QUARN_CALL(dimming, func_802740D4);
        set_arguments(ctx, team(ctx), side(ctx), 0);
        QUARN_CALL(first_panel, ovl_b_func_802FA080);
        // These four words are the argument block the figure process reads: record slot, side,
        // body texture slot (figure_kind here) and team.
        set_process_arguments(rdram, ctx, figure_name, figure_id, 0x802F9E08,
                              {figure_slots[side(ctx)], side(ctx), figure_kind, team(ctx)});
        QUARN_CALL(figure, func_802740D4);
        for (;;) {
            if (call_with(rdram, ctx, func_80261CA0, 0) == 1)
                break;
            set_arguments(ctx, one_tick);
            QUARN_CALL(wait_for_screen, process_sleep);
        }
        // Opened before the first move, which would otherwise wait on whatever the word held
        // before.
        word(rdram, figure_draw_lock) = 0;

        frame_word(rdram, ctx, frame_guard) = guard_ticks;
        frame_word(rdram, ctx, frame_delay) = 0;
        frame_word(rdram, ctx, frame_repeat) = 0;
        frame_word(rdram, ctx, frame_previous) = 0;
        frame_word(rdram, ctx, frame_rolling) = 0;
        frame_word(rdram, ctx, frame_roll_count) = 0;
        frame_word(rdram, ctx, frame_confirmed) = 0;
        // When play_select_done ends the loop without a confirmation, the code below still takes
        // the highlighted team as the side's.
        while (half(rdram, play_select_done) != 1 && frame_word(rdram, ctx, frame_confirmed) == 0) {
            quarn_opp_uniform(rdram, ctx);
            quarn_uniform_picker(rdram, ctx);
            frame_word(rdram, ctx, frame_move) = no_step;
            frame_word(rdram, ctx, frame_buttons) = 0;
            // During a roll the port is not read at all, so no button can stop it or confirm
            // early.
            if (frame_word(rdram, ctx, frame_rolling) == 0) {
                {
                    set_port_argument(ctx);
                    const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, low(ctx->r4));
                    // Set up afresh, since the direction call may have overwritten a0.
                    set_port_argument(ctx);
                    frame_word(rdram, ctx, frame_buttons) = call_with(rdram, ctx, func_8024D548, low(ctx->r4));
                    call_with(rdram, ctx, func_8024D57C, port(ctx));
                    frame_word(rdram, ctx, frame_move) = direction_step(rdram, ctx, direction);
                }
                if (frame_word(rdram, ctx, frame_move) != no_step) {
                    // Only moves made by the port sound this cue; the steps of a roll are silent.
                    set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, loud, centre_pan, move_priority);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
            } else {
                frame_word(rdram, ctx, frame_move) = step_back;
            }
            if (frame_word(rdram, ctx, frame_move) != no_step) {
                // Someone else may hold the lock while dressing a figure, a call that can sleep,
                // so the move waits here before the team changes.
                while (word(rdram, figure_draw_lock) != 0) {
                    set_arguments(ctx, one_tick);
                    QUARN_CALL(wait_for_figure, process_sleep);
                }
                {
                    // The hook may replace the stepped team. Its answer is bounded as unsigned, so
                    // a negative one such as -1 becomes team 0 too.
                    const uint32_t next = stepped(team(ctx), static_cast<Step>(frame_word(rdram, ctx, frame_move)));
                    ctx->r22 = sign_extend(
                        bounded(static_cast<uint32_t>(quarn_v32_moved(rdram, side(ctx), static_cast<int32_t>(next))),
                                picker_teams));
                }
                // Nothing sleeps between the wait's last test and this line, so no other process
                // gets in before the lock is taken.
                word(rdram, figure_draw_lock) = 1;
                // The side comes first here but the team first in the panel call below; swapping
                // them would dress the wrong side.
                set_arguments(ctx, side(ctx), team(ctx), 0);
                QUARN_CALL(figure_dress, func_80256580);
                word(rdram, figure_draw_lock) = 0;
                set_arguments(ctx, team(ctx), side(ctx), 1);
                QUARN_CALL(panel, ovl_b_func_802FA080);
            }
            if (frame_word(rdram, ctx, frame_rolling) != 0) {
                // Counted after the step, so a count of 72 makes 72 steps and the team of the last
                // one is already shown when it is confirmed.
                frame_word(rdram, ctx, frame_roll_count) -= 1;
                if (frame_word(rdram, ctx, frame_roll_count) == 0) {
                    frame_word(rdram, ctx, frame_rolling) = 0;
                    frame_word(rdram, ctx, frame_confirmed) = 1;
                }
            } else if (frame_word(rdram, ctx, frame_buttons) != 0) {
                // Both are exact matches, not bit tests: another button down as well, or a
                // diagonal, starts no roll. The guard is not asked here.
                if (frame_word(rdram, ctx, frame_buttons) == third_button &&
                    frame_word(rdram, ctx, frame_previous) == left) {
                    frame_word(rdram, ctx, frame_delay) = 0;
                    frame_word(rdram, ctx, frame_repeat) = 0;
                    frame_word(rdram, ctx, frame_rolling) = 1;
                    frame_word(rdram, ctx, frame_roll_count) = call_with(rdram, ctx, rand_mod, roll_spread) + roll_base;
                    set_cue_arguments(rdram, ctx, menu_bank_name, roll_cue, loud, centre_pan, roll_priority);
                    QUARN_CALL(roll_cue, func_8027BF6C);
                } else if (frame_word(rdram, ctx, frame_guard) == 0) {
                    // The guard loses one per pass from 40, so the 41st pass is the first in which
                    // a button can confirm.
                    frame_word(rdram, ctx, frame_confirmed) = 1;
                }
            }
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
            if (frame_word(rdram, ctx, frame_guard) > 0)
                frame_word(rdram, ctx, frame_guard) -= 1;
        }

        quarn_opp_label_off(rdram, ctx);
        word(rdram, side_team(side(ctx))) = team(ctx);
        // Set before the burst starts: set later, it could undo a clearing that had already
        // happened and leave the wait below without an end.
        half(rdram, confirmed_ports) |= static_cast<uint16_t>(1u << port(ctx));
        {
            const int32_t x = truncate_to_word(read_float(rdram, list_name_x + 4 * side(ctx)));
            const int32_t y = truncate_to_word(read_float(rdram, list_row_y + 4 * middle_row) - burst_rise);
            set_process_arguments(rdram, ctx, burst_name, effect_id, 0x802F5740,
                                  {static_cast<uint32_t>(x), static_cast<uint32_t>(y), burst_owner_word, port(ctx)});
        }
        QUARN_CALL(burst, func_802740D4);
        set_process_arguments(rdram, ctx, dimming_name, effect_id, 0x802F83C0, {side(ctx), 0, 0, 0});
        QUARN_CALL(fade, func_802740D4);
        // This loop only sleeps, so the bit has to be cleared by another process; it looks every 2
        // ticks.
        while ((half(rdram, confirmed_ports) >> port(ctx) & 1) != 0) {
            set_arguments(ctx, hand_over_poll);
            QUARN_CALL(wait_for_burst, process_sleep);
        }
        set_arguments(ctx, hand_over_rest);
        QUARN_CALL(rest, process_sleep);
        half(rdram, play_select_active) &= static_cast<uint16_t>(~(1u << port(ctx)));
        // Restored only now, because the line above still needs the port in s7.
        ctx->r21 = sign_extend(frame_word(rdram, ctx, frame_saved_s5));
        ctx->r22 = sign_extend(frame_word(rdram, ctx, frame_saved_s6));
        ctx->r23 = sign_extend(frame_word(rdram, ctx, frame_saved_s7));
        close_frame(ctx, frame_size);
    }
}
