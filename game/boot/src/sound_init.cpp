// The sound layer's start-up: its arena, the music player's memory and
// configuration, the player's start-up, empty bank and cue tables and the
// default levels.
#include "game_code.hpp"

#include "audio/manager/manager_records.hpp"

#include <boot/music_player.hpp>

#include <saves/resumable.hpp>

#include <algorithm>

using namespace boot;
using namespace boot::audio;

namespace {

constexpr uint32_t player_memory_size = 0x27000;
constexpr uint32_t cue_categories = 6;

// Frame: the player's configuration record.
constexpr uint32_t frame_size = 0x60;
constexpr uint32_t frame_config = 0x18;

// The game's configuration of the music player.
struct ConfigWord {
    uint32_t offset;
    uint32_t value;
};
constexpr ConfigWord game_config[] = {
    {audio_config::voices, 16},
    {audio_config::scheduler, scheduler},
    {audio_config::priority, 90},
    {audio_config::heap_length, player_memory_size},
    {audio_config::queue_length, 128},
    {audio_config::events, 320},
    {audio_config::output_rate, 22050},
    {audio_config::command_capacity, 4096},
    {audio_config::retraces_per_frame, 1},
    {audio_config::dma_buffers, 32},
    {audio_config::dma_buffer_bytes, 2048},
};

void set_master_volume(uint8_t* rdram, dideve_context* ctx, uint32_t kinds, uint32_t volume) {
    set_arguments(ctx, kinds, volume);
    MusSetMasterVolume(rdram, ctx);
}

// The song volume from the music level and the loaded song's level.
void apply_music_level(uint8_t* rdram, dideve_context* ctx) {
    const auto music = static_cast<int32_t>(word(rdram, sound_music_level));
    // The product is taken before the division, which drops the fraction only once: music 70 with
    // song level 128 gives 8960 / 240 = 37.
    int32_t volume = music * static_cast<int32_t>(word(rdram, sound_song_level)) / 240;
    // The quotient can pass full scale: music 100 with song level 255 gives 106, held to 100. A
    // negative one becomes 0.
    volume = std::clamp(volume, 0, 100);
    if (music == 0)
        volume = 0;
    // Percent is scaled to the player's range: 100 gives 0x7FFF and 37 gives 12123. The clamp also
    // keeps the product within 32 bits, at most 3276700.
    set_master_volume(rdram, ctx, 2, static_cast<uint32_t>(volume * 0x7FFF / 100));
}

} // namespace

extern "C" void sound_init(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(sound_init, 0x80004A80) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, sound_arena_memory, sound_arena_size, 16, 16);
        func_80002390(rdram, ctx);
        word(rdram, sound_arena_heap) = low(ctx->r2);
        // r2 still holds the heap from func_80002390, since storing it changes only memory.
        set_arguments(ctx, player_memory_size, low(ctx->r2));
        QUARN_CALL(player_memory, heap_alloc);
        word(rdram, sound_player_memory) = low(ctx->r2);
        {
            // The record lives in this function's frame, so the frame must stay open across the
            // call to func_80006B3C.
            const uint32_t config = low(ctx->r29) + frame_config;
            for (uint32_t offset = 0; offset < audio_config::size; offset += 4)
                word(rdram, config + offset) = 0;
            for (const ConfigWord& entry : game_config)
                word(rdram, config + entry.offset) = entry.value;
            word(rdram, config + audio_config::heap_base) = word(rdram, sound_player_memory);
            set_arguments(ctx, config);
        }
        QUARN_CALL(player_start, func_80006B3C);
        for (uint32_t offset = 0; offset < sound_bank_table_size; offset += 4)
            word(rdram, sound_bank_table + offset) = 0;
        // Three parallel tables hold one word per category, so entry i lies 4 * i bytes in; the
        // last of the six is at offset 20.
        for (uint32_t i = 0; i < cue_categories; ++i) {
            word(rdram, sound_category_handles + 4 * i) = 0;
            word(rdram, sound_category_priorities + 4 * i) = 0;
            word(rdram, sound_category_words + 4 * i) = 0;
        }
        word(rdram, sound_song) = 0;
        // All ones is -1 when read as signed, which keeps "no bank" apart from slot 0.
        word(rdram, sound_song_slot) = 0xFFFFFFFF;
        set_master_volume(rdram, ctx, 1, 0x4CCC);
        word(rdram, sound_effects_level) = 50;
        word(rdram, sound_music_level) = 70;
        // Must follow the write of the music level, which it reads back from memory. The song
        // level is not set here, so whatever that word holds is used.
        apply_music_level(rdram, ctx);
        word(rdram, sound_spare_level) = 40;
        word(rdram, sound_category5_level) = 60;
        close_frame(ctx, frame_size);
    }
}
