// Storing a player's record in the chosen Controller Pak's record file: a
// name and PIN already in the file are refused, one of the game's own
// records keeps its progress, the player picks the slot, and the record
// written becomes the port's record and a loaded record.
#include "sign_in_code.hpp"

using namespace ovl_b;
using namespace ovl_b::sign_in;

namespace {

constexpr uint32_t error_y = 232;
constexpr float slot_list_y = 280.0f;
constexpr float slot_list_z = 5.0f;
// Set on entry and changed only after a successful write, so every other way out (a refusal,
// giving up, no memory) returns it.
constexpr uint32_t refused_result = 0;
constexpr uint32_t stored_result = 1;
constexpr uint32_t record_size = main_segment::player_record::size;

// The states only lead forward: reading to writing or finished, writing to refusing or finished,
// refusing to finished. The blocks below stand in that order and test the state, so a finished
// operation falls through to the clean-up.
enum State : uint32_t { reading, refusing, writing, finished };

// Frame: the outgoing stack words, then the operation's state.
constexpr uint32_t frame_size = 0x58;
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_pak = 0x24;
constexpr uint32_t frame_skip_checks = 0x28;
constexpr uint32_t frame_file = 0x2C;
constexpr uint32_t frame_result = 0x30;
constexpr uint32_t frame_slot = 0x34;
constexpr uint32_t frame_line = 0x38;
constexpr uint32_t frame_error = 0x3C;
constexpr uint32_t frame_state = 0x40;
constexpr uint32_t frame_known = 0x44;

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
uint32_t buffer(uint8_t* rdram, dideve_context* ctx) { return entry_buffer(rdram, port(rdram, ctx)); }

// Records are tried from slot 0 up and the first match wins; `found` is left untouched when there
// is none. The records must lie record_size apart, in the file buffer as in the game's own table.
bool any_matching(uint8_t* rdram, dideve_context* ctx, uint32_t records, uint32_t count, uint32_t* found) {
    for (uint32_t slot = 0; slot < count; ++slot)
        if (same_key(rdram, ctx, buffer(rdram, ctx), records + record_size * slot)) {
            *found = slot;
            return true;
        }
    return false;
}

} // namespace

// a0 = the port, a1 = the Controller Pak, a2 = 0 to refuse a name and PIN
// the file holds already and to take the game's own record of that name
// (the sign-in screen), nonzero to store the port's record as it is. v0 =
// 1 when the record was written, 0 when it was refused or the player gave
// up; then the entry is cleared and so is the pak's record in console RAM.
extern "C" void ovl_b_func_802F6840(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F6840, 0x802F6840) {
        {
            const uint32_t p = bounded(low(ctx->r4), ports);
            const uint32_t pak = bounded(low(ctx->r5), ports);
            const uint32_t skip_checks = low(ctx->r6);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = p;
            frame_word(rdram, ctx, frame_pak) = pak;
            frame_word(rdram, ctx, frame_skip_checks) = skip_checks;
            frame_word(rdram, ctx, frame_result) = refused_result;
            frame_word(rdram, ctx, frame_state) = reading;
        }
        set_arguments(ctx, pak_record_file_size);
        QUARN_CALL(allocate, malloc_dideve);
        frame_word(rdram, ctx, frame_file) = low(ctx->r2);
        // Without room for the file nothing can be read or checked: the
        // player gives up as after a pak error.
        if (frame_word(rdram, ctx, frame_file) == 0)
            frame_word(rdram, ctx, frame_state) = finished;

        // A read error keeps the state at reading unless the player gives up, so the next pass
        // repeats everything from the message on.
        while (frame_word(rdram, ctx, frame_state) == reading) {
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_reading, func_8027A010);
            // set_message_line both prepares the print and ends the loop, after three lines or at
            // a zero text address; a message with two texts prints twice.
            for (frame_word(rdram, ctx, frame_line) = 0;
                 set_message_line(rdram, ctx, port(rdram, ctx), working, frame_word(rdram, ctx, frame_line));
                 frame_word(rdram, ctx, frame_line) += 1) {
                QUARN_CALL(working_line, func_8027A374);
            }
            set_arguments(ctx, before_access_ticks);
            QUARN_CALL(before_reading, process_sleep);
            set_arguments(ctx, frame_word(rdram, ctx, frame_pak), frame_word(rdram, ctx, frame_file));
            QUARN_CALL(read, func_802646B0);
            // The code is kept in the frame because the clearing call below replaces r2 before the
            // error screen needs it.
            frame_word(rdram, ctx, frame_error) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_error) == 0) {
                frame_word(rdram, ctx, frame_state) = writing;
                break;
            }
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_read_error, func_8027A010);
            set_error_arguments(rdram, ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak),
                                frame_word(rdram, ctx, frame_error), error_y);
            QUARN_CALL(read_error, func_80268F38);
            if (low(ctx->r2) == 0)
                frame_word(rdram, ctx, frame_state) = finished;
        }

        // This word serves twice: first for a match with the game's own records, later for whether
        // the port got a record index after the write.
        frame_word(rdram, ctx, frame_known) = 0;
        if (frame_word(rdram, ctx, frame_state) == writing && frame_word(rdram, ctx, frame_skip_checks) == 0) {
            uint32_t slot = 0;
            // The file is searched first, so a key it already holds is refused even when one of
            // the game's own records has it too.
            if (any_matching(rdram, ctx, frame_word(rdram, ctx, frame_file), pak_records, &slot)) {
                frame_word(rdram, ctx, frame_state) = refusing;
            } else if (any_matching(rdram, ctx, builtin_records, builtin_record_count, &slot)) {
                // The whole record replaces the fresh entry, progress included; the keys match, so
                // the player's name and PIN stay the same.
                copy_bytes(rdram, buffer(rdram, ctx), builtin_records + record_size * slot, record_size);
                frame_word(rdram, ctx, frame_known) = 1;
            }
        }
        if (frame_word(rdram, ctx, frame_state) == refusing) {
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_refusal, func_8027A010);
            for (frame_word(rdram, ctx, frame_line) = 0;
                 set_message_line(rdram, ctx, port(rdram, ctx), refused, frame_word(rdram, ctx, frame_line));
                 frame_word(rdram, ctx, frame_line) += 1) {
                QUARN_CALL(refused_line, func_8027A374);
            }
            set_arguments(ctx, message_ticks);
            QUARN_CALL(refused_wait, process_sleep);
            frame_word(rdram, ctx, frame_state) = finished;
        }
        if (frame_word(rdram, ctx, frame_known) != 0) {
            set_record_cue(rdram, ctx);
            QUARN_CALL(kept_cue, func_8027BF6C);
        }

        if (frame_word(rdram, ctx, frame_state) == writing) {
            // The list reads the pak again into the same file buffer, so the buffer is still
            // needed here and released only at the end.
            set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak),
                          float_bits(panel_x(rdram, port(rdram, ctx))), float_bits(slot_list_y));
            set_stack_arguments(rdram, ctx, {float_bits(slot_list_z), frame_word(rdram, ctx, frame_file)});
            QUARN_CALL(slot_list, ovl_b_func_802F77E0);
            // A result of pak_records or more turns into slot 0, which keeps the write inside the
            // file.
            frame_word(rdram, ctx, frame_slot) = low(ctx->r2) < pak_records ? low(ctx->r2) : 0;
        }
        // The slot is picked once, before the loop: a retry after a write error saves to the same
        // slot without asking again.
        while (frame_word(rdram, ctx, frame_state) == writing) {
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_saving, func_8027A010);
            for (frame_word(rdram, ctx, frame_line) = 0;
                 set_message_line(rdram, ctx, port(rdram, ctx), saving, frame_word(rdram, ctx, frame_line));
                 frame_word(rdram, ctx, frame_line) += 1) {
                QUARN_CALL(saving_line, func_8027A374);
            }
            set_arguments(ctx, before_access_ticks);
            QUARN_CALL(before_writing, process_sleep);
            // call_with sits in the argument list, so it has finished before set_arguments loads
            // the registers for the write; calling it afterwards could overwrite them.
            set_arguments(ctx, buffer(rdram, ctx), call_with(rdram, ctx, func_80000AA8, port(rdram, ctx)),
                          frame_word(rdram, ctx, frame_pak), frame_word(rdram, ctx, frame_slot));
            QUARN_CALL(write, func_80264340);
            frame_word(rdram, ctx, frame_error) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_error) == 0) {
                // This lookup comes before enter_record changes the loaded records, so it tells
                // whether the record was among them before this save. Moving it below would change
                // when the cue plays.
                frame_word(rdram, ctx, frame_known) =
                    note_record_index(rdram, ctx, port(rdram, ctx), buffer(rdram, ctx)) ? 1 : 0;
                enter_record(rdram, ctx, loaded_entry_for(rdram, ctx, buffer(rdram, ctx)), port(rdram, ctx),
                             buffer(rdram, ctx), frame_word(rdram, ctx, frame_pak), frame_word(rdram, ctx, frame_slot));
                if (frame_word(rdram, ctx, frame_known) != 0) {
                    set_record_cue(rdram, ctx);
                    QUARN_CALL(stored_cue, func_8027BF6C);
                }
                set_clear_messages(rdram, ctx, port(rdram, ctx));
                QUARN_CALL(clear_for_outcome, func_8027A010);
                for (frame_word(rdram, ctx, frame_line) = 0;
                     set_message_line(rdram, ctx, port(rdram, ctx), saved, frame_word(rdram, ctx, frame_line));
                     frame_word(rdram, ctx, frame_line) += 1) {
                    QUARN_CALL(saved_line, func_8027A374);
                }
                set_arguments(ctx, message_ticks);
                QUARN_CALL(saved_wait, process_sleep);
                // The result turns to stored only here, where the write returned 0, and it also
                // keeps the clean-up from clearing the entry just saved.
                frame_word(rdram, ctx, frame_result) = stored_result;
                frame_word(rdram, ctx, frame_state) = finished;
                break;
            }
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_write_error, func_8027A010);
            set_error_arguments(rdram, ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak),
                                frame_word(rdram, ctx, frame_error), error_y);
            QUARN_CALL(write_error, func_80268F38);
            // Any other answer leaves the state at writing, and the loop saves again.
            if (low(ctx->r2) == 0)
                frame_word(rdram, ctx, frame_state) = finished;
        }

        // The word is zero when the allocation failed, and then there is nothing to release.
        if (frame_word(rdram, ctx, frame_file) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_file));
            QUARN_CALL(release, func_80002AB0);
        }
        // Order matters: the buffer is cleared first and then copied, now empty, over the record
        // in the tables, so the refused name and PIN do not stay there.
        if (frame_word(rdram, ctx, frame_result) == refused_result) {
            call_with(rdram, ctx, func_8024A1F0, buffer(rdram, ctx), record_size);
            call_with(rdram, ctx, func_8024A320, port_records, frame_word(rdram, ctx, frame_pak), buffer(rdram, ctx));
        }
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
