// The game's music data on crafted console RAM: its constants and command
// table, and builders of the song, effect-bank and pointer-bank images the
// game loads from its ROM (offsets from their own start, not yet
// relocated).
#pragma once

#include <cstdint>
#include <vector>

namespace game_audio_test {

inline constexpr uint32_t song_address = 0x80500000;
inline constexpr uint32_t pointer_bank_address = 0x80510000;
inline constexpr uint32_t effect_bank_address = 0x80520000;
inline constexpr uint32_t wave_bank_rom = 0x00200000;

// The planted constants, for the tests' expectations.
inline constexpr double envelope_numerator_value = 1.0;
inline constexpr double fine_tune_scale_value = 0.01;
inline constexpr double vibrato_rate_value = 0.5;
inline constexpr double vibrato_depth_value = 0.0625;
inline constexpr double detune_scale_value = 0.01;
inline constexpr double bend_range_scale_value = 0.0625;
inline constexpr double bend_centre_value = 64.0;
inline constexpr double music_pitch_limit_value = 2.0;

// The opcodes of the test's command table: the handlers in their order
// from 0x80, with 0xAA a second print and the marker at 0xAB.
enum Op : uint8_t {
    op_stop = 0x80,
    op_instrument,
    op_portamento,
    op_portamento_off,
    op_envelope,
    op_tempo,
    op_release_lead,
    op_release_point,
    op_vibrato,
    op_inverted_vibrato,
    op_vibrato_off,
    op_fixed_length,
    op_explicit_length,
    op_transpose,
    op_transpose_ignored,
    op_detune,
    op_envelope_held,
    op_envelope_restarted,
    op_legato,
    op_retrigger,
    op_loop_start,
    op_loop_end,
    op_wobble,
    op_wobble_off,
    op_velocity_on,
    op_velocity_off,
    op_default_velocity,
    op_note_pan,
    op_stereo,
    op_drums,
    op_drums_off,
    op_print,
    op_jump,
    op_effect_mix,
    op_random_transpose,
    op_random_volume,
    op_random_pan,
    op_volume,
    op_start_effect,
    op_bend_range,
    op_sweep,
    op_change_effect,
    op_print_again,
    op_marker,
    op_length_off
};

inline constexpr uint8_t rest = 96;

struct SongImage {
    std::vector<std::vector<uint8_t>> tracks{};
    std::vector<std::vector<uint8_t>> volume_streams{}; // empty: none
    std::vector<uint8_t> master{};                      // empty: none
    std::vector<uint16_t> wave_map{0, 1};
    std::vector<uint8_t> envelopes{}; // 7 bytes each
    std::vector<uint8_t> drums{};     // 6 bytes each
};

struct WaveImage {
    uint8_t base_note = 48;
    int8_t fine_tune = 0;
    uint32_t samples = 0x100; // offset in the wave bank, or absolute with 0xFF on top
    int shared_with = -1;     // another wave's record
};

struct EffectImage {
    std::vector<uint8_t> sequence;
    int32_t priority = 0;
};

void plant_music_constants(uint8_t* rdram);
void write_song(uint8_t* rdram, const SongImage& song, uint32_t at);
// Waves of raw 16-bit samples; records at +0x100, 0x20 apart.
void write_pointer_bank(uint8_t* rdram, const std::vector<WaveImage>& waves, uint32_t at, uint32_t sample_bytes = 2048);
void write_effect_bank(uint8_t* rdram, const std::vector<EffectImage>& effects, uint32_t at);

} // namespace game_audio_test
