/*
 * Plants the constants and command table the music player reads, and lays out song, pointer-bank
 * and effect-bank images in console RAM. The builders write a fixed header, reserve the tables it
 * names, then append the data with a shared cursor, storing offsets from the image start rather
 * than addresses. The player's own set-up has to turn these into addresses before an image is
 * played.
 */
#include "music_images.hpp"

#include "audio_data.hpp"

#include <boot/audio_names.hpp>

#include <divederirid/context.hpp>

#include <cmath>
#include <iterator>

namespace game_audio_test {

using dideve::memory::byte;
using dideve::memory::word;

namespace {

// Entry i serves opcode 0x80 + i, so the order must match the Op enumeration. 0x80009F10 stands
// twice, at entries 31 and 42, for op_print (0x9F) and op_print_again (0xAA).
constexpr uint32_t handlers[] = {
    0x80009890, 0x800098B0, 0x800098E0, 0x80009900, 0x8000990C, 0x80009A34, 0x80009B18, 0x80009B2C, 0x80009B50,
    0x80009BC0, 0x80009C34, 0x80009C44, 0x80009C74, 0x80009C84, 0x80009C94, 0x80009CA4, 0x80009CFC, 0x80009D0C,
    0x80009D18, 0x80009D28, 0x80009D34, 0x80009DA0, 0x80009E3C, 0x80009E64, 0x80009E70, 0x80009E80, 0x80009E8C,
    0x80009EA0, 0x80009EB4, 0x80009EBC, 0x80009F04, 0x80009F10, 0x80009F18, 0x80009F88, 0x80009F98, 0x80009FE8,
    0x8000A038, 0x8000A088, 0x8000A098, 0x8000A168, 0x8000A1A4, 0x8000A1B0, 0x80009F10, 0x8000A1F8, 0x8000A268};

// 0 and 1 both give 1, so the first Taylor coefficient, 1 / 0!, comes out as 1.
double factorial(int k) { return k <= 1 ? 1.0 : k * factorial(k - 1); }

} // namespace

void plant_music_constants(uint8_t* rdram) {
    for (uint32_t i = 0; i < std::size(handlers); ++i)
        word(rdram, boot::sequence_command_table + 4 * i) = handlers[i];
    write_double(rdram, boot::drum_envelope_numerator, envelope_numerator_value);
    write_double(rdram, boot::envelope_numerator, envelope_numerator_value);
    // With ln 2 / 12 as the scale, e to the n × scale is 2 to the n / 12, so 12 semitones double
    // the pitch.
    write_double(rdram, boot::semitone_exponent_scale, std::log(2.0) / 12.0);
    write_double(rdram, boot::music_pitch_limit, music_pitch_limit_value);
    write_double(rdram, boot::bend_centre, bend_centre_value);
    // e to the x as its Taylor polynomial; e to the -y as 1 over it.
    for (int k = 0; k < 7; ++k)
        write_double(rdram, boot::exp_positive_coefficients[k], 1.0 / factorial(k));
    write_double(rdram, boot::exp_negative_numerator, 1.0);
    // These six start at 1 / 1! and end at 1 / 6!; the polynomial's constant term 1 is not among
    // them, hence the k + 1.
    for (int k = 0; k < 6; ++k)
        write_double(rdram, boot::exp_negative_coefficients[k], 1.0 / factorial(k + 1));
    write_double(rdram, boot::fine_tune_scale, fine_tune_scale_value);
    write_double(rdram, boot::vibrato_rate_numerator, vibrato_rate_value);
    write_double(rdram, boot::vibrato_depth_scale, vibrato_depth_value);
    write_double(rdram, boot::inverted_vibrato_rate_numerator, vibrato_rate_value);
    write_double(rdram, boot::inverted_vibrato_depth_scale, vibrato_depth_value);
    write_double(rdram, boot::detune_scale, detune_scale_value);
    write_double(rdram, boot::bend_range_scale, bend_range_scale_value);
}

namespace {

// Appends bytes at a cursor, answering their offset from the image start.
struct Writer {
    uint8_t* rdram;
    uint32_t base;
    uint32_t at;
    // The cursor is rounded up to a multiple of 4 after the bytes, so the next item starts
    // aligned: 7 bytes at 0x38 end at 0x3F and the next go to 0x40. An empty vector returns the
    // current offset without moving it.
    uint32_t put(const std::vector<uint8_t>& bytes) {
        const uint32_t offset = at - base;
        for (const uint8_t b : bytes)
            byte(rdram, at++) = b;
        at = (at + 3) & ~3u;
        return offset;
    }
    // Only moves the cursor; the bytes keep their old contents until the caller fills them in.
    uint32_t reserve(uint32_t size) {
        const uint32_t offset = at - base;
        at = (at + size + 3) & ~3u;
        return offset;
    }
};

} // namespace

void write_song(uint8_t* ram, const SongImage& song, uint32_t at) {
    // Data starts after the 0x2C-byte header. With one track the three tables take 0x2C, 0x30 and
    // 0x34, and the first stream begins at 0x38.
    Writer w{ram, at, at + 0x2C};
    const auto n = static_cast<uint32_t>(song.tracks.size());
    const uint32_t tracks = w.reserve(4 * n);
    const uint32_t volumes = w.reserve(4 * n);
    const uint32_t bends = w.reserve(4 * n);
    word(ram, at + 0x04) = n;
    word(ram, at + 0x08) = static_cast<uint32_t>(song.wave_map.size());
    word(ram, at + 0x0C) = tracks;
    word(ram, at + 0x10) = volumes;
    word(ram, at + 0x14) = bends;
    // Without envelopes or drums one zeroed record is written, so that the offset still names a
    // whole record.
    word(ram, at + 0x18) = w.put(song.envelopes.empty() ? std::vector<uint8_t>(7) : song.envelopes);
    word(ram, at + 0x1C) = w.put(song.drums.empty() ? std::vector<uint8_t>(6) : song.drums);
    std::vector<uint8_t> map;
    for (const uint16_t wave : song.wave_map) {
        // High byte first, the console's byte order.
        map.push_back(static_cast<uint8_t>(wave >> 8));
        map.push_back(static_cast<uint8_t>(wave));
    }
    word(ram, at + 0x20) = w.put(map);
    word(ram, at + 0x24) = song.master.empty() ? 0 : w.put(song.master);
    word(ram, at + 0x28) = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // An offset of 0 means no stream; real data can never have it, since the header is there.
        word(ram, at + tracks + 4 * i) = song.tracks[i].empty() ? 0 : w.put(song.tracks[i]);
        word(ram, at + volumes + 4 * i) =
            i < song.volume_streams.size() && !song.volume_streams[i].empty() ? w.put(song.volume_streams[i]) : 0;
        word(ram, at + bends + 4 * i) = 0;
    }
}

// The tables grow from 0x30 while the records stay at 0x100, so at most 23 waves fit: 24 bytes of
// padded notes and 2 × 92 of words end exactly at 0x100.
void write_pointer_bank(uint8_t* ram, const std::vector<WaveImage>& waves, uint32_t at, uint32_t sample_bytes) {
    const auto count = static_cast<uint32_t>(waves.size());
    word(ram, at + 0x10) = 0;
    word(ram, at + 0x20) = count;
    Writer w{ram, at, at + 0x30};
    const uint32_t notes = w.reserve(count);
    const uint32_t pitches = w.reserve(4 * count);
    const uint32_t table = w.reserve(4 * count);
    word(ram, at + 0x24) = notes;
    word(ram, at + 0x28) = pitches;
    word(ram, at + 0x2C) = table;
    for (uint32_t k = 0; k < count; ++k) {
        byte(ram, at + notes + k) = waves[k].base_note;
        // The cast through uint8_t stops sign extension, and the shift puts the tuning in the
        // word's first byte: -5 becomes 0xFB000000.
        word(ram, at + pitches + 4 * k) = static_cast<uint32_t>(static_cast<uint8_t>(waves[k].fine_tune)) << 24;
        // A shared wave points at the other's record and writes it again, so the later wave's
        // sample offset is the one that remains. Wave 2 sharing with 0 uses 0x100 instead of
        // 0x140.
        const uint32_t record = 0x100 + 0x20 * (waves[k].shared_with >= 0 ? waves[k].shared_with : k);
        word(ram, at + table + 4 * k) = record;
        word(ram, at + record + 0x00) = waves[k].samples;
        word(ram, at + record + 0x04) = sample_bytes;
        byte(ram, at + record + 0x08) = 1; // raw 16-bit
        byte(ram, at + record + 0x09) = 0;
        word(ram, at + record + 0x0C) = 0;
        word(ram, at + record + 0x10) = 0;
    }
}

void write_effect_bank(uint8_t* ram, const std::vector<EffectImage>& effects, uint32_t at) {
    const auto count = static_cast<uint32_t>(effects.size());
    word(ram, at + 0x00) = count;
    word(ram, at + 0x04) = count;
    word(ram, at + 0x08) = 2;
    word(ram, at + 0x0C) = 0;
    word(ram, at + 0x10) = 0;
    // The cursor starts past the 0x18-byte header and one 8-byte pair of sequence offset and
    // priority for each effect.
    Writer w{ram, at, at + 0x18 + 8 * count};
    // These bytes are the 16-bit values 0 and 1, the same map a SongImage has by default.
    word(ram, at + 0x14) = w.put({0, 0, 0, 1});
    for (uint32_t i = 0; i < count; ++i) {
        word(ram, at + 0x18 + 8 * i) = w.put(effects[i].sequence);
        word(ram, at + 0x1C + 8 * i) = static_cast<uint32_t>(effects[i].priority);
    }
}

} // namespace game_audio_test
