// The play kind picker: the edited play takes one of its side's two kinds,
// chosen with a bar over two lines; on offense the formation picker
// follows, which places the figures for the kind.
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

// Doubles as the modulus for moving the bar and as the "no line matches" result, so only 0 and 1
// may index the kind tables.
constexpr uint32_t kinds = 2;
constexpr uint32_t defense_side = 1;

constexpr ChoiceScreen offense_screen{0x0A0004B9, 0x0A0004BB, 0x0A0004BA, 200.0f, 199.0f, 240.0f, 250};
constexpr ChoiceScreen defense_screen{0x0A00016F, 0x0A000171, 0x0A000170, 200.0f, 199.0f, 240.0f, 250};

// Frame: the calls' argument slots, the new-play flag, the side, the line
// chosen, the one shown, the bar, the piece or line being made and whether
// the user selected.
constexpr uint32_t frame_size = outgoing_area + 0x20;
// Whatever must outlast a QUARN_CALL is kept in these frame words; the C++ locals below live in
// inner blocks that contain no call.
constexpr uint32_t frame_new_play = outgoing_area;
constexpr uint32_t frame_side = outgoing_area + 4;
constexpr uint32_t frame_line = outgoing_area + 8;
constexpr uint32_t frame_shown = outgoing_area + 12;
constexpr uint32_t frame_bar = outgoing_area + 16;
constexpr uint32_t frame_piece = outgoing_area + 20;
constexpr uint32_t frame_selected = outgoing_area + 24;

// Reads the side from the frame, so this and the helpers built on it work only after the frame is
// open and the side stored.
bool defense(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_side) == defense_side; }
const ChoiceScreen& screen(uint8_t* rdram, dideve_context* ctx) {
    return defense(rdram, ctx) ? defense_screen : offense_screen;
}
// The table has one 32-bit word per line, hence the 4 * line. The line is not checked here;
// callers pass 0 or 1.
uint32_t kind_value(uint8_t* rdram, dideve_context* ctx, uint32_t line) {
    return word(rdram, (defense(rdram, ctx) ? defense_kinds : offense_kinds) + 4 * line);
}
uint32_t kind_address() { return play_edit_buffer + play_record::play_kind; }

// The line of the play's kind; a kind of neither value shows the bar one
// line below both.
uint32_t line_of_kind(uint8_t* rdram, dideve_context* ctx) {
    // The record holds the kind as one byte while the table holds words, so a table value above
    // 255 would never match. With equal entries the first line wins.
    for (uint32_t line = 0; line < kinds; ++line)
        if (kind_value(rdram, ctx, line) == byte(rdram, kind_address()))
            return line;
    return kinds;
}

} // namespace

// a0 = a new play's defaults only when nonzero, a1 = the side (1 defense,
// else offense).
extern "C" void ovl_b_func_8030A8FC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030A8FC, 0x8030A8FC) {
        {
            const uint32_t new_play = low(ctx->r4);
            // Any value but 1 becomes 0, so the stored side can be handed on unchanged as an
            // argument.
            const uint32_t side = low(ctx->r5) == defense_side ? defense_side : 0;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_new_play) = new_play;
            frame_word(rdram, ctx, frame_side) = side;
            frame_word(rdram, ctx, frame_selected) = 0;
            if (new_play != 0) {
                // A new play gets the first line's kind before the formation picker runs. This
                // leaves play_changed alone, unlike a move of the bar.
                byte(rdram, kind_address()) = static_cast<uint8_t>(kind_value(rdram, ctx, 0));
                frame_word(rdram, ctx, frame_line) = 0;
            } else {
                frame_word(rdram, ctx, frame_line) = line_of_kind(rdram, ctx);
            }
        }
        // Asked only for an existing offense play with paths drawn. An answer of 0 returns before
        // the kind or play_changed is touched and before the formation picker opens.
        if (!defense(rdram, ctx) && frame_word(rdram, ctx, frame_new_play) == 0 && any_path_drawn(rdram)) {
            set_arguments(ctx, play_kind_picker_replace_question);
            QUARN_CALL(replace, ovl_b_func_80308324);
            if (low(ctx->r2) == 0) {
                close_frame(ctx, frame_size);
                return;
            }
        }
        // A new play never shows the bar: defense ends here with its kind set, offense goes
        // straight on to the formation picker with the nonzero flag passed along.
        if (frame_word(rdram, ctx, frame_new_play) != 0) {
            if (!defense(rdram, ctx)) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_new_play), 0);
                QUARN_CALL(new_formation, ovl_b_func_8030BD34);
            }
            close_frame(ctx, frame_size);
            return;
        }

        // The panel takes this argument as the marker mode for its figures, so the side doubles as
        // that mode.
        set_arguments(ctx, frame_word(rdram, ctx, frame_side));
        QUARN_CALL(panel, ovl_b_func_803074B4);
        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(old_texts_gone, func_8027A010);
        set_arguments(ctx, choice_screen::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(old_pictures_gone, func_80278088);
        for (frame_word(rdram, ctx, frame_piece) = 0; frame_word(rdram, ctx, frame_piece) < choice_screen::pieces;
             ++frame_word(rdram, ctx, frame_piece)) {
            set_choice_piece_arguments(rdram, ctx, screen(rdram, ctx), frame_word(rdram, ctx, frame_piece),
                                       frame_word(rdram, ctx, frame_line));
            QUARN_CALL(piece, func_8024D610);
            // The new piece is still in r2 for the test that follows, because this helper is not
            // given ctx. Another engine call in between could replace it before the bar is
            // recorded.
            finish_choice_piece(rdram, frame_word(rdram, ctx, frame_piece), low(ctx->r2));
            if (frame_word(rdram, ctx, frame_piece) == choice_screen::bar)
                frame_word(rdram, ctx, frame_bar) = low(ctx->r2);
        }
        for (frame_word(rdram, ctx, frame_piece) = 0; frame_word(rdram, ctx, frame_piece) < choice_screen::lines;
             ++frame_word(rdram, ctx, frame_piece)) {
            set_choice_line_arguments(rdram, ctx, screen(rdram, ctx), frame_word(rdram, ctx, frame_piece));
            QUARN_CALL(line, func_8027A374);
        }

        // Starting equal means nothing is redrawn or written until the bar moves. If the play's
        // kind matched neither line, selecting at once leaves that kind as it was.
        frame_word(rdram, ctx, frame_shown) = frame_word(rdram, ctx, frame_line);
        // The flag is tested only at the top, so a tick with both select and a direction still
        // moves the bar and stores the new kind before the loop ends.
        while (frame_word(rdram, ctx, frame_selected) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if ((user_presses(rdram) & (choice_screen::directions | choice_screen::select_button)) == 0)
                continue;
            if ((user_presses(rdram) & choice_screen::select_button) != 0) {
                frame_word(rdram, ctx, frame_selected) = 1;
                set_choice_cue(rdram, ctx, true);
                QUARN_CALL(select_cue, func_8027BF6C);
            }
            {
                const uint32_t line = frame_word(rdram, ctx, frame_line);
                if ((user_presses(rdram) & choice_screen::up) != 0)
                    frame_word(rdram, ctx, frame_line) = (line < 1 ? kinds : line) - 1;
                else if ((user_presses(rdram) & choice_screen::down) != 0)
                    frame_word(rdram, ctx, frame_line) = (line + 1) % kinds;
            }
            if (frame_word(rdram, ctx, frame_line) != frame_word(rdram, ctx, frame_shown)) {
                set_choice_cue(rdram, ctx, false);
                QUARN_CALL(change_cue, func_8027BF6C);
                move_choice_bar(rdram, screen(rdram, ctx), frame_word(rdram, ctx, frame_bar),
                                frame_word(rdram, ctx, frame_line));
                // Set on the first move and not cleared here, so moving away and back still counts
                // as a change when the leaving step decides whether to offer a save.
                word(rdram, play_changed) = 1;
                // The kind goes into the edit buffer on each move rather than on select. The line
                // is 0 or 1 by now, since a move never yields 2.
                byte(rdram, kind_address()) =
                    static_cast<uint8_t>(kind_value(rdram, ctx, frame_word(rdram, ctx, frame_line)));
                set_arguments(ctx, frame_word(rdram, ctx, frame_side));
                QUARN_CALL(shown, ovl_b_func_803074B4);
                frame_word(rdram, ctx, frame_shown) = frame_word(rdram, ctx, frame_line);
            }
        }

        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, choice_screen::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(pictures_gone, func_80278088);
        // Offense continues to the formation picker even if the kind stayed the same. The first 0
        // marks an existing play, the second is the offense side.
        if (!defense(rdram, ctx)) {
            set_arguments(ctx, 0, 0);
            QUARN_CALL(formation, ovl_b_func_8030BD34);
        }
        close_frame(ctx, frame_size);
    }
}
