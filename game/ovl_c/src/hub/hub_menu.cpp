// The tournament hub, the set-up's last step: the bracket is seeded afresh,
// and four items let the player rename an entrant, reseat entrants,
// reshuffle the seeding or start the tournament, beside the list of the
// games ready to be played.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

constexpr uint32_t item_image = 0x0A0003D1;
constexpr uint32_t item_cursor_image = 0x0A0003D2;
constexpr float line_offset = 7.0f;

// Also the row count expected of item_places and item_lines: the item numbers below index both
// tables, so changing the order here means changing the data too.
constexpr uint32_t items = 4;
constexpr uint32_t rename_item = 0;
constexpr uint32_t reseat_item = 1;
constexpr uint32_t reshuffle_item = 2;
constexpr uint32_t start_item = 3;

// Frame: the calls' argument slots, then the port, the item cursor, the
// item, the cancelled and done flags, the last buttons and directions, the
// field that changed and whether it did, and a counter.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_cursor = frame_port + 4;
constexpr uint32_t frame_item = frame_port + 8;
constexpr uint32_t frame_cancelled = frame_port + 12;
constexpr uint32_t frame_done = frame_port + 16;
constexpr uint32_t frame_last_buttons = frame_port + 20;
constexpr uint32_t frame_last_directions = frame_port + 24;
constexpr uint32_t frame_field = frame_port + 28;
constexpr uint32_t frame_changed = frame_port + 32;
constexpr uint32_t frame_counter = frame_port + 36;
// Ten words of four bytes after the argument slots, the last at +36.
constexpr uint32_t frame_size = frame_port + 40;

Place item_place(uint8_t* rdram, uint32_t item) { return read_place(rdram, item_places + screen::place_size * item); }
uint32_t item_line(uint8_t* rdram, uint32_t item, uint32_t line) {
    // Each item has two text addresses of four bytes, eight in all, and a zero second address
    // marks a one-line item. Item 2's second line is read at item_lines + 20.
    return word(rdram, item_lines + 8 * item + 4 * line);
}

// Line `line` of an item's text: a one-line item's on the item, a
// two-line item's above and below its middle.
void set_item_line(uint8_t* rdram, dideve_context* ctx, uint32_t item, uint32_t line) {
    const Place place = item_place(rdram, item);
    const bool two_lines = item_line(rdram, item, 1) != 0;
    // For an item at y = 100, a lone line is set at 100, and a pair at 107 and 93.
    const float y = !two_lines ? place.y : line == 0 ? place.y + line_offset : place.y - line_offset;
    set_text_at(rdram, ctx, screen::row_font, screen::hub_texts, place.x, y, place.z - 2.0f);
    set_arguments(ctx, screen::plain_format, screen::centred, screen::white, item_line(rdram, item, line));
}

} // namespace

// a0 = the controller port; v0 = 1 to start the tournament, 0 to go back
// to the series option.
extern "C" void ovl_c_func_802F1188(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F1188, 0x802F1188) {
        {
            const uint32_t port = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_item) = 0;
            frame_word(rdram, ctx, frame_cancelled) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
        }
        // The counter lives in the frame and not in a local because the loop body contains a
        // QUARN_CALL, and the count has to survive it.
        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < items;
             ++frame_word(rdram, ctx, frame_counter)) {
            {
                const Place place = item_place(rdram, frame_word(rdram, ctx, frame_counter));
                main_segment::set_sprite_arguments(rdram, ctx, item_image, place.x, place.y, place.z,
                                                   screen::hub_images);
            }
            // The handles of the item images are not kept: they are never moved, and the group
            // hub_images is enough to remove them at the end.
            QUARN_CALL(item_image, func_8027785C);
        }
        {
            const Place first = item_place(rdram, 0);
            // The cursor joins the same group as the items, so it goes with them at the end; its
            // handle is kept only to move it. In z it sits between the item's image and its text,
            // at 1 and 2 less than the image.
            main_segment::set_sprite_arguments(rdram, ctx, item_cursor_image, first.x, first.y, first.z - 1.0f,
                                               screen::hub_images);
        }
        QUARN_CALL(item_cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < 2 * items;
             ++frame_word(rdram, ctx, frame_counter)) {
            {
                const uint32_t item = frame_word(rdram, ctx, frame_counter) / 2;
                const uint32_t line = frame_word(rdram, ctx, frame_counter) % 2;
                // Without this test a one-line item would print a string from address 0. The
                // continue still advances the counter.
                if (line == 1 && item_line(rdram, item, 1) == 0)
                    continue;
                set_item_line(rdram, ctx, item, line);
            }
            QUARN_CALL(item_text, func_8027A374);
        }
        // Seeding must come before the list is drawn, as it decides who sits where. It writes only
        // the entrant byte of each node, so entering the hub again drops earlier reseating and
        // reshuffling but keeps the names. The row for two entrants starts at 0x802F451A + 30 =
        // 0x802F4538, just past the four items' line addresses.
        call_with(rdram, ctx, ovl_c_func_802F25FC, tournament::record);
        QUARN_CALL(first_list, ovl_c_func_802F2020);
        // Starting values for field_changed, taken after the slower drawing calls so that the
        // first pass compares with a recent reading.
        frame_word(rdram, ctx, frame_last_buttons) = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_last_directions) = new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));

        while (frame_word(rdram, ctx, frame_done) == 0) {
            {
                const uint32_t buttons = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_field) =
                    field_changed(rdram, ctx, frame_last_buttons, buttons) ? buttons : 0;
            }
            if (frame_word(rdram, ctx, frame_field) == screen::confirm ||
                frame_word(rdram, ctx, frame_field) == screen::back) {
                // Confirm and back share this cue, which is started before the chosen action so
                // that it is not held up until a whole sub-screen has ended.
                set_select_cue(rdram, ctx);
                QUARN_CALL(select_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, frame_field) == screen::back) {
                // Going back sets both flags and starting sets only done; the result is worked out
                // from that difference after the loop.
                frame_word(rdram, ctx, frame_cancelled) = 1;
                frame_word(rdram, ctx, frame_done) = 1;
            } else if (frame_word(rdram, ctx, frame_field) == screen::confirm) {
                if (frame_word(rdram, ctx, frame_item) == rename_item) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_port), tournament::record);
                    QUARN_CALL(rename, ovl_c_func_802F1B58);
                } else if (frame_word(rdram, ctx, frame_item) == reseat_item) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_port), tournament::record);
                    QUARN_CALL(reseat, ovl_c_func_802F1868);
                } else if (frame_word(rdram, ctx, frame_item) == reshuffle_item) {
                    // The reshuffle changes only the nodes, so the list has to be drawn again
                    // here. With two entrants it returns without a trade and the same list is
                    // redrawn.
                    call_with(rdram, ctx, ovl_c_func_802F1F44, tournament::record);
                    QUARN_CALL(reshuffled_list, ovl_c_func_802F2020);
                } else if (frame_word(rdram, ctx, frame_item) == start_item) {
                    frame_word(rdram, ctx, frame_done) = 1;
                }
            }
            {
                const uint32_t directions = new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_changed) = 0;
                if (field_changed(rdram, ctx, frame_last_directions, directions)) {
                    frame_word(rdram, ctx, frame_changed) = 1;
                    uint32_t& item = frame_word(rdram, ctx, frame_item);
                    // Set for up and down even at the ends of the menu, so pushing up on item 0
                    // sounds the cue although the cursor stays. The slot selector differs: there
                    // the cue needs a real move.
                    frame_word(rdram, ctx, frame_field) =
                        directions == screen::up || directions == screen::down ? 1 : 0;
                    // The item is unsigned, so stepping below 0 would wrap to a huge index into
                    // the tables; the tests hold it within 0 to 3.
                    if (directions == screen::up && item > 0)
                        item -= 1;
                    if (directions == screen::down && item < items - 1)
                        item += 1;
                }
            }
            if (frame_word(rdram, ctx, frame_changed) != 0) {
                if (frame_word(rdram, ctx, frame_field) != 0) {
                    set_move_cue(rdram, ctx);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                const Place place = item_place(rdram, frame_word(rdram, ctx, frame_item));
                move_object(rdram, frame_word(rdram, ctx, frame_cursor), place.x, place.y);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        set_arguments(ctx, screen::hub_images, screen::every);
        QUARN_CALL(images_gone, func_80278088);
        set_arguments(ctx, screen::hub_texts, screen::every);
        QUARN_CALL(texts_gone, func_8027A010);
        // The ready-games list was drawn in groups of its own, apart from the hub's, so it needs
        // its own two removals.
        set_arguments(ctx, screen::ready_games_images, screen::every);
        QUARN_CALL(list_images_gone, func_80278088);
        set_arguments(ctx, screen::ready_games_texts, screen::every);
        QUARN_CALL(list_texts_gone, func_8027A010);
        // Starting gives 1 - 0 = 1 and backing out 1 - 1 = 0. It is set after the removal calls,
        // which may overwrite v0, and before the frame that holds the flag is closed.
        set_result(ctx, 1 - frame_word(rdram, ctx, frame_cancelled));
        close_frame(ctx, frame_size);
    }
}
