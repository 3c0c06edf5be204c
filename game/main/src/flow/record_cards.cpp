// Player record cards: a signed-in player's places among all records, won
// and lost, winning streak, teams beaten, averages per match and the teams
// beaten or still to beat, in a panel on the player's quarter of the screen.
// After a match every port whose player took part in every period gets a
// one-page card; at sign-in a player pages through three.
#include "screen_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// In bytes, so the variant layout's offsets begin twelve floats after the ordinary ones in each
// offset table.
constexpr uint32_t variant_offsets = 48;
constexpr uint32_t place_table_stride = 48;

constexpr uint32_t panel_top_image = 0x0A000635;
constexpr uint32_t frame_image = 0x0A000312;
constexpr uint32_t creating_owner = 0x4E34;
constexpr uint32_t frame_creating_owner = 0x4E36;
// The three owner bases are five apart so that a port number from 0 to 3 can be added without
// running into the next: 55 to 58, 60 to 63 and 65 to 68. The card after a match uses the bare
// base for all ports, as those cards go away together.
constexpr uint32_t card_owner = 55;
constexpr uint32_t item_owner = 60;
constexpr uint32_t list_owner = 65;
// The quiz screen deletes by this same value under the name result_objects, which is how its card
// frames are removed.
constexpr uint32_t frame_owner = 3;
// The port is added, so each port's texts have an owner of their own, 740 to 743, and can be
// cleared without touching another card.
constexpr uint32_t text_owner_base = 740;
constexpr uint32_t frame_process_id = 415;
constexpr uint32_t stray_process_id = 604;
constexpr uint32_t card_font = 4;
constexpr uint32_t unbeaten_font = 3;
constexpr float text_z = 30.0f;
constexpr float panel_y = 360.0f;
constexpr float panel_z = 20.0f;
constexpr float panel_top_z = 70.0f;
constexpr float panel_top_scale_x = 1.8f;
constexpr float panel_top_scale_y = 2.6f;
constexpr float item_z = 50.0f;
constexpr float list_item_z = 52.0f;
constexpr float frame_z = 1.3f;
constexpr float after_match_item_rise = 1.5f;
constexpr float sign_in_label_rise = 2.0f;
constexpr uint32_t label_size = 10;
constexpr uint32_t label_colour = 0xFFFFFF00;
constexpr uint32_t value_colour = 0xFFFFFFFF;
constexpr uint32_t table_records = record_table_entries;
// One bit per team in the beaten_teams word, bits 0 to 30, which also index the team name records.
constexpr uint32_t teams = 31;
// Once this many teams are beaten the list switches to those still to beat. At 13 the beaten are
// listed; at 14 the other 17 are, which is the longest the list gets.
constexpr uint32_t list_limit = 14;
constexpr int32_t list_step = 14;
constexpr float list_drop = 5.0f;
constexpr uint32_t page_cue = 27;
constexpr uint32_t page_cue_volume = 180;
constexpr uint32_t page_cue_priority = 10;
constexpr uint32_t page_earliest = 15;
constexpr uint32_t page_seconds = 10;
constexpr uint32_t results_seconds = 20;
constexpr uint32_t card_rows = 6;

// Places in a port's row of the place table.
constexpr uint32_t place_wins = 0x00;
constexpr uint32_t place_points = 0x04;
constexpr uint32_t place_streak = 0x14;
constexpr uint32_t place_points_allowed = 0x1C;

enum class Figure : uint32_t { place, streak, won_lost, beaten, average };

// One line of a card. The figure decides which of the remaining fields matter and the others stay
// 0. A comparator other than 0 also makes the card sort the record table before the line is
// printed.
struct Row {
    uint32_t label;
    Figure figure;
    uint32_t comparator; // for a place, and the place's offset
    uint32_t place;
    uint32_t value_format; // for an average, and the sum's offset
    uint32_t sum;
    bool label_raised; // on the averages page
};

// The index of an entry is also its slot on the panel, used for the item image, the position and
// the text offsets. Reordering the entries moves the lines on screen.
constexpr Row after_match_rows[card_rows] = {
    {0x802AB6B4, Figure::place, by_wins, place_wins, 0, 0, false},
    {0x802AB6D4, Figure::place, by_points, place_points, 0, 0, false},
    {0x802AB6E8, Figure::place, by_points_allowed, place_points_allowed, 0, 0, false},
    {0x802AB6FC, Figure::streak, by_streak, place_streak, 0, 0, false},
    {0x802AB720, Figure::won_lost, 0, 0, 0, 0, false},
    {0x802AB744, Figure::beaten, 0, 0, 0, 0, false},
};

// The same labels as after a match in another order, with won and lost moved up to second. It is a
// table of its own because order means position.
constexpr Row sign_in_rows[card_rows] = {
    {0x802AB6B4, Figure::place, by_wins, place_wins, 0, 0, true},
    {0x802AB720, Figure::won_lost, 0, 0, 0, 0, true},
    {0x802AB6D4, Figure::place, by_points, place_points, 0, 0, true},
    {0x802AB6E8, Figure::place, by_points_allowed, place_points_allowed, 0, 0, true},
    {0x802AB6FC, Figure::streak, by_streak, place_streak, 0, 0, true},
    {0x802AB744, Figure::beaten, 0, 0, 0, 0, true},
};

// Sums of the record: the u16 at +0x10, +0x12, +0x1A, +0x18 and the words
// at +0x20, +0x1C.
constexpr Row average_rows[card_rows] = {
    {0x802AB780, Figure::average, 0, 0, 0x802AB790, 0x10, true},
    {0x802AB7A4, Figure::average, 0, 0, 0x802AB790, 0x12, false},
    {0x802AB7B8, Figure::average, 0, 0, 0x802AB7CC, 0x20, false},
    {0x802AB7E0, Figure::average, 0, 0, 0x802AB7CC, 0x1C, true},
    {0x802AB7F4, Figure::average, 0, 0, 0x802AB804, 0x1A, false},
    {0x802AB818, Figure::average, 0, 0, 0x802AB804, 0x18, false},
};

// The local copy's fields.
constexpr uint32_t copied_size = 38;
// Sums at or above this offset are read as words and those below as unsigned halves. A new average
// row has to fit that split or it will be read at the wrong width.
constexpr uint32_t sum_words_from = 0x1C;

// Frame of the cards: the outgoing stack words, the arguments, the copy of
// the record and the state of the row loops.
constexpr uint32_t frame_size = 0x80;
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_panel_x = 0x24;
constexpr uint32_t frame_row = 0x28;
// Holds the place just looked up while the figures are printed. The teams page uses the same word
// to count the teams listed so far.
constexpr uint32_t frame_place = 0x2C;
constexpr uint32_t frame_object = 0x30;
// Two uses: the mask of ports that get a card after a match, and on the sign-in card's last page
// the choice between beaten and unbeaten teams.
constexpr uint32_t frame_mask = 0x34;
constexpr uint32_t frame_page = 0x38;
constexpr uint32_t frame_team = 0x3C;
constexpr uint32_t frame_found = 0x40;
constexpr uint32_t frame_copy = 0x48; // 40 bytes

// The address is worked out from the stack pointer at each use, so it is valid only between
// open_frame and close_frame.
uint32_t copy_of(dideve_context* ctx) { return low(ctx->r29) + frame_copy; }

float position(uint8_t* rdram, uint32_t table, uint32_t port, uint32_t coordinate) {
    return read_float(rdram, table + 8 * port + 4 * coordinate);
}
// Each row of the table is 32 bytes, four ports of two floats. The y of row 2 for port 1 is at 64
// + 8 + 4 = 76.
float item_x(uint8_t* rdram, uint32_t row, uint32_t port) {
    return position(rdram, record_cards_item_positions + 32 * row, port, 0);
}
float item_y(uint8_t* rdram, uint32_t row, uint32_t port) {
    return position(rdram, record_cards_item_positions + 32 * row, port, 1);
}
float row_offset(uint8_t* rdram, uint32_t table, uint32_t row) {
    return read_float(rdram, table + 4 * row + (word(rdram, alt_layout_flag) != 0 ? variant_offsets : 0));
}

// The word is the address of the port's record, whose first bytes are the key, so the same value
// serves as a lookup key and as the name to print.
uint32_t port_key(uint8_t* rdram, uint32_t port) { return word(rdram, slot_status + 4 * port); }

// An empty key or one starting with a dash counts as nobody signed in.
bool signed_in(uint8_t* rdram, uint32_t port) {
    const uint32_t record = port_key(rdram, port);
    const uint8_t first = byte(rdram, record);
    return first != 0 && first != '-';
}

// Looks the port's key up in the record table; a key that is not there
// leaves the copy cleared and v0 0: the card has no record to show.
bool copy_port_record(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    // All 40 bytes are cleared although the copy fills fewer, so the bytes it passes over read as
    // zero.
    clear_bytes(rdram, copy_of(ctx), 40);
    const int32_t found = as_signed(call_with(rdram, ctx, func_8024A67C, port_key(rdram, port)));
    // The lookup gives a place counted from 1, so 0 or less means not found. The upper bound keeps
    // the address below inside the table.
    if (found < 1 || static_cast<uint32_t>(found) > table_records)
        return false;
    // Place 1 is the record at the start of the table. The record is copied out because each later
    // sort rearranges the table, and this address would then hold some other player.
    const uint32_t record = word(rdram, record_table) + (static_cast<uint32_t>(found) - 1) * player_record::size;
    call_with(rdram, ctx, func_80252F78, copy_of(ctx), record);
    return true;
}

int32_t copied_half(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return signed_half(rdram, copy_of(ctx) + offset);
}

void place_text(uint8_t* rdram, dideve_context* ctx, float x, float y) {
    call_with(rdram, ctx, func_80279670, static_cast<uint32_t>(truncate_to_word(x)),
              static_cast<uint32_t>(truncate_to_word(y)), float_bits(text_z));
}

void label_arguments(dideve_context* ctx, uint32_t format) { set_arguments(ctx, format, label_size, label_colour); }

// The print of a row's figure, from the copy and the place just found.
void figure_arguments(uint8_t* rdram, dideve_context* ctx, const Row& row, bool sign_in) {
    const uint32_t copy = copy_of(ctx);
    switch (row.figure) {
    case Figure::place:
        // Printed as a place out of the whole table size, not out of the number of records in use.
        set_arguments(ctx, place_format, label_size, value_colour, frame_word(rdram, ctx, frame_place));
        set_stack_arguments(rdram, ctx, {table_records});
        return;
    case Figure::streak: {
        // The streak is a signed byte, so it is widened with its sign. The short format is for the
        // sign-in card with a streak below 2; after a match the long one is used whatever the
        // value.
        const int32_t streak = static_cast<int8_t>(byte(rdram, copy + player_record::streak));
        set_arguments(ctx, sign_in && streak < 2 ? short_streak_format : streak_format, label_size, value_colour,
                      static_cast<uint32_t>(streak));
        return;
    }
    case Figure::won_lost: {
        const int32_t won = copied_half(rdram, ctx, player_record::won);
        const int32_t played = copied_half(rdram, ctx, player_record::played);
        set_arguments(ctx, won_lost_format, label_size, value_colour, static_cast<uint32_t>(won));
        // Losses are not stored but derived: 10 played and 6 won prints 6 and 4.
        set_stack_arguments(rdram, ctx, {static_cast<uint32_t>(played - won)});
        return;
    }
    case Figure::beaten:
        // The nested call runs before set_arguments fills the registers, so it cannot disturb the
        // arguments of the print.
        set_arguments(ctx, record_cards_count_format, label_size, value_colour,
                      call_with(rdram, ctx, func_8024A884, word(rdram, copy + player_record::beaten_teams)));
        return;
    case Figure::average: {
        // Only shown for a record with matches played.
        const int32_t played = copied_half(rdram, ctx, player_record::played);
        const int32_t sum = row.sum >= sum_words_from ? as_signed(word(rdram, copy + row.sum))
                                                      : static_cast<int32_t>(half(rdram, copy + row.sum));
        // Integer division drops the fraction, so 47 over 10 matches shows 4. The divisor cannot
        // be zero here: averages appear on the averages page alone, and next_page opens that page
        // only when played is above zero.
        const int32_t average = sum / played;
        set_arguments(ctx, row.value_format, label_size, value_colour, static_cast<uint32_t>(average));
        return;
    }
    }
}

// The sort of the whole table by a comparator, as the sort routine takes it.
void sort_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t comparator) {
    set_arguments(ctx, word(rdram, record_table), table_records, player_record::size, comparator);
}

// Has to run right after the sort for this row, with no QUARN_CALL in between, because the place
// is simply where the key now stands in the table. The place is kept in the frame for printing and
// in the port's row of the shared place table.
void store_place(uint8_t* rdram, dideve_context* ctx, const Row& row) {
    const uint32_t port = frame_word(rdram, ctx, frame_port);
    frame_word(rdram, ctx, frame_place) = call_with(rdram, ctx, func_8024A67C, port_key(rdram, port));
    word(rdram, place_table + place_table_stride * port + row.place) = frame_word(rdram, ctx, frame_place);
}

void set_object_scale(uint8_t* rdram, uint32_t object, float x, float y) {
    // A failed image call is tolerated here, so callers pass its result straight in.
    if (object == 0)
        return;
    write_float(rdram, object + sprite::scale_x, x);
    write_float(rdram, object + sprite::scale_y, y);
}

// An image made under the cards' creating owner and then given `owner`.
void image_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float z, uint32_t owner) {
    // Both owners go on the stack with the call, so the cards do not set the tag afterwards as the
    // quiz screen does.
    set_arguments(ctx, image, float_bits(x), float_bits(y), float_bits(z));
    set_stack_arguments(rdram, ctx, {creating_owner, owner, 0});
}

void page_cue_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, menu_bank_name, page_cue, page_cue_volume, centre_pan, page_cue_priority);
}

// The sign-in card's pages: the figures, the averages, the teams, and the
// end. A record without wins shows the first page alone; a damaged one that
// counts wins without matches played skips the averages rather than divide
// by zero.
constexpr uint32_t figures_page = 0;
constexpr uint32_t averages_page = 1;
constexpr uint32_t teams_page = 2;
constexpr uint32_t no_more_pages = 3;

// From the figures page the way leads to averages, teams or the end, and from averages on to
// teams. With 3 wins in 5 matches all three pages are shown, and with none in 5 just the first.
uint32_t next_page(uint8_t* rdram, dideve_context* ctx) {
    if (frame_word(rdram, ctx, frame_page) != figures_page)
        return teams_page;
    if (copied_half(rdram, ctx, player_record::won) == 0)
        return no_more_pages;
    return copied_half(rdram, ctx, player_record::played) > 0 ? averages_page : teams_page;
}

// Meant for the first two pages: any page other than the figures gets the averages table, and the
// caller's loop stops before the teams page. The tables are constants, so the reference stays
// valid.
const Row& page_row(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    return frame_word(rdram, ctx, frame_page) == figures_page ? sign_in_rows[row] : average_rows[row];
}

} // namespace

// a0 destination, a1 source: the first 38 bytes of a player record, field
// by field (the byte after the winning streak is not copied).
extern "C" void func_80252F78(uint8_t* rdram, dideve_context* ctx) {
    // Both addresses are read out of the registers first. The fields are copied at their own
    // widths, so a field added to the record has to be added to one of these lists or it will stay
    // zero in the cards' copy.
    const uint32_t destination = low(ctx->r4);
    const uint32_t source = low(ctx->r5);
    copy_bytes(rdram, destination, source, player_record::key_size);
    for (uint32_t offset : {0x0Au, 0x0Cu, 0x10u, 0x12u, 0x18u, 0x1Au, 0x24u})
        half(rdram, destination + offset) = half(rdram, source + offset);
    byte(rdram, destination + player_record::streak) = byte(rdram, source + player_record::streak);
    for (uint32_t offset : {0x14u, 0x1Cu, 0x20u})
        word(rdram, destination + offset) = word(rdram, source + offset);
}

// The frame image of one port's card. Argument block: port, x, y, owner id.
extern "C" void func_80250FD0(uint8_t* rdram, dideve_context* ctx) {
    // Started as a process by both the cards and the quiz. The starter passes coordinates as whole
    // numbers, which are turned back into floats here. The port in the first word is not used.
    QUARN_RESUMABLE(func_80250FD0, 0x80250FD0) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            set_sprite_arguments(rdram, ctx, frame_image, static_cast<float>(as_signed(word(rdram, arguments + 4))),
                                 static_cast<float>(as_signed(word(rdram, arguments + 8))), frame_z,
                                 word(rdram, arguments + 12));
        }
        QUARN_CALL(frame, func_8027785C);
        // The tag given at creation is the creating owner. It is replaced here, if an image was
        // made at all, by the id that deletions go by.
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + sprite::tag) = frame_owner;
        close_frame(ctx, frame_size);
    }
}

// a0 port: the one-page card after a match.
extern "C" void func_80251264(uint8_t* rdram, dideve_context* ctx) {
    // Draws the panel, then the six item images, then the texts row by row. It does not wait or
    // clean up: the caller keeps the cards up and removes them by owner. The record table has to
    // be loaded already.
    QUARN_RESUMABLE(func_80251264, 0x80251264) {
        {
            const uint32_t port = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_found) = copy_port_record(rdram, ctx, port) ? 1 : 0;
        }
        // With no record found the port gets no panel or figures, though the caller has already
        // made its frame and name label.
        if (frame_word(rdram, ctx, frame_found) != 0) {
            image_arguments(rdram, ctx, word(rdram, panel_images + 4 * frame_word(rdram, ctx, frame_port)),
                            position(rdram, card_positions, frame_word(rdram, ctx, frame_port), 0), panel_y, panel_z,
                            card_owner);
            QUARN_CALL(panel, func_8024D610);
            image_arguments(rdram, ctx, panel_top_image,
                            position(rdram, panel_top_positions, frame_word(rdram, ctx, frame_port), 0),
                            position(rdram, panel_top_positions, frame_word(rdram, ctx, frame_port), 1), panel_top_z,
                            card_owner);
            QUARN_CALL(panel_top, func_8024D610);
            // The scale goes to the image just made, taken from r2, so nothing may be called
            // between the two lines.
            set_object_scale(rdram, low(ctx->r2), panel_top_scale_x, panel_top_scale_y);
            for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < card_rows;
                 frame_word(rdram, ctx, frame_row) += 1) {
                image_arguments(rdram, ctx, word(rdram, item_images + 4 * frame_word(rdram, ctx, frame_port)),
                                item_x(rdram, frame_word(rdram, ctx, frame_row), frame_word(rdram, ctx, frame_port)),
                                item_y(rdram, frame_word(rdram, ctx, frame_row), frame_word(rdram, ctx, frame_port)) +
                                    after_match_item_rise,
                                item_z, card_owner);
                QUARN_CALL(item, func_8024D610);
            }
            call_with(rdram, ctx, func_802796A4, card_font);
            call_with(rdram, ctx, func_80279748, text_owner_base + frame_word(rdram, ctx, frame_port));
            for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < card_rows;
                 frame_word(rdram, ctx, frame_row) += 1) {
                // The first four rows sort the table, each by its own comparator, and the last two
                // take their figures from the copy. For the streak row the sort serves just the
                // place table, since the line prints the streak itself.
                if (after_match_rows[frame_word(rdram, ctx, frame_row)].comparator != 0) {
                    sort_arguments(rdram, ctx, after_match_rows[frame_word(rdram, ctx, frame_row)].comparator);
                    QUARN_CALL(sort, func_800269B0);
                    store_place(rdram, ctx, after_match_rows[frame_word(rdram, ctx, frame_row)]);
                }
                {
                    const uint32_t row = frame_word(rdram, ctx, frame_row);
                    const uint32_t port = frame_word(rdram, ctx, frame_port);
                    // Label and value share the item's x and differ in the offset taken from its
                    // y, which comes from a separate table for each.
                    place_text(rdram, ctx, item_x(rdram, row, port),
                               item_y(rdram, row, port) - row_offset(rdram, label_offsets, row));
                    label_arguments(ctx, after_match_rows[row].label);
                }
                QUARN_CALL(label, func_8027A374);
                {
                    const uint32_t row = frame_word(rdram, ctx, frame_row);
                    const uint32_t port = frame_word(rdram, ctx, frame_port);
                    place_text(rdram, ctx, item_x(rdram, row, port),
                               item_y(rdram, row, port) - row_offset(rdram, value_offsets, row));
                    figure_arguments(rdram, ctx, after_match_rows[row], false);
                }
                QUARN_CALL(value, func_8027A374);
            }
        }
        close_frame(ctx, frame_size);
    }
}

// The cards of every port whose signed-in player played every period of
// the match; nothing at all when there is none.
extern "C" void func_80251020(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80251020, 0x80251020) {
        {
            uint32_t mask = 0;
            // One bit for each period, so a period_index of 4 gives 15. A port qualifies on an
            // exact match, and one missed period is enough to lose the card. The mask keeps the
            // shift count below 32.
            const uint32_t every_period = (1u << (word(rdram, period_index) & 31)) - 1;
            for (uint32_t port = 0; port < 4; ++port)
                if (signed_in(rdram, port) && word(rdram, periods_played_mask + 4 * port) == every_period)
                    mask |= 1u << port;
            // The return comes before open_frame, so there is no frame to close and nothing on the
            // screen has been touched.
            if (mask == 0)
                return;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_mask) = mask;
        }
        call_with(rdram, ctx, func_802741B0, 0);
        QUARN_CALL(reset, func_80248F58);
        // The table has to be loaded before the loop, because each card looks its player up in it
        // and sorts it.
        QUARN_CALL(table, func_8024A6EC);
        QUARN_CALL(backdrop, func_80248FC0);
        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) < 4;
             frame_word(rdram, ctx, frame_port) += 1) {
            if ((frame_word(rdram, ctx, frame_mask) & (1u << frame_word(rdram, ctx, frame_port))) == 0)
                continue;
            {
                const uint32_t port = frame_word(rdram, ctx, frame_port);
                // The frame is a separate process, so it gets its position as whole words in an
                // argument block, while the label call below takes the same kind of position as
                // float bits.
                set_process_arguments(
                    rdram, ctx, frame_process_name, frame_process_id, 0x80250FD0,
                    {port, static_cast<uint32_t>(truncate_to_word(position(rdram, card_positions, port, 0))),
                     static_cast<uint32_t>(truncate_to_word(position(rdram, card_positions, port, 1))),
                     frame_creating_owner});
            }
            QUARN_CALL(frame_process, func_802740D4);
            {
                const uint32_t port = frame_word(rdram, ctx, frame_port);
                set_arguments(ctx, port, float_bits(position(rdram, label_positions, port, 0)),
                              float_bits(position(rdram, label_positions, port, 1)), port_key(rdram, port));
                set_stack_arguments(rdram, ctx, {1});
            }
            QUARN_CALL(name_label, func_8024D880);
            set_arguments(ctx, frame_word(rdram, ctx, frame_port));
            QUARN_CALL(card, func_80251264);
        }
        call_with(rdram, ctx, func_802741B0, 1);
        // The two times are one second and twenty seconds, worked out from one_second so that they
        // hold at whatever tick rate that returns.
        set_arguments(ctx, one_second(rdram), results_seconds * one_second(rdram));
        QUARN_CALL(wait, func_8024CE30);
        set_arguments(ctx, text_owner_base, 0xFFFFFFFF);
        QUARN_CALL(texts_0, func_8027A010);
        set_arguments(ctx, text_owner_base + 1, 0xFFFFFFFF);
        QUARN_CALL(texts_1, func_8027A010);
        set_arguments(ctx, 0, 0);
        QUARN_CALL(all_texts, func_8027A010);
        // One deletion covers the panels and items of all the ports, since the card after a match
        // gives them the same owner without adding the port.
        set_arguments(ctx, card_owner, 0xFFFFFFFF);
        QUARN_CALL(images, func_80278088);
        set_arguments(ctx, stray_process_id, 0xFFFFFFFF);
        QUARN_CALL(kill_strays, func_80275058);
        set_arguments(ctx, frame_process_id, 0xFFFFFFFF);
        QUARN_CALL(kill_frames, func_80275058);
        // The table is released only if func_8024A670 reports something other than 0, whereas the
        // sign-in card releases it without asking.
        if (call_with(rdram, ctx, func_8024A670) != 0) {
            QUARN_CALL(free_table, func_8024A640);
        }
        word(rdram, records_pending) = 1;
        QUARN_CALL(fade_out, func_80261CB4);
        call_with(rdram, ctx, func_802741B0, 0);
        QUARN_CALL(reset_again, func_80248F58);
        QUARN_CALL(wipe, func_80261EBC);
        call_with(rdram, ctx, func_802741B0, 1);
        close_frame(ctx, frame_size);
    }
}

// a0 port, a1 the panel's x: the three-page card at sign-in. A port whose
// key is not in the record table gets no card.
extern "C" void func_80251A54(uint8_t* rdram, dideve_context* ctx) {
    // Images and texts are owned per port here, so cards for different ports can turn pages and
    // close independently. For port 2 the panel is 57, the items 62 and the texts 742.
    QUARN_RESUMABLE(func_80251A54, 0x80251A54) {
        {
            const uint32_t port = low(ctx->r4);
            const uint32_t panel_x = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_panel_x) = panel_x;
        }
        // Loaded before the lookup and released at the very end outside the record test, so a port
        // without a card gives the table back too.
        QUARN_CALL(table, func_8024A6EC);
        frame_word(rdram, ctx, frame_found) = copy_port_record(rdram, ctx, frame_word(rdram, ctx, frame_port)) ? 1 : 0;
        if (frame_word(rdram, ctx, frame_found) != 0) {
            image_arguments(rdram, ctx, word(rdram, panel_images + 4 * frame_word(rdram, ctx, frame_port)),
                            static_cast<float>(as_signed(frame_word(rdram, ctx, frame_panel_x))), panel_y, panel_z,
                            card_owner + frame_word(rdram, ctx, frame_port));
            QUARN_CALL(panel, func_8024D610);
            image_arguments(rdram, ctx, panel_top_image,
                            position(rdram, panel_top_positions, frame_word(rdram, ctx, frame_port), 0),
                            position(rdram, panel_top_positions, frame_word(rdram, ctx, frame_port), 1), panel_top_z,
                            card_owner + frame_word(rdram, ctx, frame_port));
            QUARN_CALL(panel_top, func_8024D610);
            set_object_scale(rdram, low(ctx->r2), panel_top_scale_x, panel_top_scale_y);
            for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < card_rows;
                 frame_word(rdram, ctx, frame_row) += 1) {
                // The items have a different owner from the panel because the teams page removes
                // them while the panel stays.
                image_arguments(rdram, ctx, word(rdram, item_images + 4 * frame_word(rdram, ctx, frame_port)),
                                item_x(rdram, frame_word(rdram, ctx, frame_row), frame_word(rdram, ctx, frame_port)),
                                item_y(rdram, frame_word(rdram, ctx, frame_row), frame_word(rdram, ctx, frame_port)),
                                item_z, item_owner + frame_word(rdram, ctx, frame_port));
                QUARN_CALL(item, func_8024D610);
            }

            frame_word(rdram, ctx, frame_page) = 0; // the page
            // Covers the two pages made of six rows. next_page either moves on to averages or ends
            // the loop with teams_page or no_more_pages, and the test after the loop tells those
            // two apart.
            while (frame_word(rdram, ctx, frame_page) < teams_page) {
                call_with(rdram, ctx, func_802796A4, card_font);
                call_with(rdram, ctx, func_80279748, text_owner_base + frame_word(rdram, ctx, frame_port));
                for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < card_rows;
                     frame_word(rdram, ctx, frame_row) += 1) {
                    // Only the figures page sorts. The averages rows have comparator 0 and are
                    // worked out from the copy, which the sorts did not touch.
                    if (page_row(rdram, ctx).comparator != 0) {
                        sort_arguments(rdram, ctx, page_row(rdram, ctx).comparator);
                        QUARN_CALL(sort, func_800269B0);
                        store_place(rdram, ctx, page_row(rdram, ctx));
                    }
                    {
                        const uint32_t index = frame_word(rdram, ctx, frame_row);
                        const uint32_t port = frame_word(rdram, ctx, frame_port);
                        const Row& row = page_row(rdram, ctx);
                        place_text(rdram, ctx, item_x(rdram, index, port),
                                   item_y(rdram, index, port) - row_offset(rdram, label_offsets, index) +
                                       (row.label_raised ? sign_in_label_rise : 0.0f));
                        label_arguments(ctx, row.label);
                    }
                    QUARN_CALL(label, func_8027A374);
                    {
                        const uint32_t index = frame_word(rdram, ctx, frame_row);
                        const uint32_t port = frame_word(rdram, ctx, frame_port);
                        place_text(rdram, ctx, item_x(rdram, index, port),
                                   item_y(rdram, index, port) - row_offset(rdram, value_offsets, index));
                        figure_arguments(rdram, ctx, page_row(rdram, ctx), true);
                    }
                    QUARN_CALL(value, func_8027A374);
                }
                set_arguments(ctx, page_earliest, page_seconds * one_second(rdram), frame_word(rdram, ctx, frame_port));
                QUARN_CALL(page_wait, func_8024D078);
                page_cue_arguments(rdram, ctx);
                QUARN_CALL(page_cue, func_8027BF6C);
                // The figures are cleared here to make room for whatever follows. The averages
                // stay until the teams page has removed the item images and clears them itself.
                if (frame_word(rdram, ctx, frame_page) == figures_page) {
                    set_arguments(ctx, text_owner_base + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
                    QUARN_CALL(page_texts, func_8027A010);
                }
                frame_word(rdram, ctx, frame_page) = next_page(rdram, ctx);
            }

            // Page 3: the teams beaten, or those still to beat once most are.
            if (frame_word(rdram, ctx, frame_page) == teams_page) {
                // The six items are replaced by the single one made below at row 0, which carries
                // the list's heading. It uses the same owner, so the old ones have to go first.
                set_arguments(ctx, item_owner + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
                QUARN_CALL(items_gone, func_80278088);
                set_arguments(ctx, stray_process_id + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
                QUARN_CALL(kill_strays, func_80275058);
                set_arguments(ctx, list_owner + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
                QUARN_CALL(list_images_gone, func_80278088);
                set_arguments(ctx, text_owner_base + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
                QUARN_CALL(averages_gone, func_8027A010);
                // Sets the glyph step to zero for the list, passed in f12 because the routine
                // takes a float there.
                ctx->f12.fl = 0.0f;
                func_80279730(rdram, ctx);
                call_with(rdram, ctx, func_802796A4, card_font);
                call_with(rdram, ctx, func_80279748, text_owner_base + frame_word(rdram, ctx, frame_port));
                image_arguments(rdram, ctx, word(rdram, item_images + 4 * frame_word(rdram, ctx, frame_port)),
                                item_x(rdram, 0, frame_word(rdram, ctx, frame_port)),
                                item_y(rdram, 0, frame_word(rdram, ctx, frame_port)), list_item_z,
                                item_owner + frame_word(rdram, ctx, frame_port));
                QUARN_CALL(list_item, func_8024D610);
                {
                    const uint32_t port = frame_word(rdram, ctx, frame_port);
                    const uint32_t beaten =
                        call_with(rdram, ctx, func_8024A884, word(rdram, copy_of(ctx) + player_record::beaten_teams));
                    // frame_mask: 1 when the teams still to beat are listed.
                    frame_word(rdram, ctx, frame_mask) = beaten >= list_limit ? 1 : 0;
                    if (frame_word(rdram, ctx, frame_mask) == 0)
                        place_text(rdram, ctx, item_x(rdram, 0, port), item_y(rdram, 0, port));
                    else
                        place_text(rdram, ctx, item_x(rdram, 0, port),
                                   item_y(rdram, 0, port) - row_offset(rdram, label_offsets, 0));
                    // The heading follows the same choice as its position: unbeaten teams get a
                    // heading lowered by row 0's label offset, beaten teams one at the item's own
                    // height.
                    label_arguments(ctx, frame_word(rdram, ctx, frame_mask) == 0 ? beaten_heading : unbeaten_heading);
                }
                QUARN_CALL(heading, func_8027A374);
                // Changed after the heading is printed, so the heading keeps the card font and
                // only the names of unbeaten teams use the other one.
                if (frame_word(rdram, ctx, frame_mask) != 0)
                    call_with(rdram, ctx, func_802796A4, unbeaten_font);
                frame_word(rdram, ctx, frame_place) = 0; // teams listed
                for (frame_word(rdram, ctx, frame_team) = 0; frame_word(rdram, ctx, frame_team) < teams;
                     frame_word(rdram, ctx, frame_team) += 1) {
                    {
                        const bool beaten = (word(rdram, copy_of(ctx) + player_record::beaten_teams) >>
                                                 frame_word(rdram, ctx, frame_team) &
                                             1) != 0;
                        // Despite its name the word holds a yes or no here. A beaten team is
                        // listed when the mask is 0 and an unbeaten one when it is 1, so one
                        // comparison covers both lists.
                        frame_word(rdram, ctx, frame_object) =
                            beaten == (frame_word(rdram, ctx, frame_mask) == 0) ? 1 : 0;
                    }
                    if (frame_word(rdram, ctx, frame_object) != 0) {
                        // Counted before placing, so the first name is already one step down: base
                        // - 14 - 5 = base - 19, and the third is at base - 47. Skipped teams leave
                        // no gaps.
                        frame_word(rdram, ctx, frame_place) += 1;
                        {
                            const uint32_t port = frame_word(rdram, ctx, frame_port);
                            const float base = position(rdram, list_bases, port, 1);
                            place_text(
                                rdram, ctx, item_x(rdram, 0, port),
                                base - static_cast<float>(list_step * as_signed(frame_word(rdram, ctx, frame_place))) -
                                    list_drop);
                            // The name is found by stepping through fixed-size team records with
                            // the bit number, so the order of the records has to match the bits of
                            // beaten_teams.
                            set_arguments(ctx, team_format, label_size, value_colour,
                                          team_names + team_record_size * frame_word(rdram, ctx, frame_team));
                        }
                        QUARN_CALL(team, func_8027A374);
                    }
                }
                set_arguments(ctx, page_earliest, page_seconds * one_second(rdram), frame_word(rdram, ctx, frame_port));
                QUARN_CALL(teams_wait, func_8024D078);
                page_cue_arguments(rdram, ctx);
                QUARN_CALL(teams_cue, func_8027BF6C);
            }
            // Reached from both endings. After the figures page alone the texts are already gone,
            // and after the teams page this removes the list. The owners include the port, so
            // another player's card is left standing.
            set_arguments(ctx, text_owner_base + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
            QUARN_CALL(texts_gone, func_8027A010);
            set_arguments(ctx, card_owner + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
            QUARN_CALL(panel_gone, func_80278088);
            set_arguments(ctx, item_owner + frame_word(rdram, ctx, frame_port), 0xFFFFFFFF);
            QUARN_CALL(rows_gone, func_80278088);
        }
        QUARN_CALL(free_table, func_8024A640);
        close_frame(ctx, frame_size);
    }
}
