// Songs: one song at a time is loaded from the file system into the sound
// arena together with its bank, and started on request.
#include "sound_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// The song loader's frame: the bank's name, the open file and the name
// buffer.
constexpr uint32_t frame_size = 0x48;
constexpr uint32_t frame_song_name = 0x18;
constexpr uint32_t frame_bank_name = 0x1C;
constexpr uint32_t frame_file = 0x20;
constexpr uint32_t frame_name = 0x28;

void play_loaded_song(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = word(rdram, song_bank_slot);
    if (word(rdram, loaded_song) == 0 || static_cast<int32_t>(slot) < 0)
        return;
    set_arguments(ctx, sound::bank_word(rdram, slot, sound::bank_pointer_bank));
    MusPtrBankSetCurrent(rdram, ctx);
    set_arguments(ctx, word(rdram, loaded_song));
    MusStartSong(rdram, ctx);
}

} // namespace

extern "C" void func_80004BF0(uint8_t* rdram, dideve_context* ctx) { play_loaded_song(rdram, ctx); }
extern "C" void func_8000578C(uint8_t* rdram, dideve_context* ctx) { play_loaded_song(rdram, ctx); }

// a0 song base name, a1 bank base name: the song before is let go, the new
// one read whole and its bank loaded. A song that will not open or fit
// leaves no song loaded.
extern "C" void func_80004C44(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80004C44, 0x80004C44) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_song_name) = low(ctx->r4);
        frame_word(rdram, ctx, frame_bank_name) = low(ctx->r5);
        QUARN_CALL(stop_songs, func_80004DE0);
        if (word(rdram, loaded_song) != 0) {
            set_arguments(ctx, word(rdram, loaded_song), word(rdram, sound_arena_heap));
            QUARN_CALL(free_song, func_800028F0);
        }
        word(rdram, loaded_song) = 0;
        set_arguments(ctx, word(rdram, song_bank_slot));
        QUARN_CALL(release_bank, func_8000523C);
        word(rdram, song_bank_slot) = sound::no_slot;
        sound::build_name(rdram, low(ctx->r29) + frame_name, frame_word(rdram, ctx, frame_song_name), song_suffix);
        set_arguments(ctx, low(ctx->r29) + frame_name, song_open_argument);
        QUARN_CALL(open_song, func_80001C2C);
        if (low(ctx->r2) == 0) {
            close_frame(ctx, frame_size);
            return;
        }
        frame_word(rdram, ctx, frame_file) = low(ctx->r2);
        set_arguments(ctx, word(rdram, low(ctx->r2) + sound::file_length), word(rdram, sound_arena_heap));
        QUARN_CALL(song_memory, heap_alloc);
        word(rdram, loaded_song) = low(ctx->r2);
        if (low(ctx->r2) != 0) {
            set_arguments(ctx, low(ctx->r2), 1, word(rdram, frame_word(rdram, ctx, frame_file) + sound::file_length),
                          frame_word(rdram, ctx, frame_file));
            QUARN_CALL(read_song, func_80001EE8);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_file));
        QUARN_CALL(close_song, func_80001D9C);
        if (word(rdram, loaded_song) == 0) {
            close_frame(ctx, frame_size);
            return;
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_bank_name), frame_word(rdram, ctx, frame_bank_name),
                      frame_word(rdram, ctx, frame_bank_name));
        QUARN_CALL(load_bank, func_80005318);
        word(rdram, song_bank_slot) = low(ctx->r2);
        close_frame(ctx, frame_size);
    }
}

// The same with a2 = the song's level, applied first.
extern "C" void func_800057E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800057E0, 0x800057E0) {
        word(rdram, song_level) = low(ctx->r6);
        {
            const uint32_t song_name = low(ctx->r4);
            const uint32_t bank_name = low(ctx->r5);
            sound::apply_song_volume(rdram, ctx);
            set_arguments(ctx, song_name, bank_name);
        }
        QUARN_CALL(load, func_80004C44);
    }
}
