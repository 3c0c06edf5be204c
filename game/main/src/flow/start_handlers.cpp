// The start buttons: the routines the engine calls when a port's start
// button changes, and their installation for a match and for the rest of
// the game. In attract mode a press opens the menus; in a match an active
// port pauses and another port opens the side selection.
#include "flow_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <boot/console_libraries.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t any_id = 0xFFFFFFFF;
constexpr uint32_t port_count = 4;
constexpr uint32_t attract_mode = 0;
constexpr uint32_t match_mode = 2;
constexpr uint32_t season_play = 3;

// Frame: the creations' stack words from sp+0x10, then the event.
constexpr uint32_t handler_frame_size = 0x28;
constexpr uint32_t event_state = 0x20;
constexpr uint32_t event_bit = 0x24;
constexpr uint32_t pressing_player = 0x20;

void set_handler(uint8_t* rdram, dideve_context* ctx, uint32_t port, uint32_t routine) {
    set_arguments(ctx, port, routine);
    func_80276A6C(rdram, ctx);
}

bool active(uint8_t* rdram, uint32_t port) { return (word(rdram, human_slots) >> port & 1) != 0; }

uint32_t game_type_of(uint8_t* rdram, dideve_context* ctx) {
    func_8025A26C(rdram, ctx);
    return low(ctx->r2);
}

// Bits 1-3 are the ports 1-3; every other bit stands for port 0.
uint32_t port_of_event(uint32_t bit) { return bit >= 1 && bit <= 3 ? bit : 0; }

bool pause_group_runs(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, pause_group, any_id);
    func_80274DD4(rdram, ctx);
    return low(ctx->r2) != 0;
}

// The new pause menu or side selection goes before the match's processes.
// A creation that found no memory made no process to raise.
void raise_created(dideve_context* ctx, uint8_t* rdram) {
    const uint32_t created = low(ctx->r2);
    if (created == 0)
        return;
    set_arguments(ctx, created, pause_priority);
    func_802754A0(rdram, ctx);
}

} // namespace

// a0 = 1 installs the handlers of a match: active ports pause, the others
// open the side selection (in season play only the highest active port
// pauses). Other values take pausing away again.
extern "C" void func_80249840(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t install = low(ctx->r4);
    if (install == 1) {
        word(rdram, pause_enabled) = 1;
        for (uint32_t port = 0; port < port_count; ++port)
            set_handler(rdram, ctx, port, active(rdram, port) ? pause_watcher : other_port_handler);
        if (game_type_of(rdram, ctx) == season_play) {
            for (uint32_t port = 0; port < port_count; ++port) {
                if (!active(rdram, port))
                    continue;
                for (uint32_t other = 0; other < port_count; ++other)
                    set_handler(rdram, ctx, other, other == port ? pause_watcher : empty_start_handler);
            }
        }
    } else {
        word(rdram, pause_enabled) = 0;
        for (uint32_t port = 0; port < port_count; ++port)
            set_handler(rdram, ctx, port, empty_start_handler);
        if (word(rdram, game_phase) == attract_mode) {
            for (uint32_t port = 0; port < port_count; ++port)
                set_handler(rdram, ctx, port, other_port_handler);
        }
    }
    for (uint32_t port = 0; port < port_count; ++port) {
        if (!active(rdram, port))
            word(rdram, play_records + play_record_size * port) = 0;
    }
}

// The pause watcher of an active port (a0 = 1 press, 0 release; a1 = the
// event bit). It acts on releases too.
extern "C" void func_802495BC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802495BC, 0x802495BC) {
        open_frame(ctx, handler_frame_size);
        frame_word(rdram, ctx, event_state) = low(ctx->r4);
        frame_word(rdram, ctx, event_bit) = low(ctx->r5);
        if (word(rdram, game_phase) == attract_mode) {
            set_handler(rdram, ctx, frame_word(rdram, ctx, event_bit), other_port_handler);
            set_arguments(ctx, frame_word(rdram, ctx, event_state), frame_word(rdram, ctx, event_bit));
            QUARN_CALL(other_port, func_802496DC);
        } else if (word(rdram, game_phase) == match_mode && word(rdram, play_state) != pause_refused_phase &&
                   !pause_group_runs(rdram, ctx)) {
            set_process_arguments(rdram, ctx, pause_menu_name, pause_group, pause_menu,
                                  {port_of_event(frame_word(rdram, ctx, event_bit)), 0, 0, 0});
            QUARN_CALL(pause, func_802740D4);
            raise_created(ctx, rdram);
        }
        close_frame(ctx, handler_frame_size);
    }
}

// The start handler of a port that does not pause: in attract mode a press
// opens the menus for its player; in a match (not in season play) it opens
// the side selection when the screen is up and nothing of the kind runs.
extern "C" void func_802496DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802496DC, 0x802496DC) {
        {
            const uint32_t pressed = low(ctx->r4);
            const uint32_t port = port_of_event(low(ctx->r5));
            open_frame(ctx, handler_frame_size);
            set_arguments(ctx, word(rdram, retrace_count));
            srand_dideve(rdram, ctx);
            if (pressed == 0) {
                close_frame(ctx, handler_frame_size);
                return;
            }
            set_arguments(ctx, port);
            func_80000D20(rdram, ctx);
            frame_word(rdram, ctx, pressing_player) = low(ctx->r2);
        }
        if (word(rdram, game_phase) == attract_mode) {
            word(rdram, human_slots) = 0;
            word(rdram, menu_entry_word) = 0;
            word(rdram, start_entry_word) = 0;
            set_process_arguments(rdram, ctx, main_menu_name, main_menu_group, main_menu,
                                  {0, frame_word(rdram, ctx, pressing_player), 0, 0});
            QUARN_CALL(main_menu, func_802740D4);
        } else if (word(rdram, game_phase) == match_mode && game_type_of(rdram, ctx) != season_play) {
            set_arguments(ctx, 0);
            func_80261CA0(rdram, ctx);
            if (low(ctx->r2) != 0 && !pause_group_runs(rdram, ctx)) {
                set_process_arguments(rdram, ctx, side_selection_name, pause_group, side_selection, {0, 0, 0, 0});
                QUARN_CALL(side_selection, func_802740D4);
                raise_created(ctx, rdram);
            }
        }
        close_frame(ctx, handler_frame_size);
    }
}

extern "C" void func_80249838(uint8_t*, dideve_context*) {}
