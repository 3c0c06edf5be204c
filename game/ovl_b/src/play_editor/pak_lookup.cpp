// The play editor's look-up of a signing-in user on the chosen Controller
// Pak: the file's four user records are searched for the typed name and PIN,
// and a match's plays and playbook become the working ones.
#include "pak_box.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <boot/functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// Mask for the result of func_80000A40: a result of 0x03 goes on to the read, while 0x01 takes the
// no-pak branch.
constexpr uint32_t pak_present = 0x02;
constexpr int32_t lower_line_y = 176;
constexpr uint32_t no_pak_ticks = 120;
constexpr uint32_t first_ticks = 2;
constexpr uint32_t error_y = 0xC0;

// The buffer holds all the records at once, so the search can step through it by record size
// without another read.
constexpr uint32_t file_size = main_segment::playbook_size * pak_user_records;
constexpr uint32_t name_size = 6;
constexpr uint32_t pin_size = 4;
constexpr uint32_t found = 0;
constexpr uint32_t not_found = 1;

// Frame: the calls' argument slots, then the name, the buffer, the box, the
// result, the key (ten bytes in twelve) and a read's error.
constexpr uint32_t frame_size = outgoing_area + 0x20;
constexpr uint32_t frame_name = outgoing_area;
constexpr uint32_t frame_buffer = outgoing_area + 4;
constexpr uint32_t frame_box = outgoing_area + 8;
constexpr uint32_t frame_result = outgoing_area + 12;
constexpr uint32_t frame_key = outgoing_area + 16;
// The key starts at 16 and its slot takes twelve bytes, so this word begins at 28 and ends exactly
// at frame_size. A longer key has to move both.
constexpr uint32_t frame_error = outgoing_area + 28;

// Lays the typed name and PIN out as a record begins, so that matching is a plain byte comparison.
// All six name bytes are read and each zero becomes a space: 'A', 'B' and four zeros give "AB" and
// four spaces, then the four PIN bytes.
void build_key(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t key = low(ctx->r29) + frame_key;
    for (uint32_t i = 0; i < name_size; ++i) {
        const uint8_t character = byte(rdram, frame_word(rdram, ctx, frame_name) + i);
        byte(rdram, key + i) = character == 0 ? ' ' : character;
    }
    copy_bytes(rdram, key + name_size, user_pin_entry, pin_size);
}

// A record matches only if its first ten bytes, name then PIN, equal the key exactly; a name
// padded with zeros in the record would not match one padded with spaces here.
bool key_matches(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t key = low(ctx->r29) + frame_key;
    for (uint32_t i = 0; i < name_size + pin_size; ++i)
        if (byte(rdram, record + i) != byte(rdram, key + i))
            return false;
    return true;
}

// Every record is compared, so of two with the same key the later one is
// taken.
void take_matching_record(uint8_t* rdram, dideve_context* ctx) {
    namespace layout = main_segment::playbook;
    for (uint32_t index = 0; index < pak_user_records; ++index) {
        const uint32_t record = frame_word(rdram, ctx, frame_buffer) + main_segment::playbook_size * index;
        if (!key_matches(rdram, ctx, record))
            continue;
        // The slot, the plays and the playbook change only on a match, so a failed search leaves
        // the working ones as they were.
        word(rdram, pak_user_slot) = index;
        copy_bytes(rdram, working_plays, record + layout::plays, layout::play_size * layout::play_count);
        copy_bytes(rdram, playbook_slots, record + layout::page_orders, playbook_block_size);
        frame_word(rdram, ctx, frame_result) = found;
    }
}

} // namespace

// a0 = the typed name. v0 = 0 when the user's record was found and taken,
// 1 otherwise.
extern "C" void ovl_b_func_80301D30(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80301D30, 0x80301D30) {
        {
            // The name is taken from a0 before anything else, since the calls below load their own
            // arguments into the same register. Later steps find it in the frame.
            const uint32_t name = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_name) = name;
            // Starts as not found, so a failed allocation, an abandoned read and a search without
            // a match need no result of their own.
            frame_word(rdram, ctx, frame_result) = not_found;
        }
        // Tested before the buffer and box exist, so this branch has only its two text lines and
        // the frame to undo.
        if ((call_with(rdram, ctx, func_80000A40, word(rdram, pak_choice)) & pak_present) == 0) {
            pak_box::set_line_arguments(rdram, ctx, pak_box::first_line_y, no_pak_line);
            QUARN_CALL(no_pak, func_8027A374);
            pak_box::set_line_arguments(rdram, ctx, lower_line_y, no_pak_second_line);
            QUARN_CALL(no_pak_second, func_8027A374);
            set_arguments(ctx, no_pak_ticks);
            QUARN_CALL(no_pak_wait, process_sleep);
            set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
            QUARN_CALL(no_pak_texts_gone, func_8027A010);
            set_result(ctx, not_found);
            close_frame(ctx, frame_size);
            return;
        }

        set_arguments(ctx, file_size);
        QUARN_CALL(allocate, malloc_dideve);
        // Saved at once, because the box call below leaves its own result in v0.
        frame_word(rdram, ctx, frame_buffer) = low(ctx->r2);
        pak_box::set_box_arguments(rdram, ctx);
        QUARN_CALL(box, func_8027785C);
        frame_word(rdram, ctx, frame_box) = low(ctx->r2);
        pak_box::widen(rdram, frame_word(rdram, ctx, frame_box), main_segment::sprite::scale_x);
        pak_box::set_line_arguments(rdram, ctx, pak_box::first_line_y, reading_line);
        QUARN_CALL(reading, func_8027A374);
        pak_box::set_line_arguments(rdram, ctx, lower_line_y, reading_second_line);
        QUARN_CALL(reading_second, func_8027A374);
        set_arguments(ctx, first_ticks);
        QUARN_CALL(first_wait, process_sleep);
        // Built once, ahead of the loop, so every retry searches for the same key.
        build_key(rdram, ctx);

        // A heap without room for the file leaves nothing to read into: the
        // user goes on as a new one.
        while (frame_word(rdram, ctx, frame_buffer) != 0) {
            set_arguments(ctx, word(rdram, pak_choice), frame_word(rdram, ctx, frame_buffer));
            QUARN_CALL(read, func_80264490);
            // Kept in the frame because the clean-up calls before the error screen may replace v0.
            frame_word(rdram, ctx, frame_error) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_error) == 0) {
                // A successful read ends the loop whether or not a record matched; only a read
                // error leads to another try.
                take_matching_record(rdram, ctx);
                break;
            }
            if (frame_word(rdram, ctx, frame_box) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_box));
                QUARN_CALL(error_box_gone, func_80277DE0);
                // Zero marks the box as gone, so neither a second error nor the clean-up at the
                // end removes it again. A retry runs without a box.
                frame_word(rdram, ctx, frame_box) = 0;
            }
            set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
            QUARN_CALL(error_texts_gone, func_8027A010);
            pak_box::set_error_arguments(rdram, ctx, frame_word(rdram, ctx, frame_error), error_y);
            QUARN_CALL(error, func_80268F38);
            // Zero from the error screen gives up with the result still not found; any other
            // answer reads the pak again into the same buffer.
            if (low(ctx->r2) == 0)
                break;
        }

        // The buffer can go now, as a match's data has already been copied out of it.
        if (frame_word(rdram, ctx, frame_buffer) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_buffer));
            QUARN_CALL(free_buffer, func_80002AB0);
        }
        set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        if (frame_word(rdram, ctx, frame_box) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_box));
            QUARN_CALL(box_gone, func_80277DE0);
        }
        // The result is read while the frame is still open.
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
