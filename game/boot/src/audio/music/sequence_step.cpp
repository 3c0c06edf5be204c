// Reading a channel's sequence up to its next note: commands through the
// game's command table, then the note with its velocity and length, which
// starts the envelope, picks the wave and sets the note's pitch.
#include "music.hpp"

#include <optional>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// Takes a channel from its saved place in the sequence to its next note, or to its end.
// sequence_step runs command bytes through run_command until a byte below first_command comes,
// reads that note's velocity and length, and sets when the next event is due. A rest then starts
// the envelope's release, while a sounding note goes to play_note, which starts its wave at once
// or leaves it in pending_wave for start_pending_wave while the old one fades. Data that leads
// outside the bank area ends the channel, with its ownership words and sequence cleared. Envelope
// phases above sustain count as already releasing.
enum Phase : uint8_t { sustain = 3, release = 4 };

// A second rest in a row changes nothing: the phase is past sustain by then, so the time and level
// at which the release began stay as they were.
void start_release(uint8_t* rdram, uint32_t channel) {
    if (byte(rdram, channel + ch::envelope_phase) > sustain)
        return;
    byte(rdram, channel + ch::envelope_phase) = release;
    byte(rdram, channel + ch::envelope_unit) = 1;
    word(rdram, channel + ch::release_time) = word(rdram, channel + ch::time);
    byte(rdram, channel + ch::release_level) = byte(rdram, channel + ch::envelope_level);
}

// The 16-bit entry of a table in the bank area; nullopt outside it.
std::optional<uint32_t> table_half(uint8_t* rdram, uint32_t table, uint32_t index) {
    const uint32_t at = table + 2 * index;
    // A zero table is refused by itself, because a large index could still carry the address into
    // the bank area.
    if (table == 0 || !in_bank_area(at, 2))
        return std::nullopt;
    return half(rdram, at);
}

// A drum note takes its instrument, pan, envelope and played note from the
// channel's drum map; false when the entry or its envelope lies outside the
// bank area.
bool apply_drum(uint8_t* rdram, uint32_t channel, uint32_t& note) {
    // The incoming note serves only as the index into the drum map; the entry's own note replaces
    // it below.
    const uint32_t entry = word(rdram, channel + ch::drum_map) + drum::size * note;
    const uint32_t song_address = word(rdram, channel + ch::song);
    // The envelopes belong to the song, so a drum map on a channel without a song cannot be used.
    if (!in_bank_area(entry, drum::size) || song_address == 0)
        return false;
    const uint32_t envelope =
        word(rdram, song_address + song::envelopes) + envelope_size * half(rdram, entry + drum::envelope);
    if (!in_bank_area(envelope, envelope_size))
        return false;
    // The channel is first written here, after both range checks, so a refused entry leaves it
    // unchanged.
    half(rdram, channel + ch::instrument) = half(rdram, entry + drum::instrument);
    // Halves the entry's pan to the channel's scale: 128 becomes 64, and 255 becomes 127.
    byte(rdram, channel + ch::pan) = static_cast<uint8_t>(byte(rdram, entry + drum::pan) >> 1);
    load_envelope(rdram, channel, envelope, drum_envelope_numerator);
    note = byte(rdram, entry + drum::note);
    return true;
}

// The wave the channel's instrument plays: its number in the pointer bank,
// nullopt when the map or the bank does not hold it.
std::optional<uint32_t> instrument_wave(uint8_t* rdram, uint32_t channel) {
    const uint32_t song_address = word(rdram, channel + ch::song);
    // A channel without a song plays an effect, whose wave map hangs on the effect bank instead.
    const uint32_t map = song_address != 0 ? word(rdram, song_address + song::wave_map)
                                           : word(rdram, word(rdram, channel + ch::effect_bank) + fx_bank::wave_map);
    const auto wave = table_half(rdram, map, half(rdram, channel + ch::instrument));
    const uint32_t bank = word(rdram, channel + ch::pointer_bank);
    // The bank is checked before its wave count is read. A bank of 40 waves takes the numbers 0 to
    // 39.
    if (!wave || !pointer_bank_ready(rdram, bank) || *wave >= word(rdram, bank + ptr_bank::waves))
        return std::nullopt;
    return wave;
}

// Sends the mix only when effect_mix differs from the value last sent; a change of the override
// alone sends nothing here.
void send_effect_mix(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    const uint8_t mix = byte(rdram, channel + ch::effect_mix);
    if (mix == byte(rdram, channel + ch::last_effect_mix))
        return;
    byte(rdram, channel + ch::last_effect_mix) = mix;
    const uint32_t floor = byte(rdram, channel + ch::effect_mix_override);
    // Scales the mix into the range from the override up to 128. An override of 28 with a mix of
    // 64 gives 28 + (100 * 64 >> 7) = 78.
    send_voice_effect_mix(rdram, ctx, voice_index, (floor + (((128 - floor) * mix) >> 7)) & 0xFF);
}

// A note other than a rest on a channel with a voice; false when its data
// leads outside the bank area.
bool play_note(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index, uint32_t note) {
    // Runs first because it may replace the instrument, the envelope and the note, which the steps
    // below use.
    if (word(rdram, channel + ch::drum_map) != 0 && !apply_drum(rdram, channel, note))
        return false;
    if (byte(rdram, channel + ch::envelope_held) == 0)
        start_envelope(rdram, channel);
    if (byte(rdram, channel + ch::sweep_speed) != 0)
        start_sweep(rdram, channel);
    const auto wave = instrument_wave(rdram, channel);
    if (!wave)
        return false;
    const uint32_t bank = word(rdram, channel + ch::pointer_bank);
    // A legato note keeps the wave that sounds and changes only its pitch.
    if (byte(rdram, channel + ch::legato) == 0) {
        // A wave number without a record sounds nothing.
        const uint32_t record = word(rdram, word(rdram, bank + ptr_bank::wave_tables) + 4 * *wave);
        word(rdram, channel + ch::pending_wave) = record;
        // A voice still heard is first taken to zero volume over one frame, and the new wave waits
        // in pending_wave. A voice already at zero gets its wave at once.
        if (byte(rdram, channel + ch::voice_sounds) != 0 && half(rdram, channel + ch::last_volume) != 0) {
            half(rdram, channel + ch::last_volume) = 0;
            send_voice_volume(rdram, ctx, voice_index, 0, word(rdram, music_frame_interval));
        } else if (record != 0) {
            start_pending_wave(rdram, ctx, channel, voice_index);
        }
    }
    float pitch = read_float(rdram, word(rdram, bank + ptr_bank::pitches) + 4 * *wave) + static_cast<float>(note);
    // A transpose_ignored of 1 makes the factor 0, so the transpose drops out; at 0 it counts in
    // full, and a byte of 0xFB lowers the note by 5.
    const int32_t applied = static_cast<int8_t>(byte(rdram, channel + ch::transpose)) *
                            (1 - static_cast<int32_t>(byte(rdram, channel + ch::transpose_ignored)));
    pitch += static_cast<float>(static_cast<int8_t>(static_cast<uint8_t>(applied)));
    write_float(rdram, channel + ch::note_pitch, pitch);
    send_effect_mix(rdram, ctx, channel, voice_index);
    return true;
}

} // namespace

uint32_t music::read_velocity_and_length(uint8_t* rdram, uint32_t channel, SequenceReader& reader, uint32_t note,
                                         bool clear_request) {
    // While note_velocity is set, each note carries a velocity byte. Otherwise the default
    // velocity is used and nothing is read for it.
    if (byte(rdram, channel + ch::note_velocity) != 0) {
        uint8_t velocity = reader.next();
        // The high bit makes this velocity the default and ends the per-note bytes: 0xE4 stores
        // 100, and the next note is read without a velocity.
        if ((velocity & 0x80) != 0) {
            velocity &= 0x7F;
            byte(rdram, channel + ch::note_velocity) = 0;
            byte(rdram, channel + ch::default_velocity) = velocity;
        }
        // A rest's velocity byte is still consumed, so that the reader stays in step, but the
        // channel's velocity is kept.
        if (note != rest_note)
            byte(rdram, channel + ch::velocity) = velocity;
    } else {
        byte(rdram, channel + ch::velocity) = byte(rdram, channel + ch::default_velocity);
    }
    // Going through uint16_t prevents sign extension: 0xFFFF is a length of 65535.
    const auto fixed = static_cast<uint32_t>(static_cast<uint16_t>(read_s16(rdram, channel + ch::fixed_length)));
    // With a fixed length the sequence holds no length for the note, unless explicit_length asks
    // for one.
    if (fixed != 0 && byte(rdram, channel + ch::explicit_length) == 0)
        return fixed;
    // Against a fixed length the request serves a single note. With no fixed length it stays set
    // unless the caller wants it cleared.
    if (fixed != 0 || clear_request)
        byte(rdram, channel + ch::explicit_length) = 0;
    return reader.packed();
}

// Command bytes past the last command have no handler in the game's table:
// they end the sequence.
uint32_t music::run_command(uint8_t* rdram, dideve_context* ctx, uint32_t channel, uint32_t at) {
    if (byte(rdram, at) > last_command) {
        clear_ownership(rdram, channel);
        return 0;
    }
    // The low seven bits are the table index, so 0x85 takes word 5.
    const uint32_t handler = word(rdram, sequence_command_table + 4 * (byte(rdram, at) & 0x7F));
    // The handler gets the channel and the address of its operands, and answers in v0 with the
    // place to read on, or 0 at the end.
    set_arguments(ctx, channel, at + 1);
    call_routine(rdram, ctx, handler);
    return low(ctx->r2);
}

void music::sequence_step(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    uint32_t at = word(rdram, channel + ch::sequence);
    // The range is checked again after each command, since a handler may send the reading
    // elsewhere.
    while (at != 0 && in_bank_area(at, 1) && byte(rdram, at) >= first_command)
        at = run_command(rdram, ctx, channel, at);
    if (at == 0 || !in_bank_area(at, 1)) {
        // A zero address is a sequence that a command has ended; any other has run out of the bank
        // area, and its ownership is still to be cleared.
        if (at != 0)
            clear_ownership(rdram, channel);
        word(rdram, channel + ch::sequence) = 0;
        end_voice(rdram, ctx, channel, voice_index);
        return;
    }
    uint32_t note = byte(rdram, at);
    word(rdram, channel + ch::glide_start) = word(rdram, channel + ch::glide_pitch);
    SequenceReader reader{rdram, at + 1};
    const uint32_t length = read_velocity_and_length(rdram, channel, reader, note, false);
    // Neither the position nor the timing has been stored yet, so a note cut short by the area's
    // end schedules nothing.
    if (reader.bad) {
        stop_bad_channel(rdram, ctx, channel);
        return;
    }
    word(rdram, channel + ch::sequence) = reader.at;
    half(rdram, channel + ch::note_length) = static_cast<uint16_t>(length);
    // The note starts at the time the last one was due to end, not at the current time, so lengths
    // add up without drift.
    const uint32_t note_start = word(rdram, channel + ch::next_event);
    word(rdram, channel + ch::note_start) = note_start;
    half(rdram, channel + ch::note_ticks) = 0;
    byte(rdram, channel + ch::wobble_offset) = 0;
    byte(rdram, channel + ch::wobble_counter) = byte(rdram, channel + ch::wobble_off);
    // Event times carry eight fraction bits: a length of 48 moves the next event on by 12288.
    word(rdram, channel + ch::next_event) = note_start + (length << 8);
    const uint32_t song_address = word(rdram, channel + ch::song);
    // A wave number of 0xFFFF turns the note into a rest. Drum channels skip the test because
    // their instrument is only known after apply_drum. An entry outside the bank area compares
    // unequal and is left to play_note, which refuses it.
    if (song_address != 0 && word(rdram, channel + ch::drum_map) == 0) {
        const auto wave =
            table_half(rdram, word(rdram, song_address + song::wave_map), half(rdram, channel + ch::instrument));
        if (wave == 0xFFFF)
            note = rest_note;
    }
    // Channels without a voice play their notes as rests.
    if (note == rest_note || voice_index < 0) {
        start_release(rdram, channel);
        return;
    }
    if (!play_note(rdram, ctx, channel, voice_index, note))
        stop_bad_channel(rdram, ctx, channel);
}

void music::start_pending_wave(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    // The voice's old wave is silenced before the new one starts on it.
    if (byte(rdram, channel + ch::voice_sounds) != 0)
        silence_voice(rdram, ctx, voice_index);
    byte(rdram, channel + ch::voice_sounds) = 1;
    start_voice_wave(rdram, ctx, voice_index, word(rdram, channel + ch::pending_wave));
    // Cleared once used, so that the same record is not left waiting for a second start.
    word(rdram, channel + ch::pending_wave) = 0;
}

void music::end_voice(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    // Safe to call for a channel that has no voice or is already silent: nothing is sent then.
    if (byte(rdram, channel + ch::voice_sounds) == 0 || voice_index < 0)
        return;
    byte(rdram, channel + ch::voice_sounds) = 0;
    send_voice_volume(rdram, ctx, voice_index, 0, word(rdram, music_frame_interval));
    silence_voice(rdram, ctx, voice_index);
}

void music::clear_ownership(uint8_t* rdram, uint32_t channel) {
    // The sequence position is not among these fields; callers set it to zero themselves or answer
    // 0 so that it becomes so.
    for (const uint32_t field :
         {ch::volume_stream, ch::bend_stream, ch::song, ch::effect_bank, ch::handle, ch::pending_wave})
        word(rdram, channel + field) = 0;
}

void music::stop_bad_channel(uint8_t* rdram, dideve_context* ctx, uint32_t channel) {
    clear_ownership(rdram, channel);
    // With a zero position, a later sequence_step reads nothing and goes straight to its ending
    // branch.
    word(rdram, channel + ch::sequence) = 0;
    end_voice(rdram, ctx, channel, voice_index_of(rdram, channel));
}

extern "C" void func_80007E9C(uint8_t* rdram, dideve_context* ctx) {
    // The voice index is signed: a negative one marks a channel without a voice.
    sequence_step(rdram, ctx, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)));
}

extern "C" void func_800083E8(uint8_t* rdram, dideve_context* ctx) {
    start_pending_wave(rdram, ctx, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)));
}
