/*
 * Writes the words and strings that the slot display reads, taking places and picture addresses
 * from the header's helpers, so a test can foresee the screen with the same helpers. The arrow
 * images go through one more step: each slot holds a pointer to a table of three pictures.
 */
#include "slot_hud_data.hpp"

#include <ovl_a/display_names.hpp>

namespace match_test {

namespace {

using dideve::memory::word;

// The one arrow table that all four slots' pointers share.
constexpr uint32_t arrow_images = 0x806F0800;

} // namespace

void plant_slot_hud_data(velmor_test::ConsoleView& ram) {
    using namespace ovl_a;
    uint8_t* rdram = ram.rdram();
    for (uint32_t slot = 0; slot < 4; ++slot) {
        word(rdram, slot_row_x + 4 * slot) = static_cast<uint32_t>(slot_row_xs[slot]);
        word(rdram, slot_labels + 4 * slot) = row_label(0, slot);
        word(rdram, slot_alt_labels + 4 * slot) = row_label(1, slot);
        word(rdram, marker_arrow_images + 4 * slot) = arrow_images;
    }
    for (uint32_t layout = 0; layout < 2; ++layout)
        word(rdram, slot_row_y + 4 * layout) = static_cast<uint32_t>(slot_row_ys[layout]);
    for (uint32_t frame = 0; frame < slot_state_frames; ++frame)
        word(rdram, slot_state_images + 4 * frame) = state_picture(frame);
    for (uint32_t kind = 0; kind < 3; ++kind)
        word(rdram, arrow_images + 4 * kind) = arrow_picture(kind);
    ram.write_string(slot_panels_process_name, "PANELS");
    ram.write_string(slot_markers_process_name, "MARKS");
}

} // namespace match_test
