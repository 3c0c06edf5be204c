// The hub's two editing items: the player points at one side of a ready
// game and either renames the entrant there or picks another entrant to
// trade slots with. Both share the slot selector below.
#include "ready_games.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

constexpr uint32_t slot_cursor_image = 0x0A00058F;
// Added to the x of the side's place: for a place at x = 100 the cursor stands at 40 when renaming
// and at 50 when reseating.
constexpr float rename_offset = -60.0f;
constexpr float reseat_offset = -50.0f;
constexpr uint32_t renaming = 0;

// Frame: the calls' argument slots, then the port, the item (renaming or
// reseating), the cursor, the games listed, the game and side, the done
// flag, the last buttons and directions, the field that changed and
// whether it did, and the rename prompt.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_item = frame_port + 4;
constexpr uint32_t frame_cursor = frame_port + 8;
constexpr uint32_t frame_listed = frame_port + 12;
constexpr uint32_t frame_game = frame_port + 16;
constexpr uint32_t frame_side = frame_port + 20;
constexpr uint32_t frame_done = frame_port + 24;
constexpr uint32_t frame_last_buttons = frame_port + 28;
constexpr uint32_t frame_last_directions = frame_port + 32;
constexpr uint32_t frame_field = frame_port + 36;
constexpr uint32_t frame_changed = frame_port + 40;
constexpr uint32_t frame_prompt = frame_port + 44;
// Twelve words of four bytes follow the argument slots, the last at +44, hence 48. A new word has
// to raise this size, and open_frame and close_frame must be given the same one.
constexpr uint32_t frame_size = frame_port + 48;

float offset(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_item) == renaming ? rename_offset : reseat_offset;
}
// Looks the entrant up from the frame's game and side at each call, so the answer follows the
// cursor and the current seating. It is tournament::none for a slot that is still undecided.
int32_t pointed_entrant(uint8_t* rdram, dideve_context* ctx) {
    return side_entrant(rdram, frame_word(rdram, ctx, frame_game), frame_word(rdram, ctx, frame_side));
}

// Down goes to the second side, then on to the next game (to its second
// side while its first is undecided); up comes back the same way, never
// leaving the list. Whether the cursor moved.
bool step(uint8_t* rdram, dideve_context* ctx, uint32_t directions) {
    // Both are references into the frame, so the assignments below move the stored selection
    // itself and place_cursor sees them afterwards.
    uint32_t& game = frame_word(rdram, ctx, frame_game);
    uint32_t& side = frame_word(rdram, ctx, frame_side);
    const uint32_t listed = frame_word(rdram, ctx, frame_listed);
    if (directions == screen::down) {
        // Written as game + 1 because the counts are unsigned: listed - 1 would wrap to a huge
        // limit for an empty list. With two games listed, game 1 side 1 is the last stop (1 + 1 >=
        // 2).
        if (side == 1 && game + 1 >= listed)
            return false;
        if (side == 0) {
            side = 1;
        } else {
            game += 1;
            // From game 0 side 1, down lands on game 1 side 0 when that entrant is known, and on
            // game 1 side 1 when it is not.
            side = side_entrant(rdram, game, 0) == tournament::none ? 1 : 0;
        }
        return true;
    }
    if (directions == screen::up) {
        if (side == 0 && game == 0)
            return false;
        // An undecided first side is passed over: from game 2 side 1 with no entrant on side 0,
        // control falls through to game 1 side 1.
        if (side == 1 && side_entrant(rdram, game, 0) != tournament::none) {
            side = 0;
            return true;
        }
        if (game == 0)
            return false;
        game -= 1;
        side = 1;
        return true;
    }
    return false;
}

void place_cursor(uint8_t* rdram, dideve_context* ctx) {
    const Place place = ready_game_place(rdram, frame_word(rdram, ctx, frame_game), frame_word(rdram, ctx, frame_side));
    move_object(rdram, frame_word(rdram, ctx, frame_cursor), place.x + offset(rdram, ctx), place.y);
}

} // namespace

// The slot selector and the two items' actions: a0 = the controller port,
// a1 = 0 to rename, 1 to reseat.
extern "C" void entrant_slot_screen(uint8_t* rdram, dideve_context* ctx) {
    // Whatever has to outlive a QUARN_CALL is kept in frame words, while C++ locals stay inside
    // blocks that close before the next such call. Keep to that when adding state here.
    QUARN_RESUMABLE(entrant_slot_screen, 0xC10C0000) {
        {
            const uint32_t port = low(ctx->r4);
            const uint32_t item = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_item) = item;
            frame_word(rdram, ctx, frame_game) = 0;
            frame_word(rdram, ctx, frame_side) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
            const Place first = ready_game_place(rdram, 0, 0);
            main_segment::set_sprite_arguments(rdram, ctx, slot_cursor_image, first.x + offset(rdram, ctx), first.y,
                                               first.z - 2.0f, screen::pop_up_cursors);
        }
        QUARN_CALL(cursor, func_8027785C);
        // The new cursor's handle comes back in v0 and has to be stored before the next call,
        // which returns its own result there.
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        // Read once, before the loop, so step works with the same limit for the whole stay on this
        // screen.
        frame_word(rdram, ctx, frame_listed) = call_with(rdram, ctx, func_8026120C, 1);
        // Both readings are taken before the loop so that its first pass has something to compare
        // with; otherwise field_changed would work on whatever the frame happened to hold.
        frame_word(rdram, ctx, frame_last_buttons) = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_last_directions) = new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));

        while (frame_word(rdram, ctx, frame_done) == 0) {
            {
                const uint32_t buttons = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
                // The field is 0 when the reading has not changed, so one press is acted on once
                // and not again on each pass.
                frame_word(rdram, ctx, frame_field) =
                    field_changed(rdram, ctx, frame_last_buttons, buttons) ? buttons : 0;
            }
            if (frame_word(rdram, ctx, frame_field) == screen::back) {
                set_select_cue(rdram, ctx);
                QUARN_CALL(back_cue, func_8027BF6C);
                // Only marks the end: this pass still handles the directions and sleeps once
                // before the loop test stops it.
                frame_word(rdram, ctx, frame_done) = 1;
            } else if (frame_word(rdram, ctx, frame_field) == screen::confirm &&
                       frame_word(rdram, ctx, frame_item) == renaming) {
                set_select_cue(rdram, ctx);
                QUARN_CALL(rename_cue, func_8027BF6C);
                // These two calls on the hub's images and texts are undone by the pair at the end
                // of this branch, so no path between them may leave early.
                call_with(rdram, ctx, func_80278820, screen::hub_images, screen::every);
                call_with(rdram, ctx, func_8027A884, screen::hub_texts, screen::every);
                {
                    const Place box = pop_up_place(rdram);
                    set_text_at(rdram, ctx, screen::prompt_font, screen::titles, box.x + 5.0f, box.y + 165.0f,
                                box.z - 50.0f);
                    set_arguments(ctx, rename_prompt_format, screen::centred, screen::yellow);
                }
                QUARN_CALL(prompt, func_8027A374);
                // Kept in the frame because the name entry returns its own result in v0, and the
                // prompt's handle is needed to remove it afterwards.
                frame_word(rdram, ctx, frame_prompt) = low(ctx->r2);
                // A slot without an entrant has no name to enter.
                if (pointed_entrant(rdram, ctx) != tournament::none) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_port),
                                  tournament::participant(static_cast<uint32_t>(pointed_entrant(rdram, ctx))));
                    QUARN_CALL(name_entry, ovl_c_func_802F0498);
                    // The list is drawn again only when a name was really entered; backing out of
                    // the entry returns another value and leaves the list as it was.
                    if (low(ctx->r2) == 1) {
                        QUARN_CALL(renamed_list, ovl_c_func_802F2020);
                    }
                }
                // The clean-up from here on runs for an undecided slot too, since the prompt was
                // already put up before the entrant was looked up.
                set_arguments(ctx, frame_word(rdram, ctx, frame_prompt));
                QUARN_CALL(prompt_gone, func_80279EB0);
                QUARN_CALL(summary, ovl_c_func_802F22F0);
                call_with(rdram, ctx, func_80278924, screen::hub_images, screen::every);
                call_with(rdram, ctx, func_8027A8CC, screen::hub_texts, screen::every);
            } else if (frame_word(rdram, ctx, frame_field) == screen::confirm) {
                // Paired with the call on the same cursor after the picker returns; the cursor
                // object itself lives on, so its handle stays valid.
                call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_cursor));
                set_arguments(ctx, frame_word(rdram, ctx, frame_port), frame_word(rdram, ctx, frame_game),
                              frame_word(rdram, ctx, frame_side), tournament::record);
                QUARN_CALL(picker, ovl_c_func_802F1618);
                call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_cursor));
                set_select_cue(rdram, ctx);
                QUARN_CALL(reseat_cue, func_8027BF6C);
            }
            {
                const uint32_t directions = new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_changed) = 0;
                if (field_changed(rdram, ctx, frame_last_directions, directions)) {
                    frame_word(rdram, ctx, frame_changed) = 1;
                    // From here the field no longer holds buttons but whether the cursor moved.
                    // That is why the button branches must come before the directions are read.
                    frame_word(rdram, ctx, frame_field) = step(rdram, ctx, directions) ? 1 : 0;
                }
            }
            if (frame_word(rdram, ctx, frame_changed) != 0) {
                // A changed direction that moves nothing, such as a release or a push past the end
                // of the list, is silent; the cursor is then merely put back where it already
                // stands.
                if (frame_word(rdram, ctx, frame_field) != 0) {
                    set_move_cue(rdram, ctx);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                place_cursor(rdram, ctx);
            }
            set_arguments(ctx, 1);
            // Sleeping once per pass lets the other processes run; without it the loop would hold
            // the processor until the player left.
            QUARN_CALL(tick, process_sleep);
        }

        // Only the cursor is removed, being the one object this screen still owns; the list and
        // the hub's items are cleared by the hub.
        set_arguments(ctx, frame_word(rdram, ctx, frame_cursor));
        QUARN_CALL(cursor_gone, func_80277DE0);
        close_frame(ctx, frame_size);
    }
}

// Reseat: a0 = the controller port, a1 = the record.
extern "C" void ovl_c_func_802F1868(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F1868, 0x802F1868) {
        // Replaces the record the hub passed in a1, which the selector does not need because it
        // names tournament::record itself. The port in a0 goes through untouched.
        ctx->r5 = 1;
        QUARN_CALL(screen, entrant_slot_screen);
    }
}

// Rename: a0 = the controller port, a1 = the record.
extern "C" void ovl_c_func_802F1B58(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F1B58, 0x802F1B58) {
        // As in the reseat entry, a1 becomes the item code and a0 is passed on as it came.
        ctx->r5 = renaming;
        QUARN_CALL(screen, entrant_slot_screen);
    }
}
