// The signed-in user's plays and playbook read again from the user's record
// in the Controller Pak file; a failed read leaves them as they are.
#include "pak_box.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t first_ticks = 2;
constexpr uint32_t outcome_ticks = 120;

// Frame: the calls' argument slots, then the pak port, the record, the box
// and the read's result.
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_index = outgoing_area + 4;
constexpr uint32_t frame_box = outgoing_area + 8;
constexpr uint32_t frame_result = outgoing_area + 12;

} // namespace

// a0 = the pak port, a1 = the user's record 0-3. v0 = 0.
extern "C" void ovl_b_func_803097F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803097F0, 0x803097F0) {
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
        pak_box::set_line_arguments(rdram, ctx, pak_box::first_line_y, pak_box::working_line);
        QUARN_CALL(working, func_8027A374);
        pak_box::set_line_arguments(rdram, ctx, pak_box::second_line_y, pak_box::working_second_line);
        QUARN_CALL(working_second, func_8027A374);
        set_arguments(ctx, first_ticks);
        QUARN_CALL(first_wait, process_sleep);

        set_arguments(ctx, frame_word(rdram, ctx, frame_port), pak_file_image);
        QUARN_CALL(read, func_80264490);
        frame_word(rdram, ctx, frame_result) = low(ctx->r2);
        // Only the pak file's four records can be taken; another index
        // would copy from past the file's image.
        if (frame_word(rdram, ctx, frame_result) == 0 && frame_word(rdram, ctx, frame_index) < pak_user_records) {
            namespace layout = main_segment::playbook;
            const uint32_t record = pak_box::user_record(frame_word(rdram, ctx, frame_index));
            copy_bytes(rdram, working_plays, record + layout::plays, layout::play_size * layout::play_count);
            copy_bytes(rdram, playbook_slots, record + layout::page_orders, playbook_block_size);
        } else {
            frame_word(rdram, ctx, frame_result) = 1;
        }
        set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        pak_box::set_line_arguments(rdram, ctx, pak_box::first_line_y, pak_box::outcome_line);
        QUARN_CALL(outcome, func_8027A374);
        pak_box::set_line_arguments(rdram, ctx, pak_box::second_line_y,
                                    frame_word(rdram, ctx, frame_result) == 0 ? loaded_line : failed_line);
        QUARN_CALL(outcome_second, func_8027A374);
        set_arguments(ctx, outcome_ticks);
        QUARN_CALL(outcome_wait, process_sleep);
        if (frame_word(rdram, ctx, frame_box) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_box));
            QUARN_CALL(box_gone, func_80277DE0);
        }
        set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
        QUARN_CALL(last_texts_gone, func_8027A010);
        set_result(ctx, 0);
        close_frame(ctx, frame_size);
    }
}
