// The music player's records by their byte offsets in console RAM: the
// channel record, the song, effect-bank and pointer-bank images, envelopes,
// drum entries and queue messages.
#pragma once

#include <cstdint>

#include <boot/audio_names.hpp>

namespace boot::audio::music {

// MusChannel: one per channel, 316 bytes. Widths as the comments say;
// unmarked fields are words.
namespace ch {
inline constexpr uint32_t flags = 0x00;
inline constexpr uint32_t sequence = 0x04; // 0: the channel is free
inline constexpr uint32_t pending_wave = 0x08;
inline constexpr uint32_t time = 0x0C; // 256 units a tick
inline constexpr uint32_t stop_countdown = 0x10;
inline constexpr uint32_t volume_stream_time = 0x14;
inline constexpr uint32_t bend_stream_time = 0x18;
inline constexpr uint32_t stop_length = 0x1C;
inline constexpr uint32_t vibrato_depth = 0x20; // float
inline constexpr uint32_t bend_offset = 0x24;   // float
inline constexpr uint32_t last_pitch = 0x28;    // float
inline constexpr uint32_t note_pitch = 0x2C;    // float
inline constexpr uint32_t pitch_offset = 0x30;  // float
inline constexpr uint32_t bend_stream = 0x34;
inline constexpr uint32_t volume_stream = 0x38;
inline constexpr uint32_t next_event = 0x3C;
inline constexpr uint32_t note_start = 0x40;
inline constexpr uint32_t handle = 0x44;
inline constexpr uint32_t priority = 0x48;
inline constexpr uint32_t glide_start = 0x4C; // float
inline constexpr uint32_t glide_pitch = 0x50; // float
inline constexpr uint32_t release_time = 0x54;
inline constexpr uint32_t attack_increment = 0x58; // float
inline constexpr uint32_t decay_increment = 0x5C;  // float
inline constexpr uint32_t release_fraction = 0x60; // float
inline constexpr uint32_t unit_steps = 0x64;       // 1024 / envelope time unit
inline constexpr uint32_t last_vibrato = 0x68;     // float
inline constexpr uint32_t bend_range = 0x6C;       // float
inline constexpr uint32_t bend_value = 0x70;       // float
inline constexpr uint32_t song = 0x74;
inline constexpr uint32_t effect_bank = 0x78;
inline constexpr uint32_t pointer_bank = 0x7C;
inline constexpr uint32_t sequence_start = 0x80;
inline constexpr uint32_t drum_map = 0x84;
inline constexpr uint32_t bend_stream_start = 0x88;
inline constexpr uint32_t volume_stream_start = 0x8C;
inline constexpr uint32_t detune = 0x90; // float
inline constexpr uint32_t sweep_time = 0x94;
inline constexpr uint32_t tempo_scale = 0x98;   // s16
inline constexpr uint32_t note_length = 0x9A;   // s16
inline constexpr uint32_t tempo = 0x9C;         // u16
inline constexpr uint32_t volume_scale = 0x9E;  // s16
inline constexpr uint32_t last_volume = 0xA0;   // u16
inline constexpr uint32_t volume_ticks = 0xA2;  // u16
inline constexpr uint32_t bend_ticks = 0xA4;    // u16
inline constexpr uint32_t effect_number = 0xA6; // s16
inline constexpr uint32_t base_tempo = 0xA8;    // u16
inline constexpr uint32_t note_ticks = 0xAA;    // u16
inline constexpr uint32_t fixed_length = 0xAC;  // s16
inline constexpr uint32_t instrument = 0xAE;    // u16
inline constexpr uint32_t pan_scale = 0xB0;     // s16
inline constexpr uint32_t release_point = 0xB2; // u16
inline constexpr uint32_t release_lead = 0xB4;  // u16
// Bytes from here on.
inline constexpr uint32_t vibrato_delay = 0xB6;
inline constexpr uint32_t explicit_length = 0xB7;
inline constexpr uint32_t portamento = 0xB8;
inline constexpr uint32_t transpose = 0xB9; // s8
inline constexpr uint32_t transpose_ignored = 0xBA;
inline constexpr uint32_t velocity = 0xBB;
inline constexpr uint32_t volume = 0xBC;
inline constexpr uint32_t pan = 0xBD;
inline constexpr uint32_t last_pan = 0xBE;
inline constexpr uint32_t time_unit = 0xBF;
inline constexpr uint32_t initial_level = 0xC0;
inline constexpr uint32_t peak_level = 0xC1;
inline constexpr uint32_t sustain_level = 0xC2;
inline constexpr uint32_t envelope_phase = 0xC3;
inline constexpr uint32_t envelope_level = 0xC4;
inline constexpr uint32_t envelope_unit = 0xC5;
inline constexpr uint32_t attack_length = 0xC6;
inline constexpr uint32_t decay_length = 0xC7;
inline constexpr uint32_t release_length = 0xC8;
inline constexpr uint32_t voice_sounds = 0xC9;
inline constexpr uint32_t effect_mix = 0xCA;
inline constexpr uint32_t effect_mix_override = 0xCB;
inline constexpr uint32_t last_effect_mix = 0xCC;
inline constexpr uint32_t release_level = 0xCD;
inline constexpr uint32_t wobble_on = 0xCE;
inline constexpr uint32_t wobble_off = 0xCF;
inline constexpr uint32_t wobble_counter = 0xD0;
inline constexpr uint32_t wobble_offset = 0xD1; // s8
inline constexpr uint32_t note_velocity = 0xD2; // a velocity byte follows each note
inline constexpr uint32_t default_velocity = 0xD3;
inline constexpr uint32_t sweep_speed = 0xD4;
inline constexpr uint32_t vibrato_rate = 0xD5;
inline constexpr uint32_t envelope_held = 0xD6;
inline constexpr uint32_t legato = 0xD7;
inline constexpr uint32_t wobble_amount = 0xD8; // s8
inline constexpr uint32_t sweep_accumulator = 0xD9;
inline constexpr uint32_t sweep_down = 0xDA;
inline constexpr uint32_t loop_depth = 0xDB;
inline constexpr uint32_t vibrato_step = 0xDC; // float
// The loop stack, four levels.
inline constexpr uint32_t loop_return = 0xE0;        // words
inline constexpr uint32_t loop_volume_stream = 0xF0; // words
inline constexpr uint32_t loop_bend_stream = 0x100;  // words
inline constexpr uint32_t loop_volume_ticks = 0x110; // halfwords
inline constexpr uint32_t loop_bend_ticks = 0x118;   // halfwords
inline constexpr uint32_t loop_count = 0x120;        // bytes
inline constexpr uint32_t loop_volume = 0x124;       // bytes
inline constexpr uint32_t loop_bend_value = 0x128;   // floats
inline constexpr uint32_t loop_levels = 4;
inline constexpr uint32_t size = 0x13C;
} // namespace ch

// Flags.
inline constexpr uint32_t flag_paused = 1;
inline constexpr uint32_t flag_master = 2;

inline constexpr uint32_t first_voice_channel = 4;
inline constexpr uint32_t voice_record_size = 28;

// Note bytes.
inline constexpr uint32_t rest_note = 96;
inline constexpr uint32_t held_length = 0x7FFF;
inline constexpr uint32_t first_command = 0x80;
inline constexpr uint32_t marker_command = 0xAB;
inline constexpr uint32_t last_command = 0xAC;

// MusSongHeader.
namespace song {
inline constexpr uint32_t tracks = 0x04;
inline constexpr uint32_t waves = 0x08;
inline constexpr uint32_t track_table = 0x0C;
inline constexpr uint32_t volume_streams = 0x10;
inline constexpr uint32_t bend_streams = 0x14;
inline constexpr uint32_t envelopes = 0x18;
inline constexpr uint32_t drums = 0x1C;
inline constexpr uint32_t wave_map = 0x20;
inline constexpr uint32_t master_track = 0x24;
inline constexpr uint32_t relocated = 0x28;
inline constexpr uint32_t size = 0x2C;
} // namespace song

// MusFxBank.
namespace fx_bank {
inline constexpr uint32_t relocated_entries = 0x00;
inline constexpr uint32_t effects = 0x04;
inline constexpr uint32_t waves = 0x08;
inline constexpr uint32_t flags = 0x0C; // bit 0: relocated
inline constexpr uint32_t pointer_bank = 0x10;
inline constexpr uint32_t wave_map = 0x14;
inline constexpr uint32_t entries = 0x18;
inline constexpr uint32_t entry_sequence = 0x00;
inline constexpr uint32_t entry_priority = 0x04;
inline constexpr uint32_t entry_size = 8;
} // namespace fx_bank

// MusPtrBank.
namespace ptr_bank {
inline constexpr uint32_t flags = 0x10; // negative once relocated
inline constexpr uint32_t waves = 0x20;
inline constexpr uint32_t base_notes = 0x24;  // bytes
inline constexpr uint32_t pitches = 0x28;     // floats once relocated
inline constexpr uint32_t wave_tables = 0x2C; // words
inline constexpr uint32_t size = 0x30;
} // namespace ptr_bank

// The parts of a WaveTable record that relocation touches.
inline constexpr uint32_t wave_relocated = 0x09; // byte
inline constexpr uint32_t wave_record_size = 0x14;
inline constexpr uint32_t absolute_sample_top = 0xFF;

inline constexpr uint32_t envelope_size = 7;

namespace drum {
inline constexpr uint32_t instrument = 0; // u16
inline constexpr uint32_t envelope = 2;   // u16
inline constexpr uint32_t pan = 4;
inline constexpr uint32_t note = 5;
inline constexpr uint32_t size = 6;
} // namespace drum

// MusMessage.
namespace message {
inline constexpr uint32_t type = 0x00; // byte
inline constexpr uint32_t value = 0x04;
inline constexpr uint32_t size = 8;
inline constexpr uint32_t pause = 0;
inline constexpr uint32_t unpause = 1;
inline constexpr uint32_t change_effect = 2;
} // namespace message

// Kind flags of the routines that act on all effects or all songs.
inline constexpr uint32_t kind_effects = 1;
inline constexpr uint32_t kind_songs = 2;

} // namespace boot::audio::music
