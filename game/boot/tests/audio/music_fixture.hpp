// The music player on crafted console RAM: the compact synthesizer built
// with the player's voices, the channels and globals as the player's
// start-up leaves them, and the game's music constants and command table.
#pragma once

#include "music_images.hpp"
#include "synth_fixture.hpp"

#include <cstdint>
#include <vector>

namespace game_audio_test {

inline constexpr uint32_t channels_address = 0x80530000;
inline constexpr uint32_t music_voices_address = 0x80538000;
inline constexpr uint32_t sequence_address = 0x80540000;

class MusicFixture : public SynthFixture {
public:
    explicit MusicFixture(uint32_t voices = 4);

    uint32_t channel(uint32_t index) const { return channels_address + 316 * index; }
    // One frame of the player.
    void frame();
    void frames(uint32_t count);

    void write_song(const SongImage& song) { game_audio_test::write_song(rdram(), song, song_address); }
    void write_pointer_bank(const std::vector<WaveImage>& waves) {
        game_audio_test::write_pointer_bank(rdram(), waves, pointer_bank_address);
    }
    void write_effect_bank(const std::vector<EffectImage>& effects) {
        game_audio_test::write_effect_bank(rdram(), effects, effect_bank_address);
    }
    // Channel 4 as a channel of the effect bank (handle 77) reading `bytes`,
    // written at `sequence_address`.
    uint32_t effect_channel_reading(const std::vector<uint8_t>& bytes);
    // The pointer bank and the effect bank set up as the game does.
    void set_up_banks();
};

} // namespace game_audio_test
