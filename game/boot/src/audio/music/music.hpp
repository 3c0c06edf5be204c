// What the music player's routines share: where banks may lie, the
// channels and their voices, and the native forms of the player's routines
// that call one another.
//
// Songs, effect banks, pointer banks and the sequences and streams inside
// them are data loaded from the ROM. Every address the player takes from
// them, and every record it reads or writes through one, must lie in the
// bank area: console RAM above the boot segment's image and data, where the
// game loads its files. A bank that would lead outside it is refused before
// anything in it changes; a sequence or stream that would is stopped on its
// channel. Indices into tables that carry their length (tracks, effects,
// waves, loop levels, commands) are checked against it.
#pragma once

#include "../audio_code.hpp"
#include "../records.hpp"
#include "music_records.hpp"

#include <cstdint>

namespace boot::audio::music {

inline constexpr uint32_t bank_area_end = dideve::memory::console_base + dideve::memory::console_memory_size;

inline bool in_bank_area(uint32_t address, uint32_t size) {
    return address >= bank_area_start && address <= bank_area_end && size <= bank_area_end - address;
}

// A sequence or stream read from the bank area. A read outside it gives 0
// and marks the reader bad; the caller then stops the channel.
struct SequenceReader {
    uint8_t* rdram;
    uint32_t at;
    bool bad = false;

    uint8_t next() {
        if (!in_bank_area(at, 1)) {
            bad = true;
            return 0;
        }
        return byte(rdram, at++);
    }
    // One byte below 0x80, else two: the low seven bits of the first, then
    // the second.
    uint32_t packed() {
        const uint32_t first = next();
        if (first < 0x80)
            return first;
        return ((first & 0x7F) << 8) | next();
    }
    uint32_t pair() {
        const uint32_t high = next();
        return (high << 8) | next();
    }
};

// Channels and voices.
inline uint32_t channel_count(uint8_t* rdram) { return word(rdram, music_channel_count); }
inline uint32_t channel_at(uint8_t* rdram, uint32_t index) { return word(rdram, music_channels) + ch::size * index; }
inline int32_t voice_index_of(uint8_t* rdram, uint32_t channel) {
    return static_cast<int32_t>((channel - word(rdram, music_channels)) / ch::size) -
           static_cast<int32_t>(first_voice_channel);
}
inline uint32_t voice_at(uint8_t* rdram, int32_t voice_index) {
    return word(rdram, music_voices) + voice_record_size * static_cast<uint32_t>(voice_index);
}
inline bool channel_free(uint8_t* rdram, uint32_t channel) { return word(rdram, channel + ch::sequence) == 0; }
inline bool effect_channel(uint8_t* rdram, uint32_t channel) { return word(rdram, channel + ch::effect_bank) != 0; }
// Bit 0 of the kind flags selects effect channels, bit 1 song channels.
inline bool of_kinds(uint8_t* rdram, uint32_t channel, uint32_t kinds) {
    return (kinds & (effect_channel(rdram, channel) ? kind_effects : kind_songs)) != 0;
}
// Signed difference of two clock values: negative while `a` is behind `b`.
inline int32_t clock_difference(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

// The synthesizer's voice controls.
void send_voice_volume(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t volume, uint32_t ramp);
void send_voice_pan(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t pan);
void send_voice_pitch(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, float ratio);
void send_voice_effect_mix(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t amount);
void start_voice_wave(uint8_t* rdram, dideve_context* ctx, int32_t voice_index, uint32_t wave);
void silence_voice(uint8_t* rdram, dideve_context* ctx, int32_t voice_index);

// The engine.
void reset_channel(uint8_t* rdram, uint32_t channel);
int32_t random_value(uint8_t* rdram, int32_t n);
void sequence_step(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index);
void start_pending_wave(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index);
// The voice of an ended sequence is ramped to silence over one frame and
// stopped.
void end_voice(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index);
// What the stop command clears: streams, song, bank, handle, pending wave.
void clear_ownership(uint8_t* rdram, uint32_t channel);
// A channel whose data leads outside the bank area, or breaks its format,
// ends as if its sequence had stopped.
void stop_bad_channel(uint8_t* rdram, dideve_context* ctx, uint32_t channel);
// Carries out the sequence command at `at` (its byte); the next event's
// address, or 0 when the sequence ended.
uint32_t run_command(uint8_t* rdram, dideve_context* ctx, uint32_t channel, uint32_t at);
// A note's velocity and length, read after its byte; the length. A length
// is read when there is no fixed length or one explicit length is asked
// for; that request is cleared when it is used, and with `clear_request`
// whenever a length is read.
uint32_t read_velocity_and_length(uint8_t* rdram, uint32_t channel, SequenceReader& reader, uint32_t note,
                                  bool clear_request);

// Starts, messages and channel choice; handles, 0 when nothing started.
uint32_t start_song_paused(uint8_t* rdram, uint32_t song);
uint32_t choose_song_channel(uint8_t* rdram, uint32_t song, int32_t track);
uint32_t start_effect(uint8_t* rdram, uint32_t bank, uint32_t effect, uint32_t volume, uint32_t pan, int32_t priority);
uint32_t restart_effect(uint8_t* rdram, uint32_t channel, uint32_t bank, uint32_t effect, uint32_t volume, uint32_t pan,
                        int32_t priority);
void set_handle_flags(uint8_t* rdram, uint32_t handle, uint32_t and_mask, uint32_t or_mask);
void carry_out_message(uint8_t* rdram, dideve_context* ctx, uint32_t message_record);
uint32_t change_custom_effect(uint8_t* rdram, dideve_context* ctx, uint32_t preset);
uint32_t post_message(uint8_t* rdram, uint32_t type, uint32_t value);

// The interface's requests that the sound layer, the start-up and the
// synthesizer make by console address.
void set_master_volume(uint8_t* rdram, uint32_t kinds, uint32_t volume);
uint32_t start_song(uint8_t* rdram, uint32_t song);
uint32_t request_effect(uint8_t* rdram, uint32_t effect, uint32_t volume, uint32_t pan, bool restart, int32_t priority);
void stop_kinds(uint8_t* rdram, uint32_t kinds, uint32_t fade);
uint32_t count_kinds(uint8_t* rdram, uint32_t kinds);
uint32_t stop_handle(uint8_t* rdram, uint32_t handle, uint32_t fade);
uint32_t count_handle(uint8_t* rdram, uint32_t handle);
void set_up_pointer_bank(uint8_t* rdram, dideve_context* ctx, uint32_t bank, uint32_t wave_bank);
void set_current_pointer_bank(uint8_t* rdram, uint32_t bank);
void set_up_effect_bank(uint8_t* rdram, uint32_t bank);
void create_queue(uint8_t* rdram, uint32_t length);
// The frame's work; the microseconds until the next frame.
uint32_t run_frame(uint8_t* rdram, dideve_context* ctx);

// Banks.
bool relocate_song(uint8_t* rdram, uint32_t song);
void relocate_pointer_bank(uint8_t* rdram, dideve_context* ctx, uint32_t bank, uint32_t wave_bank);
bool pointer_bank_ready(uint8_t* rdram, uint32_t bank);
bool relocate_effect_bank(uint8_t* rdram, uint32_t bank);
// The entry of effect `effect` of a relocated bank, 0 when there is none.
uint32_t effect_entry(uint8_t* rdram, uint32_t bank, uint32_t effect);
void add_base(uint8_t* rdram, uint32_t table, uint32_t base, uint32_t count);

// Shaping.
void load_envelope(uint8_t* rdram, uint32_t channel, uint32_t envelope, uint32_t numerator);
void start_envelope(uint8_t* rdram, uint32_t channel);
void step_envelope(uint8_t* rdram, uint32_t channel);
void send_volume_and_pan(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index);
void send_pitch(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index, float offset);
float exponential(uint8_t* rdram, float x);
void start_sweep(uint8_t* rdram, uint32_t channel);
void step_sweep(uint8_t* rdram, uint32_t channel);
float wobble_offset(uint8_t* rdram, uint32_t channel);
float vibrato_offset(uint8_t* rdram, uint32_t channel);
// The streams catch up with the channel's clock; one that leads outside the
// bank area stops its channel.
void run_volume_stream(uint8_t* rdram, dideve_context* ctx, uint32_t channel);
void run_bend_stream(uint8_t* rdram, dideve_context* ctx, uint32_t channel);

} // namespace boot::audio::music
