// Looking a player up among the play editor's user records on the chosen
// Controller Pak: the first record with the typed name and PIN becomes the
// port's resident user record.
#include "sign_in_code.hpp"

#include "../play_editor/pak_box.hpp"

using namespace ovl_b;
using namespace ovl_b::sign_in;

namespace {

constexpr uint32_t error_y = 232;

// Frame: the outgoing stack words, the operation's state, and the typed
// name and PIN each with zeros after it.
constexpr uint32_t frame_size = 0x48;
// The state lives in the emulated stack frame instead of C++ locals, so it is still there when the
// operation continues after a call that slept.
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_pak = 0x24;
constexpr uint32_t frame_line = 0x28;
constexpr uint32_t frame_error = 0x2C;
constexpr uint32_t frame_found = 0x30;
constexpr uint32_t frame_name = 0x34; // eight bytes
constexpr uint32_t frame_pin = 0x3C;  // eight bytes

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
uint32_t buffer(uint8_t* rdram, dideve_context* ctx) { return entry_buffer(rdram, port(rdram, ctx)); }

// The first user record with the name and PIN, or -1.
uint32_t matching_user(uint8_t* rdram, dideve_context* ctx) {
    // Both fields are compared with the copies in the frame, and a comparison result of 0 means
    // equal. The PIN is looked at only once the name matches, so a record with the right name and
    // another PIN is passed over and the search goes on. Of two identical records the lower index
    // wins.
    const uint32_t name = low(ctx->r29) + frame_name;
    const uint32_t pin = low(ctx->r29) + frame_pin;
    for (uint32_t index = 0; index < pak_user_records; ++index) {
        const uint32_t record = pak_box::user_record(index);
        if (call_with(rdram, ctx, func_800270F0, record + entry::name, name, entry::name_size) == 0 &&
            call_with(rdram, ctx, func_800270F0, record + entry::pin, pin, entry::pin_size) == 0)
            return index;
    }
    // As an unsigned word this is the highest value there is, so it can't be mistaken for an index
    // the loop returns.
    return no_record;
}

} // namespace

// a0 = the port, a1 = the Controller Pak. v0 = 0.
extern "C" void ovl_b_func_802F6E20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F6E20, 0x802F6E20) {
        {
            const uint32_t p = bounded(low(ctx->r4), ports);
            const uint32_t pak = bounded(low(ctx->r5), ports);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = p;
            frame_word(rdram, ctx, frame_pak) = pak;
            // This clears 0x48 - 0x34 = 20 bytes: both eight-byte fields and the four bytes after
            // them. It must come before the copies, which would otherwise be wiped.
            clear_bytes(rdram, low(ctx->r29) + frame_name, frame_size - frame_name);
            copy_bytes(rdram, low(ctx->r29) + frame_name, buffer(rdram, ctx) + entry::name, entry::name_size);
            copy_bytes(rdram, low(ctx->r29) + frame_pin, buffer(rdram, ctx) + entry::pin, entry::pin_size);
        }
        // Each turn reads the pak afresh. The loop ends when a read returns 0, or when the error
        // screen answers 0; any other answer tries again.
        for (;;) {
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_reading, func_8027A010);
            // The loop condition does two jobs: it loads the arguments for the next line's text
            // call and turns false once the message has no more lines.
            for (frame_word(rdram, ctx, frame_line) = 0;
                 set_message_line(rdram, ctx, port(rdram, ctx), working, frame_word(rdram, ctx, frame_line));
                 frame_word(rdram, ctx, frame_line) += 1) {
                QUARN_CALL(working_line, func_8027A374);
            }
            set_arguments(ctx, before_access_ticks);
            QUARN_CALL(before_reading, process_sleep);
            set_arguments(ctx, frame_word(rdram, ctx, frame_pak), pak_file_image);
            QUARN_CALL(read, func_80264490);
            // Saved at once, because the calls that clear the messages overwrite the result
            // register before the error is shown.
            frame_word(rdram, ctx, frame_error) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_error) == 0)
                break;
            set_clear_messages(rdram, ctx, port(rdram, ctx));
            QUARN_CALL(clear_for_error, func_8027A010);
            set_error_arguments(rdram, ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak),
                                frame_word(rdram, ctx, frame_error), error_y);
            QUARN_CALL(read_error, func_80268F38);
            // Giving up skips the search, so the port's resident record is left alone. The result
            // is 0 here as well as at the end, so a caller can't tell the outcomes apart by it.
            if (low(ctx->r2) == 0) {
                set_result(ctx, 0);
                close_frame(ctx, frame_size);
                return;
            }
        }

        frame_word(rdram, ctx, frame_found) = matching_user(rdram, ctx);
        // Without this test a failed search would turn the index 0xFFFFFFFF into a record address.
        if (frame_word(rdram, ctx, frame_found) != no_record)
            call_with(rdram, ctx, func_80250DEC, port(rdram, ctx),
                      pak_box::user_record(frame_word(rdram, ctx, frame_found)));
        set_clear_messages(rdram, ctx, port(rdram, ctx));
        QUARN_CALL(clear_for_outcome, func_8027A010);
        // The message is chosen again for every line from the saved index, which therefore has to
        // stay unchanged until the loop ends. A wrong name and a wrong PIN give the same message.
        for (frame_word(rdram, ctx, frame_line) = 0;
             set_message_line(rdram, ctx, port(rdram, ctx),
                              frame_word(rdram, ctx, frame_found) != no_record ? signed_in : unknown_user,
                              frame_word(rdram, ctx, frame_line));
             frame_word(rdram, ctx, frame_line) += 1) {
            QUARN_CALL(outcome_line, func_8027A374);
        }
        set_arguments(ctx, message_ticks);
        QUARN_CALL(outcome_wait, process_sleep);
        call_with(rdram, ctx, func_8024A1F0, buffer(rdram, ctx), main_segment::player_record::size);
        set_result(ctx, 0);
        close_frame(ctx, frame_size);
    }
}
