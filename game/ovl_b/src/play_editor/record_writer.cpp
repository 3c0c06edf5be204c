// The signed-in user's work written back as a user record: into the user's
// record in the game's Controller Pak file, or into the resident record the
// main segment keeps for the user's port when no pak is used.
#include "pak_box.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t resident_record = 0xFFFFFFFF;
constexpr uint32_t name_size = 6;
constexpr uint32_t pin_size = 4;

constexpr uint32_t before_writing_ticks = 20;
constexpr uint32_t written_ticks = 120;

// Frame: the calls' argument slots, then the pak port (or -1), the record
// index and the box.
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_index = outgoing_area + 4;
constexpr uint32_t frame_box = outgoing_area + 8;
constexpr uint32_t frame_result = outgoing_area + 12;

// The user record at `index` of the pak file's image, from the name key,
// the PIN, the working plays and the playbook.
void assemble_record(uint8_t* rdram, uint32_t index) {
    namespace layout = main_segment::playbook;
    const uint32_t record = pak_box::user_record(index);
    copy_bytes(rdram, record + layout::key, user_name_text, name_size);
    copy_bytes(rdram, record + layout::key + name_size, user_pin_entry, pin_size);
    copy_bytes(rdram, record + layout::plays, working_plays, layout::play_size * layout::play_count);
    copy_bytes(rdram, record + layout::page_orders, playbook_slots, playbook_block_size);
}

} // namespace

// a0 = the pak port, or -1 for the resident record; a1 = the record: the
// pak file's 0-3, or with -1 the user's port. v0 = 0.
extern "C" void ovl_b_func_80309BA8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80309BA8, 0x80309BA8) {
        {
            const uint32_t port = low(ctx->r4);
            const uint32_t index = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_index) = index;
        }
        pak_box::set_box_arguments(rdram, ctx);
        QUARN_CALL(box, func_8027785C);
        frame_word(rdram, ctx, frame_box) = low(ctx->r2);
        pak_box::widen(rdram, frame_word(rdram, ctx, frame_box), main_segment::sprite::scale_x);

        // Both kinds of record have four places; an index beyond them would
        // write past the file's image or the resident records.
        if (frame_word(rdram, ctx, frame_index) < pak_user_records &&
            frame_word(rdram, ctx, frame_port) == resident_record) {
            assemble_record(rdram, frame_word(rdram, ctx, frame_index));
            call_with(rdram, ctx, func_80250DEC, frame_word(rdram, ctx, frame_index),
                      pak_box::user_record(frame_word(rdram, ctx, frame_index)));
        } else if (frame_word(rdram, ctx, frame_index) < pak_user_records) {
            for (;;) {
                set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
                QUARN_CALL(texts_gone, func_8027A010);
                pak_box::set_line_arguments(rdram, ctx, pak_box::first_line_y, writing_line);
                QUARN_CALL(writing, func_8027A374);
                set_arguments(ctx, before_writing_ticks);
                QUARN_CALL(before_writing, process_sleep);
                // The whole file is written from the image, so the other
                // users' records are read afresh first: the image may be
                // left from another read, or cleared by the overlay's last
                // load, and writing it as it is would replace their plays.
                set_arguments(ctx, frame_word(rdram, ctx, frame_port), pak_file_image);
                QUARN_CALL(read, func_80264490);
                frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                if (frame_word(rdram, ctx, frame_result) == 0) {
                    assemble_record(rdram, frame_word(rdram, ctx, frame_index));
                    set_arguments(ctx, frame_word(rdram, ctx, frame_port), pak_file_image);
                    QUARN_CALL(write, func_80264590);
                    frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                }
                if (frame_word(rdram, ctx, frame_result) == 0) {
                    pak_box::set_line_arguments(rdram, ctx, pak_box::first_line_y, written_line);
                    QUARN_CALL(written, func_8027A374);
                    pak_box::set_line_arguments(rdram, ctx, pak_box::second_line_y, pak_box::stored_line);
                    QUARN_CALL(written_second, func_8027A374);
                    set_arguments(ctx, written_ticks);
                    QUARN_CALL(written_wait, process_sleep);
                    break;
                }
                if (frame_word(rdram, ctx, frame_box) != 0)
                    call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_box));
                set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
                QUARN_CALL(error_texts_gone, func_8027A010);
                pak_box::set_error_arguments(rdram, ctx, frame_word(rdram, ctx, frame_result));
                QUARN_CALL(error, func_80268F38);
                frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                if (frame_word(rdram, ctx, frame_box) != 0)
                    call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_box));
                if (frame_word(rdram, ctx, frame_result) == 0)
                    break;
            }
        }

        if (frame_word(rdram, ctx, frame_box) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_box));
            QUARN_CALL(box_gone, func_80277DE0);
        }
        set_result(ctx, 0);
        close_frame(ctx, frame_size);
    }
}
