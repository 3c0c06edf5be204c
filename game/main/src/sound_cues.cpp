// Playing cues from loaded banks, music through the same call, and the
// stops of the sound layer.
#include "sound_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t music_control = 0x8000;
constexpr uint32_t refused_effect = 0xFFFFFFFF;

// Frame of the play: outgoing control word at sp+0x10, the control word
// kept, then the song file name and number that the music lookup stores.
constexpr uint32_t play_frame_size = 0x20;
constexpr uint32_t play_control = 0x14;
constexpr uint32_t play_song_file = 0x18;
constexpr uint32_t play_song_number = 0x1C;

} // namespace

// a0 bank name, a1 cue, a2 volume, a3 pan, sp+0x10 control word (0x8000:
// music). With a sound-off switch set nothing is looked at.
extern "C" void func_8027BF6C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027BF6C, 0x8027BF6C) {
        if (word(rdram, sound_off) != 0 || word(rdram, sound_muted) != 0) {
            set_result(ctx, 0);
            return;
        }
        {
            const uint32_t control = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t name = low(ctx->r4);
            const uint32_t cue = low(ctx->r5);
            const uint32_t volume = low(ctx->r6);
            const uint32_t pan = low(ctx->r7);
            const uint32_t bank = find_bank(rdram, ctx, name);
            if (bank == 0) {
                set_result(ctx, sound_refused);
                return;
            }
            open_frame(ctx, play_frame_size);
            frame_word(rdram, ctx, play_control) = control;
            if (control != music_control) {
                set_arguments(ctx, word(rdram, bank + sound_bank::handle), cue, volume, pan);
                outgoing_argument(rdram, ctx, fifth_argument) = control;
            } else {
                set_arguments(ctx, name, cue, low(ctx->r29) + play_song_file, low(ctx->r29) + play_song_number);
                func_8025004C(rdram, ctx);
                if (low(ctx->r2) != 0) {
                    print_debug(rdram, ctx, music_missing_format, name, cue);
                    close_frame(ctx, play_frame_size);
                    set_result(ctx, 0);
                    return;
                }
                set_arguments(ctx, frame_word(rdram, ctx, play_song_file), frame_word(rdram, ctx, play_song_number),
                              volume);
            }
        }
        if (frame_word(rdram, ctx, play_control) == music_control) {
            QUARN_CALL(load_song, func_800057E0);
            QUARN_CALL(start_song, func_8000578C);
            close_frame(ctx, play_frame_size);
            set_result(ctx, 0);
            return;
        }
        QUARN_CALL(start_effect, func_80005B40);
        close_frame(ctx, play_frame_size);
        set_result(ctx, low(ctx->r2) != 0 ? 0 : refused_effect);
    }
}

extern "C" void func_8027C424(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C424, 0x8027C424) {
        QUARN_CALL(stop_effects, func_80005990);
        QUARN_CALL(stop_music, func_80005718);
        set_result(ctx, 0);
    }
}

extern "C" void func_8027C4B4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C4B4, 0x8027C4B4) {
        if ((low(ctx->r4) & 1) != 0) {
            QUARN_CALL(stop_music, func_80005718);
        }
        set_result(ctx, 0);
    }
}

extern "C" void func_8027C3A4(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
extern "C" void func_8027C41C(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
extern "C" void func_8027C4AC(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
extern "C" void func_8027C564(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
