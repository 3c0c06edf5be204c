// The pick-slot menu of a player: options 0-2 open the entry browser for
// that pick slot, option 3 leaves. The chosen option stays white while the
// browser runs, the others grey.
#include "picks_code.hpp"

using namespace ovl_b;
using namespace ovl_b::picks;

namespace {

// Added to the player to give that player's menu number: player 0 has menu 12, player 1 menu 13.
constexpr uint32_t first_pick_menu = 12;
constexpr uint32_t menu_owner = 0xC0C;
// Choices below this one double as pick slot numbers.
constexpr uint32_t leave_option = 3;
constexpr uint32_t choice_cue = 0x1E;

// Frame: the calls' argument slots, then the player and whether the menu
// is drawn afresh before its input loop.
constexpr uint32_t frame_player = outgoing_area;
constexpr uint32_t frame_redraw = frame_player + 4;
constexpr uint32_t frame_size = frame_player + 8;

// Found from the player in the frame, not from current_menu, so it already works before
// clear_flags has set that word.
uint32_t pick_menu(uint8_t* rdram, dideve_context* ctx) {
    return ovl_b::current_menu_record(first_pick_menu + frame_word(rdram, ctx, frame_player));
}
uint32_t selected(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, pick_menu(rdram, ctx) + ovl_b::menu_record::cursor);
}

// Every option white again (their flags cleared), the player's menu the
// current one.
void clear_flags(uint8_t* rdram, dideve_context* ctx) {
    // Set first because neither call below is told which menu it works on.
    word(rdram, ovl_b::current_menu) = first_pick_menu + frame_word(rdram, ctx, frame_player);
    call_with(rdram, ctx, ovl_b_func_8030A814, 0);
    call_with(rdram, ctx, ovl_b_func_80303F88);
}

} // namespace

// a0 = the player.
extern "C" void ovl_b_func_8030F724(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030F724, 0x8030F724) {
        {
            const uint32_t player_index = low(ctx->r4);
            open_frame(ctx, frame_size);
            // Must be stored before pick_menu is used below, which reads the player back from the
            // frame.
            frame_word(rdram, ctx, frame_player) = player_index;
            frame_word(rdram, ctx, frame_redraw) = 1;
            word(rdram, pick_menu(rdram, ctx) + ovl_b::menu_record::cursor) = 0;
            clear_flags(rdram, ctx);
        }
        for (;;) {
            // Skipped only after a choice above leave_option, when the pictures and texts are
            // still up.
            if (frame_word(rdram, ctx, frame_redraw) != 0) {
                set_arguments(ctx, menu_owner);
                QUARN_CALL(menu_frame, ovl_b_func_80309FBC);
                set_arguments(ctx, 0);
                QUARN_CALL(option_texts, ovl_b_func_803074B4);
                call_with(rdram, ctx, ovl_b_func_80303F88);
            }
            QUARN_CALL(input, ovl_b_func_8030A174);
            main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, choice_cue, 0xB4, 0x7F, 10);
            QUARN_CALL(choice_cue, func_8027BF6C);
            set_arguments(ctx, selected(rdram, ctx), ovl_b::editor_sprite_flags);
            QUARN_CALL(flash, ovl_b_func_8030A55C);
            // The branches below test this copy instead of reading the cursor again.
            word(rdram, menu_choice) = selected(rdram, ctx);
            // Flags every option, then the chosen one is cleared again; the other order would grey
            // it too. With the cursor on 2, the word at disabled + 8 goes back to 0.
            call_with(rdram, ctx, ovl_b_func_8030A814, 1);
            // The record may claim more options than it has flags for.
            if (selected(rdram, ctx) < ovl_b::menu_record::most_items)
                word(rdram, pick_menu(rdram, ctx) + ovl_b::menu_record::disabled + 4 * selected(rdram, ctx)) = 0;
            call_with(rdram, ctx, ovl_b_func_80303F88);
            if (word(rdram, menu_choice) < leave_option) {
                // The choice goes over unchanged as the pick slot: option 1 edits slot 1.
                set_arguments(ctx, word(rdram, menu_choice), frame_word(rdram, ctx, frame_player));
                QUARN_CALL(browser, ovl_b_func_80310130);
                // The menu is removed only once the browser returns, so it stays up meanwhile; the
                // next pass then builds it anew without doubling it.
                set_arguments(ctx, menu_owner, 0xFFFFFFFF);
                QUARN_CALL(menu_gone, func_80278088);
                set_arguments(ctx, menu_owner, 0xFFFFFFFF);
                QUARN_CALL(labels_gone, func_8027A010);
                // Undoes the greying from this choice and makes this menu current again, whatever
                // the browser left there.
                clear_flags(rdram, ctx);
                frame_word(rdram, ctx, frame_redraw) = 1;
            } else if (word(rdram, menu_choice) == leave_option) {
                set_arguments(ctx, menu_owner, 0xFFFFFFFF);
                QUARN_CALL(last_menu_gone, func_80278088);
                set_arguments(ctx, menu_owner, 0xFFFFFFFF);
                QUARN_CALL(last_labels_gone, func_8027A010);
                word(rdram, ovl_b::edit_slot) = 0xFFFFFFFF;
                word(rdram, pick_menu(rdram, ctx) + ovl_b::menu_record::cursor) = 0;
                // Comes last, as pick_menu above still reads the player from the frame.
                close_frame(ctx, frame_size);
                return;
            } else {
                set_arguments(ctx, 1);
                QUARN_CALL(other_choice, process_sleep);
                call_with(rdram, ctx, ovl_b_func_80303F88);
                // Nothing was deleted on this path, so the next pass goes straight to input;
                // drawing again would add a second set over the first.
                frame_word(rdram, ctx, frame_redraw) = 0;
            }
        }
    }
}
