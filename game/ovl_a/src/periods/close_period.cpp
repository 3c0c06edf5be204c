// The close of a period: the announcer's call and the display of the
// period's end, at most ten waits of the tick rate; then every other
// process is frozen, the crowd's sound changes, the period moves on and its
// processes, pictures and texts go.
#include "../ovl_a_code.hpp"

#include <ovl_a/period_names.hpp>
#include <ovl_a/play_select_names.hpp>

#include <resumable/resumable.hpp>

#include <array>

using namespace ovl_a;

namespace {

constexpr uint32_t display_waits = 10;
constexpr uint32_t all = 0xFFFFFFFF;
constexpr uint32_t frozen_mask = 0x8000;
constexpr uint32_t hidden = 0;
// What the period leaves behind: the slot panels' and the pass buttons'
// processes, the scoreboard and the down banner; the scoreboard's, the
// panel's and the slots' pictures; the scoreboard's texts; the mark of the
// match's sprites.
constexpr std::array<uint32_t, 4> period_processes{0xF80, 0xF82, 0x700, 0x800};
constexpr std::array<uint32_t, 5> period_classes{0x700, 0x701, 0x702, 0x704, 0x708};
constexpr std::array<uint32_t, 3> period_owners{6, 5, 4};
constexpr uint32_t marked_sprites = 0x520A;

// The frame: the process call's stack arguments and a count.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_count = outgoing_area;

uint32_t& count(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_count); }

// Whether the display of the period's end is done, or has had its waits;
// the game marks the second with its empty call.
bool display_over(uint8_t* rdram, dideve_context* ctx) {
    if (call_with(rdram, ctx, func_80274DD4, period_end_display_id, all) == 0)
        return true;
    count(rdram, ctx) -= 1;
    if (count(rdram, ctx) != 0)
        return false;
    set_arguments(ctx, 0, 0, 0);
    func_80004900(rdram, ctx);
    return true;
}

} // namespace

extern "C" void ovl_a_func_80302F80(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80302F80, 0x80302F80) {
        open_frame(ctx, frame_size);
        QUARN_CALL(effects_stop, func_80005990);
        QUARN_CALL(announcer, ovl_a_func_8030440C);
        set_process_arguments(rdram, ctx, period_end_display_name, period_end_display_id, period_end_display_entry,
                              {0, 0, 0, 0});
        QUARN_CALL(display, func_802740D4);
        for (count(rdram, ctx) = display_waits * word(rdram, tick_rate); !display_over(rdram, ctx);) {
            set_arguments(ctx, 1);
            QUARN_CALL(display_wait, process_sleep);
        }
        call_with(rdram, ctx, func_80275398, 0, frozen_mask);
        QUARN_CALL(sound, ovl_a_func_8030330C);
        QUARN_CALL(wipe, func_80261CB4);
        word(rdram, game_phase) = mode_break;
        word(rdram, period_index) += 1;
        set_arguments(ctx, hidden);
        QUARN_CALL(scoreboard_hidden, ovl_a_func_8030AD64);
        call_with(rdram, ctx, ovl_a_func_8030925C, hidden);
        for (count(rdram, ctx) = 0; count(rdram, ctx) < period_processes.size(); ++count(rdram, ctx)) {
            set_arguments(ctx, period_processes[count(rdram, ctx)], all);
            QUARN_CALL(processes_gone, func_80275058);
        }
        for (count(rdram, ctx) = 0; count(rdram, ctx) < period_classes.size(); ++count(rdram, ctx)) {
            set_arguments(ctx, period_classes[count(rdram, ctx)], all);
            QUARN_CALL(sprites_gone, func_80278088);
        }
        for (count(rdram, ctx) = 0; count(rdram, ctx) < period_owners.size(); ++count(rdram, ctx)) {
            set_arguments(ctx, period_owners[count(rdram, ctx)], all);
            QUARN_CALL(texts_gone, func_8027A010);
        }
        call_with(rdram, ctx, func_80276478, marked_sprites, all);
        QUARN_CALL(bursts_gone, ovl_a_func_8030B5D8);
        call_with(rdram, ctx, func_8027B318);
        close_frame(ctx, frame_size);
    }
}
