// One entry routine per season notice, each with a0 = the port whose button
// closes it; the bye notices of a regular week and of the first playoff week
// close the screen's transition first. And the notices' two sound processes.
#include "season_code.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_b;

namespace {

// Gives each notice its own entry point by placing a fixed message number before the caller's port
// and calling the shared notice routine, ovl_b_func_8030006C. The enum's values are the numbers
// that routine uses to index its title and line tables, so a name may not be moved or inserted
// without changing them too. Most entries only shift the arguments, while the two bye entries must
// keep the port over an extra call. The sound routines stand apart: they play their cues in order
// and finish by ending through func_80273D04.
enum Notice : uint32_t {
    bye_week,
    missed_playoffs,
    division_title,
    first_playoff_win,
    wild_card,
    second_playoff_win,
    conference_title,
    playoff_loss,
    final_loss,
    playoff_bye,
    final_next,
};

// Frame: the calls' argument slots, then the port of a bye notice, which
// the transition's close must not lose.
constexpr uint32_t frame_size = outgoing_area + 8;
// The port uses the first 4 of the 8 added bytes; the MIPS calling convention keeps the stack
// pointer on an 8-byte boundary.
constexpr uint32_t frame_port = outgoing_area;

constexpr uint32_t sound_volume = 180;
constexpr uint32_t sound_pan = 127;
constexpr uint32_t music_player = 0x8000;
constexpr uint32_t sad_cue = 0xA1;
constexpr uint32_t closing_cue = 9;
// Four seconds at 60 ticks a second: 4 * 60 = 240.
constexpr uint32_t sad_ticks = 240;

// Reads the port from r4 before that register takes the notice number, so it must run before
// anything else changes r4. With notice 7 and port 2, r4 becomes 7 and r5 becomes 2.
void set_notice(dideve_context* ctx, Notice notice) { set_arguments(ctx, notice, low(ctx->r4)); }

} // namespace

extern "C" {

void ovl_b_func_803003AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803003AC, 0x803003AC) {
        open_frame(ctx, frame_size);
        // Saved at once, because r4 need not survive the call that closes the transition.
        frame_word(rdram, ctx, frame_port) = low(ctx->r4);
        QUARN_CALL(close_wipe, func_80261CB4);
        set_arguments(ctx, bye_week, frame_word(rdram, ctx, frame_port));
        QUARN_CALL(notice, ovl_b_func_8030006C);
        close_frame(ctx, frame_size);
    }
}

void ovl_b_func_803003DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803003DC, 0x803003DC) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_port) = low(ctx->r4);
        QUARN_CALL(close_wipe, func_80261CB4);
        // Apart from the notice number, 9 here and 0 for a regular week, the steps equal those of
        // the regular bye entry.
        set_arguments(ctx, playoff_bye, frame_word(rdram, ctx, frame_port));
        QUARN_CALL(notice, ovl_b_func_8030006C);
        close_frame(ctx, frame_size);
    }
}

void ovl_b_func_8030040C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030040C, 0x8030040C) {
        // Nothing is needed after the notice returns, so the port goes straight from r4 to r5 and
        // no frame is opened.
        set_notice(ctx, missed_playoffs);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_8030042C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030042C, 0x8030042C) {
        // Numbers 7 here and 8 in the next entry are, with missed_playoffs, the ones that make the
        // notice choose the sad sound.
        set_notice(ctx, playoff_loss);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_8030044C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030044C, 0x8030044C) {
        set_notice(ctx, final_loss);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_8030046C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030046C, 0x8030046C) {
        set_notice(ctx, division_title);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_8030048C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030048C, 0x8030048C) {
        set_notice(ctx, first_playoff_win);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_803004AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803004AC, 0x803004AC) {
        set_notice(ctx, wild_card);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_803004CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803004CC, 0x803004CC) {
        set_notice(ctx, second_playoff_win);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_803004EC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803004EC, 0x803004EC) {
        set_notice(ctx, conference_title);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

void ovl_b_func_8030050C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030050C, 0x8030050C) {
        // Number 10 is the one message after which the notice skips its fade-out, so the picture
        // is not faded when control returns to the caller.
        set_notice(ctx, final_next);
        QUARN_CALL(notice, ovl_b_func_8030006C);
    }
}

// The sad sound: the effects bank's lament, then after four seconds the
// voice bank's closing cue.
void ovl_b_func_802FFFB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FFFB0, 0x802FFFB0) {
        open_frame(ctx, frame_size);
        main_segment::set_cue_arguments(rdram, ctx, main_segment::effects_bank, sad_cue, sound_volume, sound_pan,
                                        music_player);
        QUARN_CALL(lament, func_8027BF6C);
        // The pause lies between the two cues in this routine itself, so the notice need not time
        // them.
        set_arguments(ctx, sad_ticks);
        QUARN_CALL(pause, process_sleep);
        // The voice bank is passed to func_8027BF50 before a cue is played from it; keep this
        // order. The lament from the effects bank has no such step here.
        set_arguments(ctx, main_segment::voice_bank);
        QUARN_CALL(voice_bank, func_8027BF50);
        main_segment::set_cue_arguments(rdram, ctx, main_segment::voice_bank, closing_cue, sound_volume, sound_pan,
                                        music_player);
        QUARN_CALL(closing_cue, func_8027BF6C);
        // The frame is closed before the final call, which ends the process, so no clean-up is
        // left to do after it.
        close_frame(ctx, frame_size);
        set_arguments(ctx, 0);
        QUARN_CALL(end, func_80273D04);
    }
}

// The plain sound: the voice bank's closing cue.
void ovl_b_func_80300024(uint8_t* rdram, dideve_context* ctx) {
    // Runs the same closing steps as the sad sound, without the lament and the pause, so a change
    // to the closing cue belongs in both.
    QUARN_RESUMABLE(ovl_b_func_80300024, 0x80300024) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, main_segment::voice_bank);
        QUARN_CALL(voice_bank, func_8027BF50);
        main_segment::set_cue_arguments(rdram, ctx, main_segment::voice_bank, closing_cue, sound_volume, sound_pan,
                                        music_player);
        QUARN_CALL(closing_cue, func_8027BF6C);
        close_frame(ctx, frame_size);
        set_arguments(ctx, 0);
        QUARN_CALL(end, func_80273D04);
    }
}
}
