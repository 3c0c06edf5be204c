// The sound layer's start-up: its arena, the music player's memory and
// configuration, empty tables and the default levels.
#include "sound_layout.hpp"

#include "../audio/manager/manager_records.hpp"

#include <resumable/resumable.hpp>

using namespace boot;
namespace audio_config = boot::audio::audio_config;

namespace {

// Used twice, as the size asked of heap_alloc and as heap_length in the settings, so the length
// the player is told matches the block it is given.
constexpr uint32_t player_memory_bytes = 0x27000;
constexpr uint32_t arena_granule = 16;
constexpr uint32_t arena_remainder = 16;

// sound_init's frame: the player's configuration record.
constexpr uint32_t frame_size = 0x60;
// The record may run from here to the end of the frame, so audio_config::size can be at most 0x60
// - 0x18 = 0x48 bytes.
constexpr uint32_t frame_configuration = 0x18;

// The configuration's words, by offset.
struct Setting {
    uint32_t offset;
    uint32_t value;
};
// heap_base has no entry because its address is known only at run time; sound_init writes it after
// this table.
constexpr Setting settings[] = {
    {audio_config::voices, 16},
    {audio_config::scheduler, scheduler},
    {audio_config::priority, 90}, // of the audio thread
    {audio_config::heap_length, player_memory_bytes},
    {audio_config::queue_length, 128},
    {audio_config::events, 320},
    {audio_config::output_rate, 22050},
    {audio_config::command_capacity, 4096},
    {audio_config::retraces_per_frame, 1},
    {audio_config::dma_buffers, 32},
    {audio_config::dma_buffer_bytes, 2048},
};

// Goes to MusSetMasterVolume as it stands; it is not worked out from default_effects_level, so
// changing one leaves the other alone.
constexpr uint32_t effects_volume = 0x4CCC;
constexpr uint32_t default_effects_level = 50;
constexpr uint32_t default_music_level = 70;
constexpr uint32_t default_spare_level = 40;
constexpr uint32_t default_category5_level = 60;

// Clears whole words, so bytes should be a multiple of 4: a length of 6 would clear offsets 0 and
// 4, eight bytes in all.
void clear_words(uint8_t* rdram, uint32_t address, uint32_t bytes) {
    for (uint32_t offset = 0; offset < bytes; offset += 4)
        word(rdram, address + offset) = 0;
}

} // namespace

extern "C" void sound_init(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(sound_init, 0x80004A80) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, sound_arena_memory, sound_arena_size, arena_granule, arena_remainder);
        func_80002390(rdram, ctx);
        // Recorded first because the allocation below reads the heap back from here, as the song
        // loader does later.
        word(rdram, sound_arena_heap) = low(ctx->r2);
        set_arguments(ctx, player_memory_bytes, word(rdram, sound_arena_heap));
        QUARN_CALL(player_memory, heap_alloc);
        word(rdram, player_memory) = low(ctx->r2);
        {
            const uint32_t configuration = low(ctx->r29) + frame_configuration;
            // Clearing has to come before the settings are copied in, or it would wipe them.
            clear_words(rdram, configuration, audio_config::size);
            for (const Setting& setting : settings)
                word(rdram, configuration + setting.offset) = setting.value;
            word(rdram, configuration + audio_config::heap_base) = word(rdram, player_memory);
            set_arguments(ctx, configuration);
        }
        QUARN_CALL(player, func_80006B3C);
        clear_words(rdram, bank_table, sound::banks * sound::bank_entry_bytes);
        clear_words(rdram, cue_handles, 4 * sound::categories);
        clear_words(rdram, cue_priorities, 4 * sound::categories);
        clear_words(rdram, sound_spare_table, 4 * sound::categories);
        // While this is zero, play_loaded_song returns at once and func_80004C44 has no song to
        // free.
        word(rdram, loaded_song) = 0;
        word(rdram, song_bank_slot) = sound::no_slot;
        set_arguments(ctx, sound::effects, effects_volume);
        MusSetMasterVolume(rdram, ctx);
        word(rdram, effects_level) = default_effects_level;
        word(rdram, music_level) = default_music_level;
        sound::apply_song_volume(rdram, ctx);
        word(rdram, spare_level) = default_spare_level;
        word(rdram, category5_level) = default_category5_level;
        close_frame(ctx, frame_size);
    }
}
