// The front-end overlay's entry: the ending scroll and the player records
// when they are pending, then the attract sequence from its table, pass
// after pass, until a player starts the menus. The next row to run lives in
// the main segment, so a row that leaves the front end (the demonstration
// match) is followed by the next one when the front end comes back.
#include "attract_code.hpp"

#include <algorithm>

using namespace ovl_b;

namespace {

constexpr uint32_t entry_value_a = 13;
constexpr uint32_t entry_value_b = 13;
constexpr uint32_t entry_value_c = 12;
constexpr uint32_t hold_ticks = 2;
constexpr uint32_t last_row = attract_rows - 1;

// Frame: the calls' argument slots, the pass counter, the ticks a second as
// a float, what the pass has done (a row looked at, a page run) and the
// page to run.
constexpr uint32_t frame_pass = outgoing_area;
constexpr uint32_t frame_ticks = frame_pass + 4;
constexpr uint32_t frame_done = frame_pass + 8;
constexpr uint32_t frame_page = frame_pass + 12;
constexpr uint32_t frame_size = frame_pass + 16;
constexpr uint32_t looked_at_a_row = 1;
constexpr uint32_t ran_a_page = 2;

uint32_t row_field(uint8_t* rdram, uint32_t row, uint32_t field) {
    return word(rdram, attract_table + attract_entry::size * row + field);
}
bool phase_left_attract(uint8_t* rdram) { return word(rdram, main_segment::game_phase) != 0; }

// The row to look at next: -1 once the pass has passed the table's end. A
// row word below 0 starts the table over.
int32_t current_row(uint8_t* rdram) {
    if (as_signed(word(rdram, attract_row)) < 0)
        word(rdram, attract_row) = 0;
    const int32_t row = as_signed(word(rdram, attract_row));
    return row <= static_cast<int32_t>(last_row) ? row : -1;
}

// Whether the row runs in this pass: its period divides the pass number (a
// period below 1 counts as 1) and it names a page.
bool row_runs(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    const int32_t period = std::max(as_signed(row_field(rdram, row, attract_entry::period)), 1);
    return as_signed(frame_word(rdram, ctx, frame_pass)) % period == 0 &&
           row_field(rdram, row, attract_entry::function) != 0;
}

// Marks whether the row after this one is the demonstration match, steps
// the row word past this one and sets a0 and a1 of its page: the wait and
// the window in ticks.
void start_row(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    const uint32_t next = row == last_row ? 0 : row + 1;
    word(rdram, attract_next_is_demo) = row_field(rdram, next, attract_entry::function) == demonstration_match ? 1 : 0;
    word(rdram, attract_row) = row + 1;
    const float ticks = bits_float(frame_word(rdram, ctx, frame_ticks));
    const float start = read_float(rdram, attract_table + attract_entry::size * row + attract_entry::start);
    const float end = read_float(rdram, attract_table + attract_entry::size * row + attract_entry::end);
    frame_word(rdram, ctx, frame_page) = row_field(rdram, row, attract_entry::function);
    frame_word(rdram, ctx, frame_done) |= looked_at_a_row | ran_a_page;
    set_arguments(ctx, static_cast<uint32_t>(truncate_to_word(ticks * start)),
                  static_cast<uint32_t>(truncate_to_word(ticks * (end - start))));
}

// Steps over the rows that do not run in this pass to the next one that
// does and starts it; false when the pass is over or the phase has left the
// attract sequence.
bool next_page(uint8_t* rdram, dideve_context* ctx) {
    for (int32_t row = current_row(rdram); row >= 0 && !phase_left_attract(rdram); row = current_row(rdram)) {
        frame_word(rdram, ctx, frame_done) |= looked_at_a_row;
        if (row_runs(rdram, ctx, static_cast<uint32_t>(row))) {
            start_row(rdram, ctx, static_cast<uint32_t>(row));
            return true;
        }
        word(rdram, attract_row) += 1;
    }
    return false;
}

} // namespace

// Its arguments are not read.
extern "C" void ovl_b_func_802EFE70(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802EFE70, 0x802EFE70) {
        open_frame(ctx, frame_size);
        QUARN_CALL(reset, func_80248F58);
        set_arguments(ctx, 1);
        QUARN_CALL(controllers, func_80249840);
        word(rdram, entry_word_c) = entry_value_c;
        word(rdram, entry_word_b) = entry_value_b;
        word(rdram, entry_word_a) = entry_value_a;
        word(rdram, attract_hold) = 0;
        word(rdram, attract_next_is_demo) = 0;
        frame_word(rdram, ctx, frame_pass) = 0;
        frame_word(rdram, ctx, frame_ticks) = float_bits(static_cast<float>(as_signed(ticks_per_second(rdram))));
        if (word(rdram, all_teams_beaten) != 0) {
            set_arguments(ctx, 0, 0);
            QUARN_CALL(ending, ovl_b_func_802F50DC);
            word(rdram, all_teams_beaten) = 0;
        }
        call_with(rdram, ctx, func_802741B0, display_on);
        if (word(rdram, main_segment::records_pending) != 0) {
            set_arguments(ctx, 0, 0);
            QUARN_CALL(records, ovl_b_func_802F1614);
        }
        while (!phase_left_attract(rdram)) {
            QUARN_CALL(spare_processes, func_80275630);
            frame_word(rdram, ctx, frame_done) = 0;
            while (next_page(rdram, ctx)) {
                QUARN_CALL_INDIRECT(page, frame_word(rdram, ctx, frame_page));
                while (word(rdram, attract_hold) != 0) {
                    set_arguments(ctx, hold_ticks);
                    QUARN_CALL(hold, process_sleep);
                }
            }
            // A pass that looked at rows and ran none waits a tick, so that
            // a table without pages does not hold the processor.
            if (frame_word(rdram, ctx, frame_done) == looked_at_a_row) {
                set_arguments(ctx, one_tick);
                QUARN_CALL(idle_pass, process_sleep);
            }
            word(rdram, attract_row) = 0;
            frame_word(rdram, ctx, frame_pass) += 1;
        }
        close_frame(ctx, frame_size);
    }
}
