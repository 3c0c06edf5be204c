// The music player on crafted console RAM: banks relocated once, every
// sequence command's effect on its channel, loops and jumps, a song's
// channels advancing with the tempo, effects taking channels by priority,
// and handles started, stopped, paused and counted.
#include "music_fixture.hpp"

#include <boot/audio_names.hpp>
#include <boot/music_player.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// Reinterprets the stored word's bits as a float without converting the value, so the tests can
// compare fields exactly with EXPECT_EQ.
float float_at(uint8_t* rdram, uint32_t address) { return std::bit_cast<float>(word(rdram, address)); }

// Copies the range into a separate vector. Later writes to console RAM leave the copy as it was,
// so comparing two snapshots shows a change to any byte in the range.
std::vector<uint8_t> snapshot(uint8_t* rdram, uint32_t at, uint32_t size) {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = byte(rdram, at + i);
    return bytes;
}

// A held note, for effects that keep their channel.
const std::vector<uint8_t> held_note = {5, 0xFF, 0xFF, op_stop};

// Each test gets a fresh console RAM with both banks already set up. `f` has to stay declared
// before `ram`, because members are initialised in declaration order and `ram` is taken from `f`.
struct MusicPlayer : ::testing::Test {
    MusicFixture f;
    uint8_t* ram = f.rdram();

    void SetUp() override {
        f.write_pointer_bank({{48, 0, 0x100}, {60, -20, 0x400}});
        // Both effects hold the same note and differ only in their default priority, 5 for effect
        // 0 and 1 for effect 1. The priority tests count on these two numbers.
        f.write_effect_bank({{held_note, 5}, {held_note, 1}});
        f.set_up_banks();
    }

    uint32_t effect_channel_reading(const std::vector<uint8_t>& bytes) { return f.effect_channel_reading(bytes); }

    // The priority is the fifth argument, so it travels on the stack while the other four go in
    // registers. A priority of -1 selects the default stored in the effect bank.
    uint32_t start_effect(uint32_t effect, int32_t priority, bool restart = false) {
        return f.call_with_stack(func_800070F0, {effect, 128, 128, restart ? 1u : 0u},
                                 {static_cast<uint32_t>(priority)});
    }
};

TEST_F(MusicPlayer, BanksAreRelocatedInPlaceOnce) {
    // A second fixture is needed because SetUp has already relocated the banks in `f`. Here the
    // raw offsets must still be readable before set_up_banks runs.
    MusicFixture g;
    uint8_t* r = g.rdram();
    // Waves 0 and 2 both name the record at 0x100, which would expose a relocation done per wave
    // instead of per record. The middle wave gives a sample address with the top bit set, which
    // must not be moved.
    g.write_pointer_bank({{48, 0, 0x100}, {60, -20, 0xFF001000}, {50, 0, 0x100, 0}});
    g.write_song({.tracks = {{rest, 100, 1, op_stop}, {}}});
    g.write_effect_bank({{held_note, 3}});
    const uint32_t p = pointer_bank_address;
    const uint32_t s = song_address;
    const uint32_t e = effect_bank_address;

    // The three offsets are read now because relocation overwrites them with addresses. The checks
    // below then expect address = bank start + saved offset.
    const uint32_t wave_offset = word(r, p + 0x2C);
    // Two steps: the word at +0x0C is still an offset, so the song's address is added to find the
    // track table, whose first entry is the first track's offset. After the start the same word is
    // used directly as an address.
    const uint32_t track_offset = word(r, word(r, s + 0x0C) + s);
    const uint32_t effect_offset = word(r, e + 0x18);
    g.set_up_banks();
    const auto bank_once = snapshot(r, p, 0x200);
    const auto effects_once = snapshot(r, e, 0x40);
    // Set up both banks again. A relocation without a guard would add the base a second time, and
    // the snapshots would differ.
    g.call(func_800076B4, {p, wave_bank_rom});
    g.call(func_8000787C, {e});
    EXPECT_EQ(snapshot(r, p, 0x200), bank_once);
    EXPECT_EQ(snapshot(r, e, 0x40), effects_once);

    // The sign bit of this word is set once the bank has been relocated.
    EXPECT_LT(static_cast<int32_t>(word(r, p + 0x10)), 0);
    EXPECT_EQ(word(r, boot::music_pointer_bank), p);
    const uint32_t pitches = word(r, p + 0x28);
    EXPECT_EQ(float_at(r, pitches), 0.0f);
    // Key 60 lies 12 semitones above 48, which gives the 12. The product is rounded to float
    // before the 12 is added; another order of rounding could miss the exact comparison. Key 50
    // likewise gives 2.
    EXPECT_EQ(float_at(r, pitches + 4), static_cast<float>(fine_tune_scale_value * -20.0) + 12.0f);
    EXPECT_EQ(float_at(r, pitches + 8), 2.0f);
    const uint32_t table = word(r, p + 0x2C);
    EXPECT_EQ(table, p + wave_offset);
    EXPECT_EQ(word(r, table), p + 0x100);
    EXPECT_EQ(word(r, table + 8), p + 0x100) << "a shared record";
    // Had the shared record been moved once per wave, this would be 0x100 plus twice
    // wave_bank_rom.
    EXPECT_EQ(word(r, p + 0x100), 0x100 + wave_bank_rom) << "relocated once although two waves name it";
    EXPECT_EQ(byte(r, p + 0x109), 1);
    EXPECT_EQ(word(r, p + 0x120), 0xFF001000u) << "an absolute sample address stays";

    EXPECT_EQ(word(r, e + 0x0C), 1u);
    EXPECT_EQ(word(r, e + 0x18), e + effect_offset);
    EXPECT_EQ(word(r, boot::music_default_effect_bank), e);

    EXPECT_EQ(g.call(MusStartSong, {s}), 1u);
    const auto song_once = snapshot(r, s, 0x80);
    EXPECT_EQ(word(r, s + 0x28), 1u);
    EXPECT_EQ(word(r, word(r, s + 0x0C)), s + track_offset);
    EXPECT_EQ(word(r, word(r, s + 0x0C) + 4), 0u) << "no track stays 0";
    // The second start gets the next handle, and the song's image must stay as the first start
    // left it: its track addresses are not moved again.
    EXPECT_EQ(g.call(MusStartSong, {s}), 2u);
    EXPECT_EQ(snapshot(r, s, 0x80), song_once);
}

TEST_F(MusicPlayer, ImagesLeadingOutsideTheBankAreaAreRefusedUntouched) {
    MusicFixture g;
    uint8_t* r = g.rdram();
    // A track beyond console RAM; a wave record behind the boot segment's
    // data; an effect count that runs off the end of RAM.
    g.write_song({.tracks = {{rest, 100, 1, op_stop}}});
    // The table is still unrelocated, so its address is the stored offset plus the song's address.
    // Only the first track's offset is replaced; the rest of the song stays well formed.
    word(r, word(r, song_address + 0x0C) + song_address) = 0x00F00000;
    g.write_pointer_bank({{48, 0, 0x100}});
    // Stores an offset that gives 0x80001000 when the bank's address is added. The unsigned
    // subtraction may wrap modulo 2^32, and the later addition wraps back.
    word(r, pointer_bank_address + word(r, pointer_bank_address + 0x2C)) = 0x80001000 - pointer_bank_address;
    g.write_effect_bank({{held_note, 3}});
    word(r, effect_bank_address) = 0x10000000;
    const auto song_before = snapshot(r, song_address, 0x80);
    const auto bank_before = snapshot(r, pointer_bank_address, 0x200);
    const auto effects_before = snapshot(r, effect_bank_address, 0x40);

    // A refused start returns 0, which is no valid handle. The snapshots below show that the
    // refusal comes before any write, so no image is left half relocated.
    EXPECT_EQ(g.call(MusStartSong, {song_address}), 0u);
    g.set_up_banks();
    EXPECT_EQ(snapshot(r, song_address, 0x80), song_before);
    EXPECT_EQ(snapshot(r, pointer_bank_address, 0x200), bank_before);
    EXPECT_EQ(word(r, boot::music_pointer_bank), 0u);
    EXPECT_EQ(word(r, boot::music_default_effect_bank), 0u);
    // The game still hands the refused bank its pointer bank.
    EXPECT_EQ(snapshot(r, effect_bank_address, 0x10),
              std::vector<uint8_t>(effects_before.begin(), effects_before.begin() + 0x10));
    // The refused song must not leave a sequence pointer in any of the eight channels, or a later
    // frame would start reading from it.
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(word(r, g.channel(i) + 0x04), 0u) << "channel " << i;
}

// Each case: a sequence for an effect channel that ends in a note, and the
// fields it must leave, read as bytes, halfwords or words.
struct CommandCase {
    std::string name;
    // Must end in exactly one note or rest, since the test expects the read pointer to stand just
    // past the last byte.
    std::vector<uint8_t> bytes;
    std::vector<std::pair<uint32_t, uint32_t>> bytes_after;
    std::vector<std::pair<uint32_t, uint32_t>> halves_after;
    // Compared exactly, so an expected value must be computed with the same order of rounding as
    // the player's.
    std::vector<std::pair<uint32_t, float>> floats_after;
};

// Worked values: the envelope's slopes are (100 - 10) / 4 = 22.5, (60 - 100) / 8 = -5 and 1 / 5 =
// 0.2. The tempo is 60 × 24576 / 120 / 60, truncated to 204. The packed instrument 0x81, 0x02
// loses bit 7 of its first byte and becomes 0x0102.
TEST_F(MusicPlayer, EachCommandSetsItsChannelFields) {
    // Multiplies in double and rounds to float once, at the end.
    const auto k = [](double constant, double value) { return static_cast<float>(constant * value); };
    const std::vector<CommandCase> cases = {
        {"instrument, packed", {op_instrument, 0x81, 0x02, rest, 1}, {}, {{0xAE, 0x0102}}, {}},
        {"portamento", {op_portamento, 5, rest, 1}, {{0xB8, 5}}, {}, {}},
        {"portamento off", {op_portamento, 5, op_portamento_off, rest, 1}, {{0xB8, 0}}, {}, {}},
        {"envelope",
         {op_envelope, 2, 10, 4, 100, 8, 60, 5, rest, 1},
         {{0xBF, 2}, {0xC0, 10}, {0xC6, 4}, {0xC1, 100}, {0xC7, 8}, {0xC2, 60}, {0xC8, 5}},
         {},
         {{0x58, 22.5f}, {0x5C, -5.0f}, {0x60, 0.2f}}},
        {"envelope time unit 0 counts as 1", {op_envelope, 0, 0, 1, 127, 1, 127, 1, rest, 1}, {{0xBF, 1}}, {}, {}},
        {"tempo of an effect", {op_tempo, 60, rest, 1}, {}, {{0x9C, 60 * 0x6000 / 120 / 60}}, {}},
        {"release lead", {op_release_point, 1, 2, op_release_lead, 9, rest, 1}, {}, {{0xB4, 9}, {0xB2, 0}}, {}},
        {"release point", {op_release_lead, 9, op_release_point, 1, 2, rest, 1}, {}, {{0xB2, 0x0102}, {0xB4, 0}}, {}},
        {"vibrato",
         {op_vibrato, 2, 4, 8, rest, 1},
         {{0xB6, 2}, {0xD5, 4}},
         {},
         {{0xDC, static_cast<float>(vibrato_rate_value / 4)}, {0x20, k(vibrato_depth_value, 8)}}},
        {"inverted vibrato",
         {op_inverted_vibrato, 2, 4, 8, rest, 1},
         {{0xD5, 4}},
         {},
         {{0x20, k(vibrato_depth_value, -8)}}},
        {"vibrato off", {op_vibrato, 2, 4, 8, op_vibrato_off, rest, 1}, {{0xD5, 0}}, {}, {{0x68, 0.0f}}},
        {"fixed length: no length byte", {op_fixed_length, 0x80, 0x30, rest}, {}, {{0xAC, 0x30}, {0x9A, 0x30}}, {}},
        {"one explicit length", {op_fixed_length, 10, op_explicit_length, rest, 7}, {{0xB7, 0}}, {{0x9A, 7}}, {}},
        {"fixed length off", {op_fixed_length, 10, op_length_off, rest, 6}, {}, {{0xAC, 0}, {0x9A, 6}}, {}},
        {"transpose", {op_transpose, 0xFE, rest, 1}, {{0xB9, 0xFE}}, {}, {}},
        {"transpose ignored", {op_transpose_ignored, rest, 1}, {{0xBA, 1}}, {}, {}},
        {"detune replaces the last detune",
         {op_detune, 10, op_detune, 0xF6, rest, 1},
         {},
         {},
         {{0x90, k(detune_scale_value, -10)},
          {0x30, k(detune_scale_value, 10) - k(detune_scale_value, 10) + k(detune_scale_value, -10)}}},
        {"envelope held", {op_envelope_held, rest, 1}, {{0xD6, 1}}, {}, {}},
        {"envelope restarted", {op_envelope_held, op_envelope_restarted, rest, 1}, {{0xD6, 0}}, {}, {}},
        {"legato", {op_legato, rest, 1}, {{0xD7, 1}}, {}, {}},
        {"retrigger", {op_legato, op_retrigger, rest, 1}, {{0xD7, 0}}, {}, {}},
        {"wobble", {op_wobble, 3, 4, 5, rest, 1}, {{0xD8, 3}, {0xCE, 4}, {0xCF, 5}, {0xD0, 5}}, {}, {}},
        {"wobble off", {op_wobble, 3, 4, 5, op_wobble_off, rest, 1}, {{0xCE, 0}}, {}, {}},
        {"per-note velocity: a rest keeps the velocity",
         {op_velocity_on, rest, 100, 1},
         {{0xD2, 1}, {0xBB, 0}},
         {},
         {}},
        {"a velocity with bit 7 ends per-note velocity",
         {op_velocity_on, rest, 0x85, 1},
         {{0xD2, 0}, {0xD3, 5}},
         {},
         {}},
        {"per-note velocity off", {op_velocity_on, op_velocity_off, rest, 1}, {{0xD2, 0}, {0xBB, 127}}, {}, {}},
        {"default velocity",
         {op_velocity_on, op_default_velocity, 90, rest, 1},
         {{0xD2, 0}, {0xD3, 90}, {0xBB, 90}},
         {},
         {}},
        {"note pan", {op_note_pan, 0xFF, rest, 1}, {{0xBD, 127}}, {}, {}},
        {"stereo skips two bytes", {op_stereo, 0x80, 0x81, rest, 5}, {}, {{0x9A, 5}}, {}},
        {"print skips a byte", {op_print, 0x90, op_print_again, 0x91, rest, 5}, {}, {{0x9A, 5}}, {}},
        {"drums need a song", {op_drums, 1, rest, 5}, {}, {{0x9A, 5}}, {}},
        {"effect mix", {op_effect_mix, 40, rest, 1}, {{0xCA, 40}}, {}, {}},
        {"channel volume", {op_volume, 33, rest, 1}, {{0xBC, 33}}, {}, {}},
        {"random volume with range 0", {op_random_volume, 0, 50, rest, 1}, {{0xBC, 50}}, {}, {}},
        {"bend range", {op_bend_range, 16, rest, 1}, {}, {}, {{0x6C, k(bend_range_scale_value, 16)}, {0x24, 0.0f}}},
        {"pan sweep speed", {op_sweep, 12, rest, 1}, {{0xD4, 12}}, {}, {}},
        {"custom effect while the switch is off", {op_change_effect, 1, rest, 1}, {}, {{0x9A, 1}}, {}},
        {"marker of a channel that is no master track", {op_marker, 3, 0x81, 0x00, rest, 4}, {}, {{0x9A, 4}}, {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t ch = effect_channel_reading(c.bytes);
        f.call(func_80007E9C, {ch, 0});
        // Catches a command that takes too few or too many operand bytes, even if its fields come
        // out right. For commands that only skip bytes, such as stereo and print, the pointer and
        // the length that follows are the whole test.
        EXPECT_EQ(word(ram, ch + 0x04), sequence_address + c.bytes.size()) << "reading stops after the note";
        for (const auto& [offset, value] : c.bytes_after)
            EXPECT_EQ(byte(ram, ch + offset), value) << "byte +0x" << std::hex << offset;
        for (const auto& [offset, value] : c.halves_after)
            EXPECT_EQ(half(ram, ch + offset), value) << "half +0x" << std::hex << offset;
        for (const auto& [offset, value] : c.floats_after)
            EXPECT_EQ(float_at(ram, ch + offset), value) << "float +0x" << std::hex << offset;
    }
}

TEST_F(MusicPlayer, RandomCommandsStayWithinTheirRange) {
    // The values are random, so one draw could fall in range by luck; fifty draws make a wrong
    // range likely to show. The bounds are exclusive: range 10 around 64 allows 55 to 73, and
    // range 3 around 0 allows -2 to 2.
    for (int i = 0; i < 50; ++i) {
        const uint32_t ch = effect_channel_reading({op_random_pan, 10, 64, op_random_transpose, 3, 0, rest, 1});
        f.call(func_80007E9C, {ch, 0});
        EXPECT_GT(byte(ram, ch + 0xBD), 54);
        EXPECT_LT(byte(ram, ch + 0xBD), 74);
        // The transpose is a signed byte: -2 is stored as 0xFE and would read as 254 without the
        // cast.
        const auto transpose = static_cast<int8_t>(byte(ram, ch + 0xB9));
        EXPECT_GT(transpose, -3);
        EXPECT_LT(transpose, 3);
    }
}

TEST_F(MusicPlayer, StopEndsTheSequenceAndDropsItsOwners) {
    const uint32_t ch = effect_channel_reading({op_volume, 3, op_stop});
    // Plants a stream pointer so that its clearing by the stop can be seen.
    word(ram, ch + 0x38) = sequence_address;
    f.call(func_80007E9C, {ch, 0});
    for (const uint32_t field : {0x04u, 0x08u, 0x34u, 0x38u, 0x44u, 0x74u, 0x78u})
        EXPECT_EQ(word(ram, ch + field), 0u) << "+0x" << std::hex << field;
}

TEST_F(MusicPlayer, LoopsPlayTheirBodyCountTimesAndNestWithTheirOwnLevels) {
    // One call reads up to the next rest or the stop. The stop clears the pointer at +0x04, so
    // that last call is not counted. The limit ends the count for sequences that never stop.
    const auto rests_until_end = [&](const std::vector<uint8_t>& bytes, int limit) {
        const uint32_t ch = effect_channel_reading(bytes);
        int rests = 0;
        while (word(ram, ch + 0x04) != 0 && rests < limit) {
            f.call(func_80007E9C, {ch, 0});
            if (word(ram, ch + 0x04) != 0)
                ++rests;
        }
        return rests;
    };
    EXPECT_EQ(rests_until_end({op_loop_start, 1, rest, 1, op_loop_end, op_stop}, 100), 1);
    EXPECT_EQ(rests_until_end({op_loop_start, 3, rest, 1, op_loop_end, op_stop}, 100), 3);
    // The inner loop gives 3 rests and the outer body adds 1, played twice: 2 × (3 + 1) = 8. An
    // inner loop that overwrote the outer one's count would give another number.
    EXPECT_EQ(
        rests_until_end({op_loop_start, 2, op_loop_start, 3, rest, 1, op_loop_end, rest, 1, op_loop_end, op_stop}, 100),
        8);
    EXPECT_EQ(rests_until_end({op_loop_start, 0, rest, 1, op_loop_end, op_stop}, 300), 300) << "0 loops for ever";
    // The limit of 300 lies above 255, so a player that took 255 as a plain count would stop early
    // and fail here.
    EXPECT_EQ(rests_until_end({op_loop_start, 255, rest, 1, op_loop_end, op_stop}, 300), 300);
    EXPECT_EQ(rests_until_end({op_loop_end, rest, 1, op_stop}, 100), 1) << "a loop end with no loop reads on";

    // The volume stream of each level comes back when that level repeats.
    const uint32_t ch = effect_channel_reading({op_loop_start, 2, op_volume, 9, rest, 1, op_loop_end, op_stop});
    word(ram, ch + 0x38) = 0x80541000;
    byte(ram, ch + 0xBC) = 50;
    f.call(func_80007E9C, {ch, 0});
    // Moves the stream pointer after the first pass, as if the stream had been read. The next call
    // meets the loop end, which must bring back the pointer saved at the loop start.
    word(ram, ch + 0x38) = 0x80542000;
    f.call(func_80007E9C, {ch, 0});
    EXPECT_EQ(word(ram, ch + 0x38), 0x80541000u);
    EXPECT_EQ(byte(ram, ch + 0xBC), 9);
    EXPECT_EQ(byte(ram, ch + 0xDB), 1);
}

TEST_F(MusicPlayer, JumpMovesTheSequenceAndResetsTheStreams) {
    // The operands are three 16-bit offsets: 7 for the sequence, 1 and 2 for the two streams.
    // Counted from the sequence's start, 7 is the index of the rest.
    const uint32_t ch = effect_channel_reading({op_jump, 0, 7, 0, 1, 0, 2, rest, 9});
    word(ram, ch + 0x8C) = 0x80541000;
    word(ram, ch + 0x88) = 0x80542000;
    // Any value other than 1 would do; it shows that the jump resets the stream's remaining
    // duration to 1.
    half(ram, ch + 0xA2) = 5;
    f.call(func_80007E9C, {ch, 0});
    EXPECT_EQ(half(ram, ch + 0x9A), 9);
    EXPECT_EQ(word(ram, ch + 0x38), 0x80541001u);
    EXPECT_EQ(word(ram, ch + 0x34), 0x80542002u);
    EXPECT_EQ(half(ram, ch + 0xA2), 1);
    EXPECT_EQ(half(ram, ch + 0xA4), 1);
}

TEST_F(MusicPlayer, SequencesLeadingOutsideTheBankAreaStopTheirChannel) {
    // A jump past the end of RAM; a loop start whose count would lie there;
    // a command byte past the last command.
    const uint32_t last_byte = 0x807FFFFF;
    for (const auto& [bytes, start] :
         std::vector<std::pair<std::vector<uint8_t>, uint32_t>>{{{op_jump, 0xFF, 0xFF, 0, 0, 0, 0}, sequence_address},
                                                                {{}, last_byte},
                                                                {{0xAD, rest, 1}, sequence_address}}) {
        const uint32_t ch = effect_channel_reading(bytes);
        byte(ram, last_byte) = op_loop_start;
        // Base address for the jump: 0x807FFFF0 + 0xFFFF = 0x8080FFEF, well past the last byte.
        word(ram, ch + 0x80) = 0x807FFFF0;
        // Overrides the start set by effect_channel_reading, which the second case needs in order
        // to begin on the last byte.
        word(ram, ch + 0x04) = start;
        f.call(func_80007E9C, {ch, 0});
        // Bad data ends the channel as a stop command does: sequence pointer and handle are both
        // cleared, so the channel is free again.
        EXPECT_EQ(word(ram, ch + 0x04), 0u);
        EXPECT_EQ(word(ram, ch + 0x44), 0u);
    }
}

TEST_F(MusicPlayer, ASongsChannelsStartTogetherAndReadNotesWhenTheTempoReachesThem) {
    // 96 ticks a note at 120 beats a minute and 60 frames a second: 409
    // clock units a frame, so a note of 96 ticks (24576 units) ends in the
    // 61st frame after its start.
    f.write_song({.tracks = {{0, 100, 96, rest, 100, 96, 2, 100, 96, op_stop}}, .master = {rest, 0, 0xFF, 0xFF}});
    const uint32_t handle = f.call(MusStartSong, {song_address});
    const uint32_t master = f.channel(0);
    const uint32_t track = f.channel(4);
    // Bit 0 of this word means paused and bit 1 master track, hence 3 here and 2 after the first
    // frame. The start leaves both channels paused so that they begin in the same frame.
    EXPECT_EQ(word(ram, master + 0x00), 3u) << "paused master track";
    EXPECT_EQ(word(ram, track + 0x00), 1u) << "paused";
    EXPECT_EQ(word(ram, track + 0x44), handle);
    EXPECT_EQ(f.call(func_80007408, {handle}), 2u);

    f.frame();
    EXPECT_EQ(word(ram, track + 0x00), 0u);
    EXPECT_EQ(word(ram, master + 0x00), 2u);
    EXPECT_EQ(word(ram, track + 0x0C), 409u);
    EXPECT_EQ(byte(ram, track + 0xC9), 1) << "the first note's voice starts in the first frame";
    EXPECT_EQ(word(ram, track + 0x40), 0u);
    // +0x40 holds the time the current note began and +0x3C the time it ends, in units of 1/256
    // tick.
    EXPECT_EQ(word(ram, track + 0x3C), 96u * 256);
    EXPECT_EQ(float_at(ram, track + 0x2C), 0.0f);
    EXPECT_EQ(byte(ram, track + 0xBB), 100);
    EXPECT_NE(half(ram, track + 0xA0), 0) << "a volume was sent";

    // After 60 frames the clock stands at 60 × 409 = 24540, just short of 24576; one more frame
    // takes it to 24949.
    f.frames(59);
    EXPECT_LT(byte(ram, track + 0xC3), 4) << "the rest is not read before frame 61";
    f.frame();
    EXPECT_EQ(byte(ram, track + 0xC3), 4) << "the rest starts the release";
    EXPECT_EQ(word(ram, track + 0x40), 96u * 256);

    f.frames(59);
    EXPECT_EQ(word(ram, track + 0x40), 96u * 256);
    f.frame();
    EXPECT_EQ(word(ram, track + 0x40), 2u * 96 * 256) << "the third note starts in frame 121";
    EXPECT_EQ(float_at(ram, track + 0x2C), 2.0f);

    // The stop is due at 3 × 24576 = 73728 units, which frame 181 reaches with 74029. This run
    // goes on to frame 182.
    f.frames(61);
    EXPECT_EQ(word(ram, track + 0x04), 0u) << "the stop ends the track";
    EXPECT_EQ(byte(ram, track + 0xC9), 0) << "and its voice";
    // The argument is a mask: 1 counts effects, 2 counts songs and 3 counts both.
    EXPECT_EQ(f.call(func_800072D4, {2}), 1u) << "the held master track goes on";
    EXPECT_EQ(f.call(func_80007354, {handle, 0}), 1u);
    // The stop takes effect in the next frame, so the count must wait for it.
    f.frame();
    EXPECT_EQ(f.call(func_800072D4, {3}), 0u);
}

TEST_F(MusicPlayer, TheTempoCommandSetsTheWholeSongsTempo) {
    f.write_song({.tracks = {{op_tempo, 60, rest, 100, 96, op_stop}, {rest, 100, 0xFF, 0xFF}}});
    const uint32_t handle = f.call(MusStartSong, {song_address});
    // The free master channel carries the handle too.
    EXPECT_EQ(f.call(func_800075A0, {handle, 0}), 3u);
    // The tempo scale is limited to 1 to 256: 0 is raised to 1, and 300 is lowered to 256 below.
    EXPECT_EQ(half(ram, f.channel(4) + 0x98), 1);
    EXPECT_EQ(f.call(func_800075A0, {handle, 300}), 3u);
    EXPECT_EQ(half(ram, f.channel(5) + 0x98), 256);
    f.frame();
    const uint32_t tempo = 60 * 0x6000 / 120 / 60;
    for (const uint32_t i : {4u, 5u}) {
        EXPECT_EQ(half(ram, f.channel(i) + 0xA8), tempo);
        // A scale of 128 would leave the tempo alone, so 256 doubles it: 204 × 256 >> 7 = 408.
        // Channel 5 has no tempo command of its own and must still show the new values.
        EXPECT_EQ(half(ram, f.channel(i) + 0x9C), (tempo * 256) >> 7);
    }
}

TEST_F(MusicPlayer, EffectsTakeFreeChannelsThenTheLowestPriorityBelowTheirs) {
    std::vector<uint32_t> handles;
    // Four starts fill channels 4 to 7, so each later start has to take a channel or fail.
    for (const int32_t priority : {1, 2, 3, 3})
        handles.push_back(start_effect(0, priority));
    EXPECT_EQ(handles, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(word(ram, f.channel(4) + 0x44), 1u);
    EXPECT_EQ(word(ram, f.channel(7) + 0x48), 3u);
    EXPECT_EQ(word(ram, f.channel(4) + 0x7C), pointer_bank_address) << "the effect bank's pointer bank";
    EXPECT_EQ(word(ram, boot::music_one_shot_pointer_bank), 0u);

    EXPECT_EQ(start_effect(0, 2), 5u) << "the channel at priority 1 gives way";
    EXPECT_EQ(f.call(func_80007408, {1}), 0u);
    EXPECT_EQ(word(ram, f.channel(4) + 0x44), 5u);
    // The channels now hold priorities 2, 2, 3 and 3. The lowest equals the new one, and only a
    // strictly lower priority is displaced.
    EXPECT_EQ(start_effect(0, 2), 0u) << "equal priorities do not give way";
    EXPECT_EQ(start_effect(1, -1), 0u) << "the bank's default priority 1";

    // Restarting the same effect reuses its channel with a new handle.
    const uint32_t restarted = start_effect(0, -1, true);
    EXPECT_EQ(restarted, 6u);
    EXPECT_EQ(word(ram, f.channel(4) + 0x44), restarted);
    EXPECT_EQ(word(ram, f.channel(4) + 0x48), 5u) << "the effect's default priority";
    EXPECT_EQ(f.call(func_80007408, {5}), 0u);
}

TEST_F(MusicPlayer, StopsFadeOrEndAtTheNextFrameAndPausesFreezeTheChannel) {
    const uint32_t quick = start_effect(0, 1);
    const uint32_t faded = start_effect(0, 1);
    const uint32_t paused = start_effect(0, 1);
    // The effects need one frame to send a volume; without it the fade below would have nothing to
    // scale.
    f.frame();
    const uint16_t volume = half(ram, f.channel(5) + 0xA0);
    ASSERT_NE(volume, 0);

    EXPECT_EQ(f.call(func_80007354, {quick, 0}), 1u);
    EXPECT_EQ(f.call(func_80007354, {quick, 30}), 0u) << "a second stop changes nothing";
    EXPECT_EQ(f.call(func_80007354, {0, 30}), 0u);
    EXPECT_EQ(f.call(func_80007354, {faded, 60}), 1u);
    EXPECT_EQ(f.call(MusHandlePause, {paused}), 1u);
    f.frame();
    EXPECT_EQ(f.call(func_80007408, {quick}), 0u) << "fade 0 ends at the next frame";
    EXPECT_EQ(word(ram, f.channel(6) + 0x00), 1u);
    // Taken after the frame that applied the pause, so the clock should already be standing.
    const uint32_t paused_time = word(ram, f.channel(6) + 0x0C);
    f.frames(29);
    // The fade has now run 1 + 29 = 30 frames. The product comes before the division, as 30 / 60
    // alone would truncate to 0.
    EXPECT_EQ(half(ram, f.channel(5) + 0xA0), volume * 30 / 60) << "halved after 30 of 60 frames";
    EXPECT_EQ(word(ram, f.channel(6) + 0x0C), paused_time) << "a paused channel's clock stands";
    f.frames(31);
    EXPECT_EQ(f.call(func_80007408, {faded}), 0u);

    // Stops all effects with a fade of 40 frames, yet the paused one must be gone after a single
    // frame.
    f.call(func_80007208, {1, 40});
    f.frame();
    EXPECT_EQ(f.call(func_80007408, {paused}), 0u) << "a paused channel stops without a fade";
    EXPECT_EQ(f.call(func_800072D4, {1}), 0u);
}

TEST_F(MusicPlayer, TheQueueHoldsOneMessageFewerThanItsLengthAndHandleSettingsAreLimited) {
    // The length is limited to 64 to 1024, so asking for 10 gives 64 and 5000 gives 1024.
    f.call(func_80007A30, {10});
    EXPECT_EQ(word(ram, boot::music_queue_length), 64u);
    // Handle 99 belongs to no channel, but the message is still queued; the result only tells
    // whether there was room. One slot stays free, so 63 of 64 fit.
    for (int i = 0; i < 63; ++i)
        ASSERT_EQ(f.call(MusHandlePause, {99}), 1u) << i;
    EXPECT_EQ(f.call(MusHandlePause, {99}), 0u);
    // A frame empties the queue, which makes room for the next message.
    f.frame();
    EXPECT_EQ(f.call(MusHandleUnPause, {99}), 1u);
    f.call(func_80007A30, {5000});
    EXPECT_EQ(word(ram, boot::music_queue_length), 1024u);

    const uint32_t handle = start_effect(0, 1);
    // The value is limited to 0 to 127 before it is stored in a byte; -5 cut to a byte would
    // otherwise become 251.
    EXPECT_EQ(f.call(func_8000762C, {handle, static_cast<uint32_t>(-5)}), 1u);
    EXPECT_EQ(byte(ram, f.channel(4) + 0xCB), 0);
    f.call(func_8000762C, {handle, 200});
    EXPECT_EQ(byte(ram, f.channel(4) + 0xCB), 127);
    EXPECT_EQ(byte(ram, f.channel(4) + 0xCC), 255);
    EXPECT_EQ(f.call(func_80007460, {0, 3}), 0u) << "handle 0 names no start";
}

} // namespace
