// Signing a player in: the record with the typed name and PIN is taken from
// the chosen Controller Pak's record file or, when the file has none, from
// the game's own records in console RAM, and becomes the port's record and
// a loaded record.
#include "sign_in_code.hpp"

using namespace ovl_b;
using namespace ovl_b::sign_in;

namespace {

// Reads the pak's whole record file into an allocated buffer and its directory into the stack
// frame, asking after each failed read whether to try again. The port's entry buffer starts as the
// search key, holding the typed name and PIN, and is overwritten by the full record once a match
// is found. The pak is searched first, and the console's own records only if the read worked and
// gave no match. The result starts as no_record and changes only on a match, so giving up and
// finding nothing end alike. After a successful allocation every path reaches the release at the
// end.
constexpr uint32_t error_y = 222;
constexpr uint32_t gave_up = 1;

// Frame: the outgoing stack words, the operation's state and the directory
// entries the record file's read fills.
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_pak = 0x24;
constexpr uint32_t frame_file = 0x28;
constexpr uint32_t frame_result = 0x2C;
constexpr uint32_t frame_slot = 0x30;
constexpr uint32_t frame_entry = 0x34;
constexpr uint32_t frame_line = 0x38;
constexpr uint32_t frame_error = 0x3C;
constexpr uint32_t frame_known = 0x40;
constexpr uint32_t frame_gave_up = 0x44;
constexpr uint32_t frame_directory = 0x48;
// The directory is the frame's last item, so the frame grows with it. A new word has to go before
// frame_directory, with that offset moved up, or the read would overwrite it.
constexpr uint32_t frame_size = frame_directory + pak_record_entries_size;

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
uint32_t buffer(uint8_t* rdram, dideve_context* ctx) { return entry_buffer(rdram, port(rdram, ctx)); }
// An address relative to the stack pointer, so it is valid only between open_frame and
// close_frame.
uint32_t directory(dideve_context* ctx) { return low(ctx->r29) + frame_directory; }

// The first of `count` records from `records` with the entry's name and
// PIN, or -1.
uint32_t matching_record(uint8_t* rdram, dideve_context* ctx, uint32_t records, uint32_t count) {
    // The search goes upwards and stops at the first match, so of two records with the same key
    // the lower slot wins. A count of 0 gives no_record.
    for (uint32_t slot = 0; slot < count; ++slot)
        if (same_key(rdram, ctx, buffer(rdram, ctx), records + main_segment::player_record::size * slot))
            return slot;
    return no_record;
}

} // namespace

// a0 = the port, a1 = the Controller Pak. v0 = -1 when no record was signed
// in, 1 for a record from console RAM, else the loaded-record entry of the
// record from the pak. A pak's record finds no entry while all are in use:
// it is not signed in then.
extern "C" void ovl_b_func_802F71C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F71C4, 0x802F71C4) {
        {
            // The arguments are taken from the registers before anything else can change them.
            // These locals end with the block, ahead of the first QUARN_CALL; later steps read the
            // frame.
            const uint32_t p = bounded(low(ctx->r4), ports);
            const uint32_t pak = bounded(low(ctx->r5), ports);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = p;
            frame_word(rdram, ctx, frame_pak) = pak;
            // The starting values matter, since the frame's memory is not cleared: a read that is
            // given up skips both searches, and the result is still read at the end.
            frame_word(rdram, ctx, frame_result) = no_record;
            frame_word(rdram, ctx, frame_gave_up) = 0;
            frame_word(rdram, ctx, frame_slot) = no_record;
            frame_word(rdram, ctx, frame_known) = 0;
        }
        set_arguments(ctx, pak_record_file_size);
        QUARN_CALL(allocate, malloc_dideve);
        frame_word(rdram, ctx, frame_file) = low(ctx->r2);
        // Without room for the file nothing can be read: no one signs in.
        if (frame_word(rdram, ctx, frame_file) == 0) {
            // Nothing has been allocated on this path, so only the frame has to be closed.
            set_result(ctx, no_record);
            close_frame(ctx, frame_size);
            return;
        }

        // There are two ways out: a read without error, or a zero answer from the error call. Any
        // other answer starts again with the working message, the wait and the whole read.
        for (;;) {
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_reading, func_8027A010);
            // The condition does two jobs: it sets up the arguments for the next line and turns
            // false when no line is left. Nothing that changes the argument registers may come
            // between it and the call.
            for (frame_word(rdram, ctx, frame_line) = 0;
                 set_message_line(rdram, ctx, port(rdram, ctx), working, frame_word(rdram, ctx, frame_line));
                 frame_word(rdram, ctx, frame_line) += 1) {
                QUARN_CALL(working_line, func_8027A374);
            }
            // The sleep lets the working message appear before the read begins.
            set_arguments(ctx, before_access_ticks);
            QUARN_CALL(before_reading, process_sleep);
            set_arguments(ctx, frame_word(rdram, ctx, frame_pak), frame_word(rdram, ctx, frame_file), directory(ctx));
            QUARN_CALL(read, func_80264750);
            frame_word(rdram, ctx, frame_error) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_error) == 0)
                break;
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_error, func_8027A010);
            set_error_arguments(rdram, ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak),
                                frame_word(rdram, ctx, frame_error), error_y);
            QUARN_CALL(read_error, func_80268F38);
            if (low(ctx->r2) == 0) {
                frame_word(rdram, ctx, frame_gave_up) = gave_up;
                break;
            }
        }

        // After giving up, the file buffer may hold no usable records, so it is not searched. The
        // console's own records are passed over as well.
        if (frame_word(rdram, ctx, frame_gave_up) == 0) {
            frame_word(rdram, ctx, frame_slot) =
                matching_record(rdram, ctx, frame_word(rdram, ctx, frame_file), pak_records);
            if (frame_word(rdram, ctx, frame_slot) != no_record) {
                {
                    const uint32_t record = frame_word(rdram, ctx, frame_file) +
                                            main_segment::player_record::size * frame_word(rdram, ctx, frame_slot);
                    // From here the buffer holds the whole record instead of just the typed key,
                    // and the calls below depend on that. Copying before the search had ended
                    // would destroy the key.
                    copy_bytes(rdram, buffer(rdram, ctx), record, main_segment::player_record::size);
                    call_with(rdram, ctx, func_8024A320, port_records, frame_word(rdram, ctx, frame_pak),
                              buffer(rdram, ctx));
                    // Directory entries run parallel to the records: a record found in slot 2 has
                    // its entry two entry sizes into the directory.
                    copy_bytes(rdram, call_with(rdram, ctx, func_80000AA8, frame_word(rdram, ctx, frame_pak)),
                               directory(ctx) + pak_record_entry_size * frame_word(rdram, ctx, frame_slot),
                               pak_record_entry_size);
                    frame_word(rdram, ctx, frame_entry) = loaded_entry_for(rdram, ctx, buffer(rdram, ctx));
                    enter_record(rdram, ctx, frame_word(rdram, ctx, frame_entry), port(rdram, ctx), buffer(rdram, ctx),
                                 frame_word(rdram, ctx, frame_pak), frame_word(rdram, ctx, frame_slot));
                    call_with(rdram, ctx, func_8024A320, directory_entry, 0, directory(ctx));
                    // With every loaded entry in use this is no_record, so the cue and the message
                    // below are skipped although the record was found.
                    frame_word(rdram, ctx, frame_result) = frame_word(rdram, ctx, frame_entry);
                    frame_word(rdram, ctx, frame_known) =
                        note_record_index(rdram, ctx, port(rdram, ctx), buffer(rdram, ctx));
                }
            } else {
                // The slot now counts within the console's records, no longer within the pak's
                // file.
                frame_word(rdram, ctx, frame_slot) = matching_record(rdram, ctx, builtin_records, builtin_record_count);
                if (frame_word(rdram, ctx, frame_slot) != no_record) {
                    copy_bytes(rdram, buffer(rdram, ctx),
                               builtin_records + main_segment::player_record::size * frame_word(rdram, ctx, frame_slot),
                               main_segment::player_record::size);
                    frame_word(rdram, ctx, frame_known) =
                        note_record_index(rdram, ctx, port(rdram, ctx), buffer(rdram, ctx));
                    frame_word(rdram, ctx, frame_entry) = loaded_entry_for(rdram, ctx, buffer(rdram, ctx));
                    // on_no_pak stands in for both the pak and the slot, as this record came from
                    // neither.
                    enter_record(rdram, ctx, frame_word(rdram, ctx, frame_entry), port(rdram, ctx), buffer(rdram, ctx),
                                 on_no_pak, on_no_pak);
                    call_with(rdram, ctx, func_8024A320, directory_entry, 0, directory(ctx));
                    // The result is 1 whatever entry was found, so unlike a pak's record this one
                    // counts as signed in even when no entry was free.
                    frame_word(rdram, ctx, frame_result) = 1;
                }
            }
        }

        if (frame_word(rdram, ctx, frame_result) != no_record) {
            // The cue plays only when note_record_index gave a nonzero answer; the message follows
            // either way.
            if (frame_word(rdram, ctx, frame_known) != 0) {
                set_record_cue(rdram, ctx);
                QUARN_CALL(known_cue, func_8027BF6C);
            }
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_outcome, func_8027A010);
            for (frame_word(rdram, ctx, frame_line) = 0;
                 set_message_line(rdram, ctx, port(rdram, ctx), signed_in, frame_word(rdram, ctx, frame_line));
                 frame_word(rdram, ctx, frame_line) += 1) {
                QUARN_CALL(signed_in_line, func_8027A374);
            }
            set_arguments(ctx, message_ticks);
            QUARN_CALL(signed_in_wait, process_sleep);
        }
        // Released only now because the matching record was copied out of this buffer. The result
        // waits in the frame meanwhile, since the release call may change the result register.
        set_arguments(ctx, frame_word(rdram, ctx, frame_file));
        QUARN_CALL(release, func_80002AB0);
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
