// The reseat picker: up and down cycle the chosen slot through the
// entrants, shown in the list as they go; confirm on another entrant has
// the two trade slots.
#include "ready_games.hpp"

using namespace ovl_c;

namespace {

// Frame: the calls' argument slots, then the port, the slot, its entrant,
// the choice, the entrant count, the cancelled and done flags, the last
// buttons and directions, and the field that changed.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_slot = frame_port + 4;
constexpr uint32_t frame_seated = frame_port + 8;
constexpr uint32_t frame_choice = frame_port + 12;
constexpr uint32_t frame_count = frame_port + 16;
constexpr uint32_t frame_cancelled = frame_port + 20;
constexpr uint32_t frame_done = frame_port + 24;
constexpr uint32_t frame_last_buttons = frame_port + 28;
constexpr uint32_t frame_last_directions = frame_port + 32;
constexpr uint32_t frame_field = frame_port + 36;
constexpr uint32_t frame_size = frame_port + 40;

void show_in_slot(uint8_t* rdram, dideve_context* ctx, uint32_t entrant) {
    byte(rdram, frame_word(rdram, ctx, frame_slot)) = static_cast<uint8_t>(entrant);
}

} // namespace

// a0 = the controller port, a1 = the game, a2 = the side, a3 = the record.
extern "C" void ovl_c_func_802F1618(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F1618, 0x802F1618) {
        {
            const uint32_t port = low(ctx->r4);
            const uint32_t slot = side_slot(rdram, low(ctx->r5), low(ctx->r6));
            const int32_t seated = slot == 0 ? tournament::none : tournament::occupant_of(rdram, slot);
            const uint32_t count = bounded_entrant_count(rdram);
            // Only an entrant's slot can be traded, and only among two
            // entrants or more: an empty slot (-1) never goes into the
            // bracket in an entrant's place.
            if (seated == tournament::none || count < 2)
                return;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_slot) = slot;
            frame_word(rdram, ctx, frame_seated) = static_cast<uint32_t>(seated);
            frame_word(rdram, ctx, frame_choice) = static_cast<uint32_t>(seated);
            frame_word(rdram, ctx, frame_count) = count;
            frame_word(rdram, ctx, frame_cancelled) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
            frame_word(rdram, ctx, frame_last_buttons) = new_buttons(rdram, ctx, port);
            frame_word(rdram, ctx, frame_last_directions) = new_directions(rdram, ctx, port);
        }

        while (frame_word(rdram, ctx, frame_done) == 0) {
            {
                const uint32_t directions = new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_field) =
                    field_changed(rdram, ctx, frame_last_directions, directions) ? 1 | directions << 1 : 0;
            }
            if (frame_word(rdram, ctx, frame_field) != 0) {
                {
                    const uint32_t directions = frame_word(rdram, ctx, frame_field) >> 1;
                    uint32_t& choice = frame_word(rdram, ctx, frame_choice);
                    const uint32_t count = frame_word(rdram, ctx, frame_count);
                    if (directions == screen::up)
                        choice = choice == 0 ? count - 1 : choice - 1;
                    if (directions == screen::down)
                        choice = choice + 1 >= count ? 0 : choice + 1;
                }
                if (frame_word(rdram, ctx, frame_field) >> 1 == screen::up ||
                    frame_word(rdram, ctx, frame_field) >> 1 == screen::down) {
                    set_move_cue(rdram, ctx);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                show_in_slot(rdram, ctx, frame_word(rdram, ctx, frame_choice));
                QUARN_CALL(shown_list, ovl_c_func_802F2020);
            }
            {
                const uint32_t buttons = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_field) =
                    field_changed(rdram, ctx, frame_last_buttons, buttons) ? buttons : 0;
            }
            if (frame_word(rdram, ctx, frame_field) == screen::back ||
                frame_word(rdram, ctx, frame_field) == screen::confirm) {
                frame_word(rdram, ctx, frame_done) = 1;
                frame_word(rdram, ctx, frame_cancelled) =
                    frame_word(rdram, ctx, frame_field) == screen::back ||
                            frame_word(rdram, ctx, frame_choice) == frame_word(rdram, ctx, frame_seated)
                        ? 1
                        : 0;
                set_select_cue(rdram, ctx);
                QUARN_CALL(select_cue, func_8027BF6C);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        show_in_slot(rdram, ctx, frame_word(rdram, ctx, frame_seated));
        if (frame_word(rdram, ctx, frame_cancelled) == 0) {
            const uint32_t chosen = frame_word(rdram, ctx, frame_choice);
            const uint32_t other = call_with(rdram, ctx, func_80261520, chosen);
            // The chosen entrant's node is found by its entrant byte; a
            // bracket that has none for it keeps its slots.
            if (tournament::occupant_of(rdram, other) == static_cast<int32_t>(chosen)) {
                byte(rdram, other) = static_cast<uint8_t>(frame_word(rdram, ctx, frame_seated));
                show_in_slot(rdram, ctx, chosen);
            }
        }
        QUARN_CALL(final_list, ovl_c_func_802F2020);
        close_frame(ctx, frame_size);
    }
}
