/*
 * Reads the music player's state out of the game's memory at fixed offsets and matches it to the
 * tests' own songs and effects. The channel table is walked afresh at each call and nothing is
 * kept between calls, so a result holds only for the moment of the read. The search for a song's
 * handle works on that same walk, and so sees just the channels it lets through.
 */
#include "player_channels.hpp"

#include <boot/audio_names.hpp>

#include <divederirid/context.hpp>

#include <algorithm>

namespace sound_test {
namespace {

using dideve::memory::half;
using dideve::memory::word;

// The stride of the channel table: record 2 begins 632 bytes after record 0.
constexpr uint32_t channel_size = 316;
namespace channel {
constexpr uint32_t sequence = 0x04;
constexpr uint32_t clock = 0x0C;
constexpr uint32_t handle = 0x44;
constexpr uint32_t song = 0x74;
constexpr uint32_t effect_bank = 0x78;
constexpr uint32_t effect_number = 0xA6;
} // namespace channel
// A song's header names its wave map, whose first wave tells the songs apart.
constexpr uint32_t song_wave_map = 0x20;
constexpr uint32_t player_next_call = 0x10;
constexpr uint32_t synth_output_time = 0x20;

const sound::Song* song_of(uint8_t* rdram, uint32_t header) {
    const uint16_t wave = half(rdram, word(rdram, header + song_wave_map));
    for (const sound::Song* song : {&sound::title_song, &sound::match_song})
        if (song->wave == wave)
            return song;
    return nullptr;
}

const sound::Effect* effect_of(uint32_t number) {
    for (const sound::Effect& effect : sound::effects)
        if (effect.number == number)
            return &effect;
    return nullptr;
}

} // namespace

std::vector<Playing> playing(uint8_t* rdram) {
    std::vector<Playing> found;
    const uint32_t channels = word(rdram, boot::music_channels);
    for (uint32_t i = 0; i < word(rdram, boot::music_channel_count); ++i) {
        const uint32_t record = channels + channel_size * i;
        const uint32_t handle = word(rdram, record + channel::handle);
        // A channel counts as playing only while it has both a handle and a sequence.
        if (handle == 0 || word(rdram, record + channel::sequence) == 0)
            continue;
        // The clock is taken as signed: 0xFFFFFFFF reads as -1, which still compares as less than
        // a first frame's units.
        Playing now{handle, nullptr, nullptr, static_cast<int32_t>(word(rdram, record + channel::clock))};
        // A song header takes precedence: when its wave matches no known song, the effect fields
        // are not tried and the channel is left out.
        if (const uint32_t header = word(rdram, record + channel::song); header != 0)
            now.song = song_of(rdram, header);
        else if (word(rdram, record + channel::effect_bank) != 0)
            now.effect = effect_of(half(rdram, record + channel::effect_number));
        if (now.song != nullptr || now.effect != nullptr)
            found.push_back(now);
    }
    return found;
}

uint32_t song_handle(uint8_t* rdram, const sound::Song& song) {
    // With the song on several channels the highest handle wins; 0 means none, since channels with
    // handle 0 are skipped.
    uint32_t latest = 0;
    for (const Playing& channel : playing(rdram))
        if (channel.song == &song)
            latest = std::max(latest, channel.handle);
    return latest;
}

// Widened to 64 bits, so that differences between times can go below zero.
int64_t synth_time(uint8_t* rdram) { return word(rdram, boot::synth_globals + synth_output_time); }
int64_t next_player_frame(uint8_t* rdram) { return word(rdram, boot::music_player + player_next_call); }

} // namespace sound_test
