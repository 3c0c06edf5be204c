// The playbook page's drawing: the name of one slot (a play of the game on
// the playbook's pages, a record of the user's own on the custom pages),
// the nine slot labels with the plays' diagrams, and the five-row list of
// plays around the one offered for a slot.
#include "editor_sprites.hpp"
#include "name_lines.hpp"
#include "playbook_page.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;
using namespace ovl_b::playbook_page;

namespace {

constexpr uint32_t play_name_buffer_size = 20;
constexpr uint32_t empty_custom_text_size = 7;

constexpr uint32_t label_font = 3;
constexpr uint32_t label_mode = 6;
constexpr float label_z = 3.9f;
constexpr uint32_t list_rows = 5;
constexpr uint32_t row_colour = 0xFFFFFFFF;
constexpr int32_t row_x = 105;
constexpr int32_t top_row_y = 141;
constexpr int32_t row_step = 15;
constexpr float row_z = 2.0f;

// Page frame: the calls' argument slots, the side, the page and the slot.
constexpr uint32_t frame_side = outgoing_area;
constexpr uint32_t frame_page = frame_side + 4;
constexpr uint32_t frame_slot = frame_side + 8;
constexpr uint32_t frame_size = frame_side + 16;

// List frame: the calls' argument slots, the play offered, the side and
// the row.
constexpr uint32_t list_frame_play = outgoing_area;
constexpr uint32_t list_frame_side = list_frame_play + 4;
constexpr uint32_t list_frame_row = list_frame_play + 8;
constexpr uint32_t list_frame_size = list_frame_play + 16;

bool custom_page(uint32_t page) { return page - first_custom_page < custom_pages; }

// Appends the string at `from` to the name buffer's `length` characters,
// as far as the buffer holds (one byte stays for the end).
uint32_t append_to_name(uint8_t* rdram, uint32_t from, uint32_t length, uint32_t most) {
    for (uint32_t i = 0; i < most && length + 1 < play_name_buffer_size; ++i, ++length) {
        const uint8_t character = byte(rdram, from + i);
        if (character == 0)
            break;
        byte(rdram, play_name_buffer + length) = character;
    }
    byte(rdram, play_name_buffer + length) = 0;
    return length;
}

// The custom slot's text: the record's two name lines around the
// separator, or the empty-slot text. Each line stops at its eighth
// character and the whole at the buffer's end, whatever the record holds.
uint32_t custom_slot_name(uint8_t* rdram, uint32_t side, uint32_t slot) {
    const uint32_t record = word(rdram, play_slots) + play_record::size * (cells * (side != 0 ? 1 : 0) + slot);
    if (slot >= cells || (byte(rdram, record + play_record::flags) & 1) == 0) {
        copy_bytes(rdram, play_name_buffer, empty_custom_text, empty_custom_text_size);
        return play_name_buffer;
    }
    uint32_t length = append_to_name(rdram, record + play_record::name_line_1, 0, name_characters);
    length = append_to_name(rdram, name_separator, length, play_name_buffer_size);
    append_to_name(rdram, record + play_record::name_line_2, length, name_characters);
    return play_name_buffer;
}

// The play on row `row` of the list around `play`: two plays before it to
// two after it, round the side's list.
uint32_t row_play(uint32_t side, uint32_t play, uint32_t row) {
    const uint32_t count = plays_of(side);
    return (listed_play(side, play) + count - 2 + row) % count;
}

} // namespace

// a0 = the side flag, a1 = the page, a2 = the slot; v0 = the slot's name.
extern "C" void ovl_b_func_8030DDD0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = low(ctx->r4);
    const uint32_t page = low(ctx->r5);
    const uint32_t slot = low(ctx->r6);
    if (custom_page(page)) {
        set_result(ctx, custom_slot_name(rdram, side, slot));
        return;
    }
    set_result(ctx, play_name(rdram, side, byte(rdram, slot_byte(page, slot))));
}

// a0 = the side flag, a1 = the page: the nine slot labels, the plays'
// diagrams on the playbook's pages, and the side's pick markers.
extern "C" void ovl_b_func_8030E198(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030E198, 0x8030E198) {
        {
            const uint32_t side = low(ctx->r4);
            const uint32_t page = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_side) = side;
            frame_word(rdram, ctx, frame_page) = page;
        }
        set_arguments(ctx, label_owner, 0xFFFFFFFF);
        QUARN_CALL(labels_gone, func_8027A010);
        set_arguments(ctx, label_owner, 0xFFFFFFFF);
        QUARN_CALL(diagrams_gone, func_80278088);
        for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < cells;
             ++frame_word(rdram, ctx, frame_slot)) {
            {
                const uint32_t slot = frame_word(rdram, ctx, frame_slot);
                main_segment::set_text(rdram, ctx, label_font, label_owner,
                                       static_cast<int32_t>(84 * column_of(slot) + 283),
                                       231 - 99 * static_cast<int32_t>(row_of(slot)), label_z);
                const uint32_t name = call_with(rdram, ctx, ovl_b_func_8030DDD0, frame_word(rdram, ctx, frame_side),
                                                frame_word(rdram, ctx, frame_page), slot);
                set_arguments(ctx, single_item_format, label_mode, line_colour, name);
            }
            QUARN_CALL(label, func_8027A374);
            if (custom_page(frame_word(rdram, ctx, frame_page)))
                continue;
            {
                const uint32_t slot = frame_word(rdram, ctx, frame_slot);
                const uint32_t picture = play_picture(rdram, frame_word(rdram, ctx, frame_side),
                                                      byte(rdram, slot_byte(frame_word(rdram, ctx, frame_page), slot)));
                if (picture == 0)
                    continue;
                main_segment::set_sprite_arguments(rdram, ctx, picture, static_cast<float>(84 * column_of(slot) + 242),
                                                   static_cast<float>(310 - 99 * static_cast<int32_t>(row_of(slot))),
                                                   label_z, label_owner);
            }
            QUARN_CALL(diagram, func_8027785C);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_side), frame_word(rdram, ctx, frame_page));
        QUARN_CALL(markers, ovl_b_func_8030FF7C);
        close_frame(ctx, frame_size);
    }
}

// a0 = the play offered, a1 = the side flag: the list's five rows around
// it, and its name on the name line.
extern "C" void ovl_b_func_8030DF14(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030DF14, 0x8030DF14) {
        {
            const uint32_t play = low(ctx->r4);
            const uint32_t side = low(ctx->r5);
            open_frame(ctx, list_frame_size);
            frame_word(rdram, ctx, list_frame_play) = play;
            frame_word(rdram, ctx, list_frame_side) = side;
        }
        set_arguments(ctx, row_owner, 0xFFFFFFFF);
        QUARN_CALL(rows_gone, func_8027A010);
        for (frame_word(rdram, ctx, list_frame_row) = 0; frame_word(rdram, ctx, list_frame_row) < list_rows;
             ++frame_word(rdram, ctx, list_frame_row)) {
            {
                const uint32_t side = frame_word(rdram, ctx, list_frame_side);
                const uint32_t row = frame_word(rdram, ctx, list_frame_row);
                main_segment::set_text(rdram, ctx, text_font, row_owner, row_x,
                                       top_row_y - row_step * static_cast<int32_t>(row), row_z);
                set_arguments(ctx, single_item_format, label_mode, row_colour,
                              play_name(rdram, side, row_play(side, frame_word(rdram, ctx, list_frame_play), row)));
            }
            QUARN_CALL(row, func_8027A374);
            {
                const uint32_t side = frame_word(rdram, ctx, list_frame_side);
                const uint32_t play = frame_word(rdram, ctx, list_frame_play);
                if (row_play(side, play, frame_word(rdram, ctx, list_frame_row)) != listed_play(side, play))
                    continue;
            }
            set_arguments(ctx, name_owner, 0xFFFFFFFF);
            QUARN_CALL(name_gone, func_8027A010);
            set_name_line_arguments(
                rdram, ctx,
                play_name(rdram, frame_word(rdram, ctx, list_frame_side), frame_word(rdram, ctx, list_frame_play)));
            QUARN_CALL(name, func_8027A374);
        }
        close_frame(ctx, list_frame_size);
    }
}
