// The formation picker: the edited play takes a formation of its side, and
// unless only the defaults are wanted the user steps through the side's
// formations on the play panel until one is confirmed.
#include "choice_screen.hpp"
#include "formation_write.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// Writes a starting formation into play_edit_buffer, then lets up and down replace it until
// select. The frame holds the formation being chosen and the one last shown, and only a difference
// between them causes a new write and panel call. Every step goes straight into the buffer, so
// confirming has nothing left to copy. The defaults flag and the two special play kinds leave
// after the first write, before any picture or text is made.
constexpr uint32_t defense_side = 1;
constexpr uint32_t first_offense_formation = 2;

constexpr ChoiceScreen offense_screen{0x0A0001AF, 0x0A0001F5, 0x0A0001B0, 187.0f, 186.0f, 240.0f, 250};
constexpr ChoiceScreen defense_screen{0x0A00015C, 0x0A00015E, 0x0A00015D, 317.0f, 316.0f, 40.0f, 50};

// Frame: the calls' argument slots, the defaults flag, the side as given,
// the formation, the one shown, the bar, the piece or line being made and
// whether the user confirmed.
constexpr uint32_t frame_size = outgoing_area + 0x20;
constexpr uint32_t frame_defaults = outgoing_area;
constexpr uint32_t frame_side = outgoing_area + 4;
constexpr uint32_t frame_formation = outgoing_area + 8;
constexpr uint32_t frame_shown = outgoing_area + 12;
constexpr uint32_t frame_bar = outgoing_area + 16;
constexpr uint32_t frame_piece = outgoing_area + 20;
constexpr uint32_t frame_confirmed = outgoing_area + 24;

// Folds the given side to 1 for defense and 0 for anything else. A given 5 counts as offense here,
// while the panel call still gets the 5.
uint32_t side(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_side) == defense_side ? 1 : 0;
}
const ChoiceScreen& screen(uint8_t* rdram, dideve_context* ctx) {
    return side(rdram, ctx) == defense_side ? defense_screen : offense_screen;
}
// Bounds the stepping, not the table: offense steps through 0 to 6, so goal_line_formation (7) and
// short_yardage_formation (8) come only from starting_formation.
uint32_t formation_count(uint8_t* rdram, dideve_context* ctx) {
    return side(rdram, ctx) == defense_side ? defense_formation_count : offense_formation_count;
}
uint32_t play_kind(uint8_t* rdram) { return byte(rdram, play_edit_buffer + play_record::play_kind); }
// Looks at the play kind alone, so it holds for either side.
bool special_kind(uint8_t* rdram) {
    return play_kind(rdram) == goal_line_kind || play_kind(rdram) == short_yardage_kind;
}

// Where the choice starts. A defense play goes back to its formation when
// it has paths; a stored index past the six (a damaged play) starts on the
// last one rather than on no formation at all.
uint32_t starting_formation(uint8_t* rdram, dideve_context* ctx) {
    if (side(rdram, ctx) == defense_side) {
        if (!any_path_drawn(rdram))
            return 0;
        const uint32_t stored = byte(rdram, play_edit_buffer + play_record::formation);
        // A stored 3 stays 3, while a stored 9 becomes 5.
        return stored < defense_formation_count ? stored : defense_formation_count - 1;
    }
    if (play_kind(rdram) == goal_line_kind)
        return goal_line_formation;
    if (play_kind(rdram) == short_yardage_kind)
        return short_yardage_formation;
    // An ordinary offense play opens here whatever formation the buffer holds.
    return first_offense_formation;
}

} // namespace

// a0 = only the defaults when nonzero, a1 = the side (1 defense, any other
// offense).
extern "C" void ovl_b_func_8030BD34(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030BD34, 0x8030BD34) {
        {
            const uint32_t defaults = low(ctx->r4);
            const uint32_t side_given = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_defaults) = defaults;
            frame_word(rdram, ctx, frame_side) = side_given;
            // Follows the store of frame_side, which it reads through side(). It also looks at the
            // old paths and formation, so it has to run before clear_formation.
            frame_word(rdram, ctx, frame_formation) = starting_formation(rdram, ctx);
            frame_word(rdram, ctx, frame_confirmed) = 0;
        }
        // Clearing drops the drawn paths, so a defense play that has some is asked about first,
        // and a zero answer returns with the buffer untouched. With the defaults flag set they are
        // replaced without a question.
        if (side(rdram, ctx) == defense_side && frame_word(rdram, ctx, frame_defaults) == 0 && any_path_drawn(rdram)) {
            set_arguments(ctx, formation_picker_replace_question);
            QUARN_CALL(replace, ovl_b_func_80308324);
            if (low(ctx->r2) == 0) {
                close_frame(ctx, frame_size);
                return;
            }
        }
        // The clear comes first because it wipes roles, flags and the lead figure, which
        // write_formation then fills in.
        clear_formation(rdram);
        write_formation(rdram, side(rdram, ctx), frame_word(rdram, ctx, frame_formation));
        set_arguments(ctx, frame_word(rdram, ctx, frame_side));
        QUARN_CALL(panel, ovl_b_func_803074B4);
        // The starting formation is already written and the panel called, so leaving here is a
        // complete result.
        if (frame_word(rdram, ctx, frame_defaults) != 0 || special_kind(rdram)) {
            close_frame(ctx, frame_size);
            return;
        }

        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(old_texts_gone, func_8027A010);
        set_arguments(ctx, choice_screen::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(old_pictures_gone, func_80278088);
        for (frame_word(rdram, ctx, frame_piece) = 0; frame_word(rdram, ctx, frame_piece) < choice_screen::pieces;
             ++frame_word(rdram, ctx, frame_piece)) {
            set_choice_piece_arguments(rdram, ctx, screen(rdram, ctx), frame_word(rdram, ctx, frame_piece),
                                       frame_word(rdram, ctx, frame_formation));
            QUARN_CALL(piece, func_8024D610);
            finish_choice_piece(rdram, frame_word(rdram, ctx, frame_piece), low(ctx->r2));
            // r2 is the result of the piece just made; the bar's is kept because the bar is moved
            // later.
            if (frame_word(rdram, ctx, frame_piece) == choice_screen::bar)
                frame_word(rdram, ctx, frame_bar) = low(ctx->r2);
        }
        for (frame_word(rdram, ctx, frame_piece) = 0; frame_word(rdram, ctx, frame_piece) < choice_screen::lines;
             ++frame_word(rdram, ctx, frame_piece)) {
            set_choice_line_arguments(rdram, ctx, screen(rdram, ctx), frame_word(rdram, ctx, frame_piece));
            QUARN_CALL(line, func_8027A374);
        }

        // Equal at the start, so nothing is written again until a step really changes the
        // formation.
        frame_word(rdram, ctx, frame_shown) = frame_word(rdram, ctx, frame_formation);
        while (frame_word(rdram, ctx, frame_confirmed) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if ((user_presses(rdram) & (choice_screen::directions | choice_screen::select_button)) == 0)
                continue;
            // Select does not cut the pass short: the steps below still run, so a direction seen
            // with it is applied and written before the loop stops.
            if ((user_presses(rdram) & choice_screen::select_button) != 0) {
                frame_word(rdram, ctx, frame_confirmed) = 1;
                set_choice_cue(rdram, ctx, true);
                QUARN_CALL(select_cue, func_8027BF6C);
            }
            {
                const uint32_t count = formation_count(rdram, ctx);
                const uint32_t formation = frame_word(rdram, ctx, frame_formation);
                // Wraps by side: up from 0 gives 6 for offense and 5 for defense, and down from
                // there gives 0. Up is tested first, so it wins over down.
                if ((user_presses(rdram) & choice_screen::up) != 0)
                    frame_word(rdram, ctx, frame_formation) = formation == 0 ? count - 1 : formation - 1;
                else if ((user_presses(rdram) & choice_screen::down) != 0)
                    frame_word(rdram, ctx, frame_formation) = (formation + 1) % count;
            }
            if (frame_word(rdram, ctx, frame_formation) != frame_word(rdram, ctx, frame_shown)) {
                set_choice_cue(rdram, ctx, false);
                QUARN_CALL(change_cue, func_8027BF6C);
                move_choice_bar(rdram, screen(rdram, ctx), frame_word(rdram, ctx, frame_bar),
                                frame_word(rdram, ctx, frame_formation));
                call_with(rdram, ctx, func_80276FE0, frame_word(rdram, ctx, frame_bar));
                // Written before the panel call so that the call finds the new formation in the
                // buffer. No second clear is needed for the paths, whose later points are still
                // zero from the first.
                write_formation(rdram, side(rdram, ctx), frame_word(rdram, ctx, frame_formation));
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(shown, ovl_b_func_803074B4);
                frame_word(rdram, ctx, frame_shown) = frame_word(rdram, ctx, frame_formation);
            }
        }

        // Reached only through select; the buffer already holds the confirmed formation, so only
        // the screen is left to tidy.
        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, choice_screen::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(pictures_gone, func_80278088);
        close_frame(ctx, frame_size);
    }
}
