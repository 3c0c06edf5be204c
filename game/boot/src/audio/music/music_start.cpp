// The music library's start-up: the audio heap and manager, the player's
// channels and voices, and its player added to the synthesizer.
#include "../audio_code.hpp"
#include "../compact/compact_records.hpp"
#include "../manager/manager_records.hpp"
#include "../records.hpp"
#include "music_records.hpp"

#include <dideve/overlays.hpp>
#include <resumable/resumable.hpp>

#include <cstdio>

using namespace boot;
using namespace boot::audio;

namespace {

// Brings the music player up from one configuration block, in an order the later steps rely on.
// The heap is set before the channel and voice arrays are allocated, the banks are attached next,
// and only then does audio_init run. After it the player record is filled in and added to the
// synthesizer, and a last loop resets each channel and gives a voice to those from
// first_voice_channel on. No C++ local lives across the audio_init call: the configuration address
// goes through the frame and the counts through the player's globals.
constexpr uint32_t channel_size = 316;
constexpr uint32_t channel_voice_sounds = 0xC9; // byte
// Channels 0 to 3 have no voice. With 16 voices there are 20 channels, and channel 4 holds voice
// 0.
constexpr uint32_t first_voice_channel = 4;
constexpr uint32_t voice_size = 28;
constexpr uint32_t effect_type_at_start = 2;
constexpr uint32_t random_seed = 0x12345678;
constexpr uint32_t master_volume_all = 3;
constexpr uint32_t full_volume = 0x7FFF;

// Frame: the configuration, and the voice configuration handed on.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_config = 0x18;
constexpr uint32_t frame_voice_config = 0x1C;

// The sequences reach their command handlers through the command table of
// the game's image, one word a command byte. A word that names no function
// would end the program the first time its command is read; it is told at
// the start instead, so that a wrong table shows at once. A zero word is no
// handler the image holds (an image made for tests).
void check_command_table(uint8_t* rdram) {
    for (uint32_t command = music::first_command; command <= music::last_command; ++command) {
        // The table begins with the word of first_command, so the command after it is found 4
        // bytes in.
        const uint32_t index = command - music::first_command;
        const uint32_t handler = word(rdram, sequence_command_table + 4 * index);
        // A bad word is only reported; the start-up goes on.
        if (handler != 0 && dideve::overlays::find_function(static_cast<int32_t>(handler)) == nullptr)
            std::fprintf(stderr, "[music] sequence command 0x%02X (table word %u) names no function: 0x%08X\n", command,
                         index, handler);
    }
}

} // namespace

// a0 configuration; v0 = the bytes used from the audio heap.
extern "C" void func_80006B3C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80006B3C, 0x80006B3C) {
        check_command_table(rdram);
        open_frame(ctx, frame_size);
        {
            const uint32_t config = low(ctx->r4);
            // Kept in the frame because the loop after audio_init reads the priority from it
            // again.
            frame_word(rdram, ctx, frame_config) = config;
            word(rdram, second_cartridge_handle) = word(rdram, config + audio_config::second_cartridge);
            word(rdram, audio_control_flags) = word(rdram, config + audio_config::control_flags);
            const uint32_t channels = word(rdram, config + audio_config::voices) + first_voice_channel;
            word(rdram, music_channel_count) = channels;
            const uint32_t rate = word(rdram, tv_type) == 0 ? 50 : 60;
            word(rdram, music_frame_rate) = rate;
            // Microseconds in a frame: 20000 at a rate of 50, and 16666 at 60, as the division
            // drops the remainder.
            word(rdram, music_frame_interval) = 1000000 / rate;
            // Must come ahead of the music_allocate calls below, which take their memory once the
            // heap has its base and length.
            call_with(rdram, ctx, func_8000B3A0, word(rdram, config + audio_config::heap_base),
                      word(rdram, config + audio_config::heap_length));
            call_with(rdram, ctx, func_8000AF30, word(rdram, config + audio_config::scheduler));
            word(rdram, music_voices) = music_allocate(rdram, (channels - first_voice_channel) * voice_size);
            // With 20 channels this is 6320 bytes, and channel four begins 1264 bytes into them.
            const uint32_t channel_array = music_allocate(rdram, channels * channel_size);
            word(rdram, music_channels) = channel_array;
            word(rdram, music_channel_four) = channel_array + first_voice_channel * channel_size;
            call_with(rdram, ctx, func_80007A30, word(rdram, config + audio_config::queue_length));
            // Cleared ahead of the optional call, so that a configuration without banks leaves
            // both at zero.
            word(rdram, music_one_shot_pointer_bank) = 0;
            word(rdram, music_pointer_bank) = 0;
            const uint32_t pointer_bank = word(rdram, config + audio_config::pointer_bank);
            const uint32_t wave_bank = word(rdram, config + audio_config::wave_bank);
            // Both addresses are needed; one alone sets up nothing.
            if (pointer_bank != 0 && wave_bank != 0)
                call_with(rdram, ctx, func_800076B4, pointer_bank, wave_bank);
            word(rdram, music_one_shot_effect_bank) = 0;
            word(rdram, music_default_effect_bank) = 0;
            const uint32_t effect_bank = word(rdram, config + audio_config::effect_bank);
            if (effect_bank != 0)
                call_with(rdram, ctx, func_8000787C, effect_bank);
            word(rdram, music_marker_callback) = 0;
            word(rdram, music_effect_type) = effect_type_at_start;
            // Comes last because the routines called above take their arguments from the same
            // registers.
            set_arguments(ctx, config, rate, effect_type_at_start);
        }
        QUARN_CALL(start_audio, audio_init);
        call_with(rdram, ctx, MusSetMasterVolume, master_volume_all, full_volume);
        // Handles count from 1, which leaves 0 free as the answer of a start that failed.
        word(rdram, music_next_handle) = 1;
        word(rdram, music_random_seed) = random_seed;
        // The record is complete before n_alSynAddPlayer, since the synthesizer may call the
        // handler from then on. The client data is the record's own address.
        word(rdram, music_player + player::next) = 0;
        word(rdram, music_player + player::client_data) = music_player;
        word(rdram, music_player + player::handler) = music_player_handler;
        call_with(rdram, ctx, n_alSynAddPlayer, music_player);
        {
            const uint32_t config = frame_word(rdram, ctx, frame_config);
            const uint32_t voice_config = low(ctx->r29) + frame_voice_config;
            const uint32_t channels = word(rdram, music_channel_count);
            for (uint32_t i = 0; i < channels; ++i) {
                const uint32_t channel = word(rdram, music_channels) + channel_size * i;
                // Zero says that no wave sounds, so the first note on the channel does not silence
                // its voice beforehand.
                byte(rdram, channel + channel_voice_sounds) = 0;
                call_with(rdram, ctx, func_8000903C, channel);
                if (i < first_voice_channel)
                    continue;
                // The halfword keeps only the low 16 bits of the configured priority.
                half(rdram, voice_config + voice_config::priority) =
                    static_cast<uint16_t>(word(rdram, config + audio_config::priority));
                half(rdram, voice_config + voice_config::effect_bus) = 0;
                byte(rdram, voice_config + voice_config::unity) = 0;
                // Voices are counted from the first channel that has one: i = 4 takes the record
                // at offset 0, i = 5 the one at 28.
                call_with(rdram, ctx, func_8000D990, word(rdram, music_voices) + voice_size * (i - first_voice_channel),
                          voice_config);
            }
        }
        func_8000B41C(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}
