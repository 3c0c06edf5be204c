// The load and save screen of the season and tournament modes: it makes sure
// the chosen port's Controller Pak can be used, reads the mode's four save
// slots from the game's pak file, lists them, and copies the live
// tournament or season out of the chosen slot (load) or into it (save).
#include "pak_screen.hpp"
#include "save_slots.hpp"

#include <main_segment/product_words.hpp>
#include <main_segment/tournament.hpp>
#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::pak_screen;

namespace {

// Byte offsets into the stack frame that func_802679B8 opens. Whatever has to last across a
// QUARN_CALL is kept here and not in a C++ local, and the helpers below read it back from here.
// frame_used spans four words, 0x38 to 0x47, so a fifth slot would run into frame_held.
constexpr uint32_t frame_size = 0x68;
constexpr uint32_t frame_direction = 0x20; // 0 load, 1 save
constexpr uint32_t frame_port = 0x24;
constexpr uint32_t frame_player = 0x28;
constexpr uint32_t frame_mode = 0x2C;
constexpr uint32_t frame_slots = 0x30;  // the slot buffer
constexpr uint32_t frame_header = 0x34; // the header buffer
constexpr uint32_t frame_used = 0x38;   // four slot-used words
// The direction last seen held. The list loop moves the cursor only when a new reading differs
// from it.
constexpr uint32_t frame_held = 0x48;
constexpr uint32_t frame_cursor = 0x4C;
constexpr uint32_t frame_cursor_sprite = 0x50;
constexpr uint32_t frame_state = 0x54;
// Reused from step to step: a pak access's code, a flag to play the cursor cue, the button press,
// a flag to ask about overwriting, and at the end the screen's own return value. Each use has to
// be over before the next one begins.
constexpr uint32_t frame_result = 0x58;

// The list's states.
constexpr uint32_t choosing = 0;
// Set as soon as the player confirms, before the slot is checked. An empty slot on a load, or a
// refused overwrite, sets the state back to choosing, so the loop ends with this value only when
// the choice stands.
constexpr uint32_t chosen = 1;
// Also set when the player gives up after a read error. The list is then not drawn and no cursor
// sprite is made.
constexpr uint32_t backed_out = 2;

constexpr uint32_t error_y = 0xB4;
constexpr uint32_t write_error_y = 0xC0;
constexpr uint32_t dialog_z = 5;
constexpr uint32_t reading_ticks = 2;
constexpr uint32_t writing_ticks = 5;

constexpr uint32_t cursor_image = 0x0A00058F;
// Only the starting x. place_cursor puts the line's own x in its place right after the sprite is
// made.
constexpr float cursor_x = 170.0f;
constexpr float cursor_y = 130.0f;
constexpr float cursor_z = 10.0f;
constexpr uint32_t cursor_tag = 0x6001;
constexpr int32_t cursor_offset = 20;
// Has to equal the list's line_spacing. The lines start at y 132 and the cursor at 130, so the
// cursor stays 2 below its line only while both step by 20.
constexpr float slot_spacing = 20.0f;
constexpr uint32_t last_slot = save_slots::slot_count - 1;
constexpr uint32_t direction_up = 1;
constexpr uint32_t direction_down = 2;

constexpr uint32_t overwrite_question = 9;
constexpr float question_x = 256.0f;
constexpr float question_y = 115.0f;
constexpr float question_z = 10.0f;

// Rule halfwords by their index: the tournament's and the season's.
constexpr uint32_t tournament_rules = 1;
constexpr uint32_t season_rules = 2;

// A failed allocation is reported through the error dialog with a code that
// no pak access gives.
constexpr uint32_t no_memory = 0x100;

uint32_t controlling_player(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_player); }
uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
bool tournament_mode(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_mode) == save_slots::tournament_mode;
}
bool season_mode(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_mode) == save_slots::season_mode;
}
bool saving(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_direction) != 0; }
uint32_t cursor(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_cursor); }

// Any mode but the tournament gets the season's size, so the buffer for four slots is 4 * 0x238 =
// 0x8E0 bytes in the tournament and 4 * 0x774 = 0x1DD0 otherwise.
uint32_t slot_size(uint8_t* rdram, dideve_context* ctx) {
    return tournament_mode(rdram, ctx) ? save_slots::tournament_slot_size : save_slots::season_slot_size;
}
// The slots lie back to back, so cursor 2 in a season gives the buffer's address plus 0xEE8.
// Usable only once the list is up, since the cursor word is not set before that.
uint32_t chosen_slot(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_slots) + slot_size(rdram, ctx) * cursor(rdram, ctx);
}

// Only loads the arguments. The text appears with the func_8027A374 call that the caller makes
// next, so nothing that changes the argument registers may come between the two.
void set_message(uint8_t* rdram, dideve_context* ctx, uint32_t message) {
    set_text(rdram, ctx, message_font, status_owner, message_x, message_y, pak_text_z);
    set_arguments(ctx, message, text_size, line_colour);
}

void place_cursor(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = frame_word(rdram, ctx, frame_cursor_sprite);
    // Without a sprite there is nothing to move. The list still works, with no cursor to be seen.
    if (record == 0)
        return;
    const uint32_t slot = cursor(rdram, ctx);
    write_float(rdram, record + sprite::y, cursor_y - slot_spacing * static_cast<float>(slot));
    // The list stores the x of each line's text sprite in line_x, so it must have run first. For
    // slot 2 with a line x of 190 the cursor goes to x 170, y 90. The word is read as signed, so a
    // stored 0 gives -20 and not a huge number.
    write_float(rdram, record + sprite::x,
                static_cast<float>(as_signed(word(rdram, save_slots::line_x + 4 * slot)) - cursor_offset));
}

// The list hidden while a question or a refusal is on; shown again after.
void set_list_shown(uint8_t* rdram, dideve_context* ctx, bool shown) {
    call_with(rdram, ctx, shown ? func_8027A8CC : func_8027A884, status_owner, 0xFFFFFFFF);
    // The cursor is a sprite and not one of the owner's texts, so it is hidden and shown by a call
    // of its own.
    if (frame_word(rdram, ctx, frame_cursor_sprite) != 0)
        call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8, frame_word(rdram, ctx, frame_cursor_sprite));
}

// The rule halfword of a mode into the header's first halfword.
void set_header_rules(uint8_t* rdram, dideve_context* ctx, uint32_t rules) {
    // The call leaves the address of the rule halfword in v0. Only the first two bytes of the
    // 8-byte header are replaced; the other six stay as they are in the buffer and are handed to
    // the write with them.
    call_with(rdram, ctx, func_8025F4F8, rules);
    half(rdram, frame_word(rdram, ctx, frame_header)) = half(rdram, low(ctx->r2));
}

bool advanced() { return quarn_adv != 0; }

} // namespace

// a0 direction (0 load, 1 save), a1 port, a2 player. v0 = 1 when a slot was
// loaded or saved, or when the player gave up at the pak check; 0 when the
// player backed out of the list or gave up after a read or write error.
extern "C" void func_802679B8(uint8_t* rdram, dideve_context* ctx) {
    // The order is fixed: pak check, buffers, read, list, load or write, then one exit that frees
    // both buffers. The two early returns happen while no buffer is held. Past the allocation loop
    // a path has to run on to the end, or the buffers are lost.
    QUARN_RESUMABLE(func_802679B8, 0x802679B8) {
        {
            // Taken out of the registers first, because the calls below load a0 to a2 with
            // arguments of their own.
            const uint32_t direction = low(ctx->r4);
            const uint32_t port = low(ctx->r5);
            const uint32_t player = low(ctx->r6);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_direction) = direction;
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_player) = player;
            // These have to start at 0: the header word lets the allocation loop begin, and the
            // cursor sprite word tells the clean-up whether there is a sprite to delete, which
            // there is not after an abandoned read.
            frame_word(rdram, ctx, frame_slots) = 0;
            frame_word(rdram, ctx, frame_header) = 0;
            frame_word(rdram, ctx, frame_cursor_sprite) = 0;
        }
        set_arguments(ctx, status_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        QUARN_CALL(reprobe, func_802649D4);

        if (call_with(rdram, ctx, func_80003224, port(rdram, ctx)) == 0) {
            // Left in two ways only: the repair reports success, or the player answers the dialog
            // with 0. Any other answer tries the repair again.
            while (true) {
                set_arguments(ctx, port(rdram, ctx));
                QUARN_CALL(repair, func_80003394);
                if (low(ctx->r2) == repaired)
                    break;
                set_dialog_arguments(rdram, ctx, controlling_player(rdram, ctx), port(rdram, ctx), low(ctx->r2),
                                     error_y, dialog_z);
                QUARN_CALL(pak_error, func_80268F38);
                if (low(ctx->r2) == 0) {
                    close_frame(ctx, frame_size);
                    // Giving up here returns 1, the same as a finished load or save, while giving
                    // up later returns 0. The caller cannot tell this case from success by v0
                    // alone.
                    set_result(ctx, 1);
                    return;
                }
            }
        }

        func_8025A26C(rdram, ctx);
        // Read once and kept, so that the buffer size, the read, the list and the write all go by
        // the same mode.
        frame_word(rdram, ctx, frame_mode) = low(ctx->r2);
        set_arguments(ctx, status_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_for_read, func_8027A010);
        for (uint32_t i = 0; i < save_slots::slot_count; ++i)
            frame_word(rdram, ctx, frame_used + 4 * i) = 0;

        // The buffers; an allocation that fails is reported and can be tried
        // again, and nothing is read or written through it.
        while (frame_word(rdram, ctx, frame_header) == 0) {
            set_arguments(ctx, save_slots::slot_count * slot_size(rdram, ctx));
            QUARN_CALL(slot_buffer, malloc_dideve);
            frame_word(rdram, ctx, frame_slots) = low(ctx->r2);
            set_arguments(ctx, save_slots::header_size);
            QUARN_CALL(header_buffer, malloc_dideve);
            frame_word(rdram, ctx, frame_header) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_slots) != 0 && frame_word(rdram, ctx, frame_header) != 0)
                break;
            // One of the two allocations may have succeeded alone, so both words go to the free
            // call before they are cleared. Otherwise a retry would leave that buffer behind.
            set_arguments(ctx, frame_word(rdram, ctx, frame_slots));
            QUARN_CALL(free_failed_slots, func_80002AB0);
            set_arguments(ctx, frame_word(rdram, ctx, frame_header));
            QUARN_CALL(free_failed_header, func_80002AB0);
            frame_word(rdram, ctx, frame_slots) = 0;
            frame_word(rdram, ctx, frame_header) = 0;
            set_dialog_arguments(rdram, ctx, controlling_player(rdram, ctx), port(rdram, ctx), no_memory, error_y,
                                 dialog_z);
            QUARN_CALL(memory_error, func_80268F38);
            if (low(ctx->r2) == 0) {
                close_frame(ctx, frame_size);
                set_result(ctx, 0);
                return;
            }
        }

        frame_word(rdram, ctx, frame_state) = choosing;
        // A save reads the slots too. The list has to know which ones are in use, and the write is
        // given the whole buffer, so the three slots not chosen must hold what the pak already
        // has.
        while (true) {
            set_arguments(ctx, status_owner, 0xFFFFFFFF);
            QUARN_CALL(clear_before_read, func_8027A010);
            set_message(rdram, ctx, reading_message);
            QUARN_CALL(reading, func_8027A374);
            set_arguments(ctx, reading_ticks);
            QUARN_CALL(read_pause, process_sleep);
            set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_header),
                          frame_word(rdram, ctx, frame_slots));
            if (tournament_mode(rdram, ctx)) {
                QUARN_CALL(read_tournament, func_80263F2C);
            } else {
                QUARN_CALL(read_season, func_80263D74);
                // Told of the read's code, failures included. It is not given ctx, so v0 still
                // holds that code when it is stored below.
                if (advanced())
                    quarn_adv_slots_read(rdram, low(ctx->r2), frame_word(rdram, ctx, frame_mode),
                                         frame_word(rdram, ctx, frame_slots));
            }
            frame_word(rdram, ctx, frame_result) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_result) == 0)
                break;
            set_arguments(ctx, status_owner, 0xFFFFFFFF);
            QUARN_CALL(clear_after_read_error, func_8027A010);
            set_dialog_arguments(rdram, ctx, controlling_player(rdram, ctx), port(rdram, ctx),
                                 frame_word(rdram, ctx, frame_result), error_y, dialog_z);
            QUARN_CALL(read_error, func_80268F38);
            // Zero gives up; any other answer goes round and reads the pak again from the start.
            if (low(ctx->r2) == 0) {
                frame_word(rdram, ctx, frame_state) = backed_out;
                break;
            }
        }

        if (frame_word(rdram, ctx, frame_state) == choosing) {
            // A direction already held when the list opens counts as seen, so it moves nothing
            // until it changes.
            frame_word(rdram, ctx, frame_held) = call_with(rdram, ctx, func_8024D5E0, controlling_player(rdram, ctx));
            // The third argument is an address inside this frame, so the list writes its four
            // flags straight into frame_used.
            set_arguments(ctx, frame_word(rdram, ctx, frame_direction), frame_word(rdram, ctx, frame_slots),
                          low(ctx->r29) + frame_used);
            if (tournament_mode(rdram, ctx)) {
                QUARN_CALL(tournament_list, func_80268238);
            } else {
                QUARN_CALL(season_list, func_8026837C);
            }
            set_sprite_arguments(rdram, ctx, cursor_image, cursor_x, cursor_y, cursor_z, cursor_tag);
            QUARN_CALL(cursor, func_8027785C);
            frame_word(rdram, ctx, frame_cursor_sprite) = low(ctx->r2);
            // Set before place_cursor, which takes both the line's x and the y from it.
            frame_word(rdram, ctx, frame_cursor) = 0;
            place_cursor(rdram, ctx);
        }

        while (frame_word(rdram, ctx, frame_state) == choosing) {
            {
                const uint32_t held = call_with(rdram, ctx, func_8024D5E0, controlling_player(rdram, ctx));
                // Holding a direction moves one slot only. A release is a change as well and makes
                // the next press count: down, release, down moves two slots.
                if (held != frame_word(rdram, ctx, frame_held)) {
                    frame_word(rdram, ctx, frame_held) = held;
                    func_8025A454(rdram, ctx);
                    const uint32_t slot = cursor(rdram, ctx);
                    // The cursor stops at the ends and does not wrap: down on slot 3 stays on 3,
                    // and up on slot 0 stays on 0.
                    if (held == direction_down)
                        frame_word(rdram, ctx, frame_cursor) = slot < last_slot ? slot + 1 : last_slot;
                    if (held == direction_up)
                        frame_word(rdram, ctx, frame_cursor) = slot > 0 ? slot - 1 : 0;
                    place_cursor(rdram, ctx);
                    // The cue goes by the direction and not by the move, so it plays at the ends
                    // of the list too.
                    frame_word(rdram, ctx, frame_result) = held == direction_down || held == direction_up ? 1 : 0;
                } else {
                    frame_word(rdram, ctx, frame_result) = 0;
                }
            }
            if (frame_word(rdram, ctx, frame_result) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, cursor_cue, cursor_volume, cue_pan, cursor_control);
                QUARN_CALL(cursor_cue, func_8027BF6C);
            }
            frame_word(rdram, ctx, frame_result) = call_with(rdram, ctx, func_8024D548, controlling_player(rdram, ctx));
            if (frame_word(rdram, ctx, frame_result) == press_back ||
                frame_word(rdram, ctx, frame_result) == press_confirm) {
                func_8025A454(rdram, ctx);
                set_cue_arguments(rdram, ctx, menu_bank_name, choice_cue, choice_volume, cue_pan, choice_control);
                QUARN_CALL(choice_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, frame_result) == press_back) {
                frame_word(rdram, ctx, frame_state) = backed_out;
            } else if (frame_word(rdram, ctx, frame_result) == press_confirm) {
                set_list_shown(rdram, ctx, false);
                frame_word(rdram, ctx, frame_state) = chosen;
                {
                    const bool used = frame_word(rdram, ctx, frame_used + 4 * cursor(rdram, ctx)) != 0;
                    // A damaged season slot is flagged as not used by the list, so it ends up here
                    // as well and cannot be loaded.
                    if (!saving(rdram, ctx) && !used)
                        frame_word(rdram, ctx, frame_state) = choosing; // nothing to load
                    frame_word(rdram, ctx, frame_result) = saving(rdram, ctx) && used ? 1 : 0;
                }
                if (frame_word(rdram, ctx, frame_result) != 0) {
                    set_arguments(ctx, overwrite_question, controlling_player(rdram, ctx), float_bits(question_x),
                                  float_bits(question_y));
                    set_stack_arguments(rdram, ctx, {float_bits(question_z)});
                    QUARN_CALL(overwrite, func_80264A20);
                    // Zero means the player refused, and the choice starts again with the cursor
                    // where it was.
                    if (low(ctx->r2) == 0)
                        frame_word(rdram, ctx, frame_state) = choosing;
                }
                if (frame_word(rdram, ctx, frame_state) == choosing)
                    set_list_shown(rdram, ctx, true);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        // Runs for a backed-out list as well as for a choice. After an abandoned read the word is
        // still 0 and there is nothing to delete.
        if (frame_word(rdram, ctx, frame_cursor_sprite) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_cursor_sprite));
            QUARN_CALL(delete_cursor, func_80277DE0);
        }
        if (frame_word(rdram, ctx, frame_state) == backed_out) {
            frame_word(rdram, ctx, frame_result) = 0;
        } else if (!saving(rdram, ctx)) {
            if (tournament_mode(rdram, ctx)) {
                call_with(rdram, ctx, func_802608DC, chosen_slot(rdram, ctx));
                // The counterpart of set_header_rules: the same rule index, with the header that
                // was read from the pak.
                call_with(rdram, ctx, func_8025F494, tournament_rules, frame_word(rdram, ctx, frame_header));
            } else if (season_mode(rdram, ctx)) {
                if (advanced())
                    quarn_adv_before_load(rdram, cursor(rdram, ctx), chosen_slot(rdram, ctx));
                set_arguments(ctx, chosen_slot(rdram, ctx));
                QUARN_CALL(load_season, func_8026364C);
                call_with(rdram, ctx, func_8025F494, season_rules, frame_word(rdram, ctx, frame_header));
            }
            set_arguments(ctx, status_owner, 0xFFFFFFFF);
            QUARN_CALL(clear_after_load, func_8027A010);
            set_message(rdram, ctx, loaded_message);
            QUARN_CALL(loaded, func_8027A374);
            set_arguments(ctx, message_ticks);
            QUARN_CALL(loaded_pause, process_sleep);
            frame_word(rdram, ctx, frame_result) = 1;
        } else {
            // A retry starts from the top, so the live tournament or season is copied into the
            // slot afresh before each write.
            while (true) {
                set_arguments(ctx, status_owner, 0xFFFFFFFF);
                QUARN_CALL(clear_before_write, func_8027A010);
                set_message(rdram, ctx, writing_message);
                QUARN_CALL(writing, func_8027A374);
                set_arguments(ctx, writing_ticks);
                QUARN_CALL(write_pause, process_sleep);
                frame_word(rdram, ctx, frame_result) = 0; // a mode without slots of its own writes nothing
                if (tournament_mode(rdram, ctx)) {
                    copy_bytes(rdram, chosen_slot(rdram, ctx), tournament::record, tournament::record_size);
                    set_header_rules(rdram, ctx, tournament_rules);
                    set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_header),
                                  frame_word(rdram, ctx, frame_slots));
                    QUARN_CALL(write_tournament, func_80263FF8);
                    frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                } else if (season_mode(rdram, ctx)) {
                    // Leaves the address of the live season in v0. The copy uses it at once,
                    // because a further call could replace it.
                    func_80263640(rdram, ctx);
                    copy_bytes(rdram, chosen_slot(rdram, ctx), low(ctx->r2), save_slots::season_slot_size);
                    // Comes after the copy, so the buffer it is given already holds the new slot,
                    // and before the write.
                    if (advanced())
                        quarn_adv_before_write(rdram, cursor(rdram, ctx), frame_word(rdram, ctx, frame_slots));
                    set_header_rules(rdram, ctx, season_rules);
                    set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_header),
                                  frame_word(rdram, ctx, frame_slots));
                    QUARN_CALL(write_season, func_80263E40);
                    frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                    // Called after a failed write as well, with its code, so it runs once for each
                    // call of quarn_adv_before_write, before any retry.
                    if (advanced())
                        quarn_adv_after_write(rdram, frame_word(rdram, ctx, frame_result),
                                              frame_word(rdram, ctx, frame_slots));
                }
                set_arguments(ctx, status_owner, 0xFFFFFFFF);
                QUARN_CALL(clear_after_write, func_8027A010);
                if (frame_word(rdram, ctx, frame_result) == 0) {
                    set_message(rdram, ctx, saved_message);
                    QUARN_CALL(saved, func_8027A374);
                    set_arguments(ctx, message_ticks);
                    QUARN_CALL(saved_pause, process_sleep);
                    frame_word(rdram, ctx, frame_result) = 1;
                    break;
                }
                set_dialog_arguments(rdram, ctx, controlling_player(rdram, ctx), port(rdram, ctx),
                                     frame_word(rdram, ctx, frame_result), write_error_y, dialog_z);
                QUARN_CALL(write_error, func_80268F38);
                // Zero gives up and makes the screen return 0; any other answer writes again.
                if (low(ctx->r2) == 0) {
                    frame_word(rdram, ctx, frame_result) = 0;
                    break;
                }
            }
        }

        set_arguments(ctx, frame_word(rdram, ctx, frame_slots));
        QUARN_CALL(free_slots, func_80002AB0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_header));
        QUARN_CALL(free_header, func_80002AB0);
        // Set after the two frees, whose calls may change v0, and before the frame that holds the
        // result is closed.
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
