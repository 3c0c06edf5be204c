// The play editor's entry from the main segment's menu: the screen reset,
// the mode's state for the user's port, the backdrop and the panel, then the
// editor's main menu until the user leaves.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t screen_group = 0x6001;
constexpr uint32_t entry_group = 0x6002;
constexpr uint32_t backdrop_image = 0x0A000084;
constexpr uint32_t backdrop_tag = 0x6003;
constexpr uint32_t display_off = 0;
constexpr uint32_t display_on = 1;
constexpr uint32_t wipe_in = 1;
constexpr uint32_t play_editor_phase = 7;
constexpr uint32_t slots = 18;
// Words of the main segment the editor starts from zero.
constexpr uint32_t cleared_words[] = {main_segment::select_ports, 0x802DF0A0, main_segment::start_entry_word};
// The record of each port, 56 bytes, two of whose words the editor clears.
constexpr uint32_t port_record_size = 56;
constexpr uint32_t port_record_cleared[] = {0x24, 0x1C};

// Frame: the calls' argument slots and the address of the port's word.
constexpr uint32_t frame_size = outgoing_area + 8;
constexpr uint32_t frame_port_word = outgoing_area;

void start_mode(uint8_t* rdram, uint32_t port_word) {
    for (const uint32_t address : cleared_words)
        word(rdram, address) = 0;
    word(rdram, play_slots) = working_plays;
    word(rdram, user_port) = word(rdram, port_word);
    for (const uint32_t offset : port_record_cleared)
        word(rdram, editor_entry_port_records + port_record_size * word(rdram, user_port) + offset) = 0;
    word(rdram, main_segment::game_phase) = play_editor_phase;
}

} // namespace

// a0 = the address of a word holding the user's controller port.
extern "C" void ovl_b_func_8030223C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030223C, 0x8030223C) {
        {
            const uint32_t port_word = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port_word) = port_word;
        }
        set_arguments(ctx, screen_group, 0xFFFFFFFF);
        QUARN_CALL(screen_held, func_802763AC);
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(screen_reset, func_80248F58);
        set_arguments(ctx, 1);
        QUARN_CALL(first_tick, process_sleep);
        QUARN_CALL(silence, func_80005718);
        start_mode(rdram, frame_word(rdram, ctx, frame_port_word));

        main_segment::set_sprite_arguments(rdram, ctx, backdrop_image, 0.0f, 384.0f, 500.0f, backdrop_tag);
        QUARN_CALL(backdrop, func_8027785C);
        QUARN_CALL(path_images, func_80250200);
        QUARN_CALL(transition_panels, func_80261EBC);
        set_arguments(ctx, entry_group, 0xFFFFFFFF);
        QUARN_CALL(entry_held, func_802763AC);
        QUARN_CALL(panel, ovl_b_func_80309164);
        call_with(rdram, ctx, func_802741B0, display_on);
        set_arguments(ctx, wipe_in);
        QUARN_CALL(wipe, func_80261DD4);
        word(rdram, slot_count) = slots;

        QUARN_CALL(main_menu, ovl_b_func_8030234C);
        close_frame(ctx, frame_size);
    }
}
