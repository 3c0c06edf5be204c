// The match holds still while the slot panels are up: every process but
// the panels (and those whose id carries the keep-running bit) is
// suspended until the last panel has closed; then the humans' players get
// their buttons afresh, and waiting screens are told it is over.
#include "slot_panels.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_slot = outgoing_area;

constexpr uint32_t keep_running = 0x8000;
constexpr uint32_t fresh_buttons = 0x30;

uint32_t panel_slots(uint8_t* rdram) { return word(rdram, four_player_mode) != 0 ? 4 : 2; }

void give_fresh_buttons(uint8_t* rdram) {
    for (uint32_t slot = 0; slot < 4; ++slot) {
        if ((word(rdram, human_slots) & (1u << slot)) == 0)
            continue;
        const uint32_t record = player_at(word(rdram, controlled_player + 4 * slot));
        word(rdram, record + player::ctl_flags) |= fresh_buttons;
        word(rdram, record + player::ctl_flags_prev) |= fresh_buttons;
    }
}

} // namespace

extern "C" void ovl_a_func_8030CFC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030CFC0, 0x8030CFC0) {
        open_frame(ctx, frame_size);
        word(rdram, screen_handshake) = static_cast<uint32_t>(-1);
        for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < panel_slots(rdram);
             ++frame_word(rdram, ctx, frame_slot)) {
            set_process_arguments(rdram, ctx, slot_panel_name, slot_panel_id, slot_panel_entry,
                                  {frame_word(rdram, ctx, frame_slot), 0, 0, 0});
            QUARN_CALL(panel, func_802740D4);
        }
        call_with(rdram, ctx, func_80275398, 0, keep_running);
        call_with(rdram, ctx, func_80275418, slot_panel_id, every_id);
        while (call_with(rdram, ctx, func_80274DD4, slot_panel_id, every_id) != 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_panels, process_sleep);
        }
        call_with(rdram, ctx, func_80274DA4);
        give_fresh_buttons(rdram);
        word(rdram, screen_handshake) = 1;
        close_frame(ctx, frame_size);
    }
}
