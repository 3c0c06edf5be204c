// The opening of the next period: its music and crowd banks, the
// scoreboard and the controller slots' display back, every frozen process
// thawed, and the game clock started.
#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/period_names.hpp>
#include <ovl_a/play_call_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t settle_ticks = 25;
constexpr uint32_t hush_code = 0x23;
constexpr uint32_t all = 0xFFFFFFFF;
constexpr uint32_t shown = 1;
constexpr uint32_t kept_sprites = 0xB00;
constexpr uint32_t slots = 4;
constexpr uint32_t clock_start_ticks = 2;

struct Cue {
    uint32_t bank;
    uint32_t cue;
    uint32_t volume;
    uint32_t pan;
    uint32_t flags;
};
// The cue number can stay 0 for every period because the names under final_sound_bank are swapped
// before this cue is played.
constexpr Cue period_music{final_sound_bank, 0, 0xE1, 0x7F, 0x8000};
constexpr Cue crowd_start{second_bank, 1, 0x87, 0x7F, 0x8080};

// Nothing of the function's own is kept in the frame. It is still needed, because a cue takes five
// arguments and a process seven, more than the four argument registers hold.
constexpr uint32_t frame_size = outgoing_area;

void set_cue(uint8_t* rdram, dideve_context* ctx, const Cue& cue) {
    set_cue_arguments(rdram, ctx, cue.bank, cue.cue, cue.volume, cue.pan, cue.flags);
}

// A period past the end of the table takes its last entry: with a count of N, period N and every
// later one read entry N - 1. The index is unsigned, so a negative one would also end up there.
uint32_t music_name(uint8_t* rdram) {
    const uint32_t period = word(rdram, period_index);
    const uint32_t entry = period < period_music_count ? period : period_music_count - 1;
    return word(rdram, period_music_names + 4 * entry);
}

// Slots without a human no longer count as playing the period.
void drop_computer_slots(uint8_t* rdram) {
    // Bits are only cleared here, never set. With human_slots at binary 0101, bits 1 and 3 of the
    // entry word are cleared, and bits 0 and 2 stay as they were.
    for (uint32_t slot = 0; slot < slots; ++slot)
        if ((word(rdram, human_slots) & (1u << slot)) == 0)
            word(rdram, main_segment::menu_entry_word) &= ~(1u << slot);
}

} // namespace

extern "C" void ovl_a_func_80303120(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303120, 0x80303120) {
        open_frame(ctx, frame_size);
        // The phase is written before the first sleep, so whatever runs during the settling ticks
        // already finds the match in play.
        word(rdram, game_phase) = mode_playing;
        word(rdram, possession_changed_on_downs) = 0;
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        // This is the bank that ovl_a_func_8030330C switched on at the last period's close.
        set_arguments(ctx, period_sound_bank);
        QUARN_CALL(break_off, func_8027BCF4);
        // The bank goes off before func_80026F30 is given this period's name for it, and comes on
        // again further down, ahead of the music cue that needs it.
        set_arguments(ctx, final_sound_bank);
        QUARN_CALL(music_off, func_8027BCF4);
        call_with(rdram, ctx, func_80026F30, final_sound_bank, music_name(rdram));
        // The bank switched on is the one func_8024DAE4 answers, not the constant itself, and the
        // crowd bank below is found the same way through func_8024DB24.
        set_arguments(ctx, call_with(rdram, ctx, func_8024DAE4, commentary_bank));
        QUARN_CALL(commentary_on, func_8027BF50);
        set_arguments(ctx, call_with(rdram, ctx, func_8024DB24, crowd_bank));
        QUARN_CALL(crowd_on, func_8027BF50);
        // The stop has to come before the two cues below, or it would cut off the sounds that have
        // just been started.
        QUARN_CALL(sound_stop, func_8027C424);
        call_with(rdram, ctx, func_8027C4AC, hush_code);
        set_arguments(ctx, final_sound_bank);
        QUARN_CALL(music_on, func_8027BF50);
        set_cue(rdram, ctx, period_music);
        QUARN_CALL(music, func_8027BF6C);
        set_cue(rdram, ctx, crowd_start);
        QUARN_CALL(crowd, func_8027BF6C);
        QUARN_CALL(slot_hud, ovl_a_func_8030A0AC);
        set_process_arguments(rdram, ctx, scoreboard_process_name, scoreboard_process_id, scoreboard_entry,
                              {0, 0, 0, 0});
        QUARN_CALL(scoreboard, func_802740D4);
        // One tick passes between creating the scoreboard process and asking for it to be shown,
        // which leaves the new process room to start.
        set_arguments(ctx, 1);
        QUARN_CALL(scoreboard_start, process_sleep);
        drop_computer_slots(rdram);
        set_arguments(ctx, shown);
        QUARN_CALL(scoreboard_shown, ovl_a_func_8030AD64);
        call_with(rdram, ctx, ovl_a_func_8030925C, shown);
        call_with(rdram, ctx, func_8027B348);
        call_with(rdram, ctx, func_8027B238, kept_sprites, all);
        call_with(rdram, ctx, func_80274DA4);
        // The clock process is created last, once the banks, the cues and the scoreboard are in
        // place, so no game time runs during the setup.
        set_process_arguments(rdram, ctx, game_clock_process_name, game_clock_process_id, game_clock_entry,
                              {0, 0, 0, 0});
        QUARN_CALL(game_clock, func_802740D4);
        set_arguments(ctx, clock_start_ticks);
        QUARN_CALL(clock_start, process_sleep);
        close_frame(ctx, frame_size);
    }
}
