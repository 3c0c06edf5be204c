// Channel records: their reset, the choice of a channel for a song's
// track, flags by handle, and the player's random numbers.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// reset_channel stores its float fields through word(), which holds integers, so the float values
// here are given as bit patterns; a plain 1.0f would be converted to the integer 1.
constexpr uint32_t unsent_pitch = 0x42C7CCCD; // 99.9
constexpr uint32_t unsent_level = 0xFFFF;
constexpr uint8_t unsent_byte = 255;
constexpr uint32_t one = 0x3F800000;                // 1.0
constexpr uint32_t one_in_255 = 0x3B808081;         // 1/255
constexpr uint32_t one_in_15 = 0x3D888889;          // 1/15
constexpr uint32_t default_bend_range = 0x3D000000; // 0.03125
// Scales have seven fraction bits, so 128 leaves a value unchanged: tempo * 128 >> 7 is the tempo
// again.
constexpr uint32_t unity_scale = 128;
// Clock units per second at the default tempo, with 256 units to a tick, which makes 96 ticks a
// second. The tempo command reaches the same figure for 120 beats per minute.
constexpr uint32_t tempo_units = 0x6000;
constexpr uint32_t full_volume = 127;
constexpr uint32_t centre_pan = 64;
// run_stop takes this value as no stop requested. A cleared countdown of 0 would instead end the
// channel on its first frame.
constexpr uint32_t not_stopping = 0xFFFFFFFF;
constexpr uint32_t unit_numerator = 1024;

constexpr uint32_t seed_taps = 0x48000000;
constexpr uint32_t seed_feedback = 0x08000000;
constexpr float two_to_minus_16 = 1.0f / 65536.0f;

constexpr uint32_t no_channel = 0xFFFFFFFF;

} // namespace

// The reset values of a channel whose envelope is left as it is: a level
// of 127 one tick after a note starts, and a fade over 15 ticks after its
// release point.
void music::reset_channel(uint8_t* rdram, uint32_t channel) {
    // The voice may still be sounding from the channel's previous use. Its flag is carried over
    // the clearing, because run_stop silences a voice only if the flag is set.
    const uint8_t sounding = byte(rdram, channel + ch::voice_sounds);
    // The clearing goes word by word, so the record size must stay a multiple of 4. It also wipes
    // sequence, song, handle and flags, which means a caller has to set these after the reset.
    for (uint32_t offset = 0; offset < ch::size; offset += 4)
        word(rdram, channel + offset) = 0;
    // The frame rate must be set before any reset, since it is the divisor. At 60 frames a second
    // the result is 24576 / 60 = 409.
    const uint32_t tempo = tempo_units / word(rdram, music_frame_rate);
    // A nonzero one-shot bank takes precedence over the player's usual one; it is read here and
    // not cleared.
    const uint32_t one_shot = word(rdram, music_one_shot_pointer_bank);
    word(rdram, channel + ch::pointer_bank) = one_shot != 0 ? one_shot : word(rdram, music_pointer_bank);
    word(rdram, channel + ch::stop_countdown) = not_stopping;
    word(rdram, channel + ch::last_pitch) = unsent_pitch;
    word(rdram, channel + ch::attack_increment) = one;
    // With this increment the decay changes nothing: the change stays below 1 for all steps under
    // 255 and is truncated to 0, so the level remains 127 until sustain.
    word(rdram, channel + ch::decay_increment) = one_in_255;
    word(rdram, channel + ch::release_fraction) = one_in_15;
    word(rdram, channel + ch::unit_steps) = unit_numerator;
    word(rdram, channel + ch::bend_range) = default_bend_range;
    half(rdram, channel + ch::tempo_scale) = unity_scale;
    half(rdram, channel + ch::note_length) = 1;
    half(rdram, channel + ch::tempo) = static_cast<uint16_t>(tempo);
    half(rdram, channel + ch::volume_scale) = unity_scale;
    half(rdram, channel + ch::last_volume) = unsent_level;
    half(rdram, channel + ch::volume_ticks) = 1;
    half(rdram, channel + ch::bend_ticks) = 1;
    // base_tempo holds the tempo before scaling. It equals tempo here because the scale starts at
    // 128.
    half(rdram, channel + ch::base_tempo) = static_cast<uint16_t>(tempo);
    half(rdram, channel + ch::pan_scale) = unity_scale;
    byte(rdram, channel + ch::volume) = full_volume;
    byte(rdram, channel + ch::pan) = centre_pan;
    byte(rdram, channel + ch::last_pan) = unsent_byte;
    byte(rdram, channel + ch::time_unit) = 1;
    byte(rdram, channel + ch::peak_level) = full_volume;
    byte(rdram, channel + ch::sustain_level) = full_volume;
    byte(rdram, channel + ch::attack_length) = 1;
    byte(rdram, channel + ch::decay_length) = 255;
    byte(rdram, channel + ch::release_length) = 15;
    byte(rdram, channel + ch::last_effect_mix) = unsent_byte;
    byte(rdram, channel + ch::default_velocity) = full_volume;
    byte(rdram, channel + ch::voice_sounds) = sounding;
}

// A linear-feedback step of the seed, eight times, scaled to n.
int32_t music::random_value(uint8_t* rdram, int32_t n) {
    // One seed serves the random commands and func_80008FA4, so each draw changes what the next
    // caller gets. A seed of 0 stays 0 and gives 0 each time.
    uint32_t seed = word(rdram, music_random_seed);
    for (int i = 0; i < 8; ++i) {
        const uint32_t taps = seed & seed_taps;
        const uint32_t feedback = taps == seed_feedback || taps == seed_taps ? 1 : 0;
        seed = (seed << 1) | feedback;
    }
    word(rdram, music_random_seed) = seed;
    // The seed is read as signed and divided by 2^32 in two steps, which gives -0.5 to 0.5. The
    // result thus spans half of n either way: n = 10 gives -5 to 5.
    const float scaled = static_cast<float>(static_cast<int32_t>(seed)) * two_to_minus_16 * two_to_minus_16;
    return truncate_to_word(scaled * static_cast<float>(n));
}

// The channel for track `track` of `song` (-1: its master track), free or
// taken from another start.
uint32_t music::choose_song_channel(uint8_t* rdram, uint32_t song, int32_t track) {
    const uint32_t count = channel_count(rdram);
    // Channels below first_voice_channel have no voice, so they are offered to a master track
    // alone. If none is free, the master track competes for a voice channel like the others.
    if (track < 0) {
        for (uint32_t i = 0; i < first_voice_channel && i < count; ++i) {
            if (channel_free(rdram, channel_at(rdram, i)))
                return i;
        }
    }
    for (uint32_t i = first_voice_channel; i < count; ++i) {
        if (channel_free(rdram, channel_at(rdram, i)))
            return i;
    }
    // Effects give way first, the least important and latest of them.
    uint32_t lowest = no_channel;
    for (uint32_t i = first_voice_channel; i < count; ++i) {
        const uint32_t channel = channel_at(rdram, i);
        if (!effect_channel(rdram, channel))
            continue;
        const auto priority = static_cast<int32_t>(word(rdram, channel + ch::priority));
        // An equal priority replaces the earlier choice: with priorities 5, 3, 3 the third channel
        // is taken. The first test must come first, because no_channel is not an index that
        // channel_at can be given.
        if (lowest == no_channel ||
            priority <= static_cast<int32_t>(word(rdram, channel_at(rdram, lowest) + ch::priority)))
            lowest = i;
    }
    if (lowest != no_channel)
        return lowest;
    // No effect is left among the voice channels at this point, so this finds the first channel
    // that belongs to another song.
    for (uint32_t i = first_voice_channel; i < count; ++i) {
        const uint32_t channel = channel_at(rdram, i);
        if (!effect_channel(rdram, channel) && word(rdram, channel + ch::song) != song)
            return i;
    }
    // The track starts again on the channel that plays it; the master track
    // is matched by its own sequence.
    const uint32_t sequence =
        track < 0 ? word(rdram, song + song::master_track)
                  : word(rdram, word(rdram, song + song::track_table) + 4 * static_cast<uint32_t>(track));
    // The comparison uses sequence_start, which marks where the track begins, not the position it
    // has reached.
    for (uint32_t i = first_voice_channel; i < count; ++i) {
        const uint32_t channel = channel_at(rdram, i);
        if (word(rdram, channel + ch::song) == song && word(rdram, channel + ch::sequence_start) == sequence)
            return i;
    }
    // A count below first_voice_channel wraps in the unsigned subtraction and turns negative here,
    // so one test covers both that case and the zero that would break the remainder below.
    const auto voices = static_cast<int32_t>(count - first_voice_channel);
    if (voices <= 0)
        return no_channel;
    // Track numbers beyond the voices wrap round: with 16 voices, track 18 takes the third voice
    // channel.
    return first_voice_channel + static_cast<uint32_t>(track % voices);
}

void music::set_handle_flags(uint8_t* rdram, uint32_t handle, uint32_t and_mask, uint32_t or_mask) {
    // A song's channels can share a handle, so the search does not stop at the first match. Bits
    // are cleared by and_mask before or_mask sets any, so a bit in both ends up set; an unmatched
    // handle changes nothing.
    for (uint32_t i = 0; i < channel_count(rdram); ++i) {
        const uint32_t channel = channel_at(rdram, i);
        if (word(rdram, channel + ch::handle) == handle)
            word(rdram, channel + ch::flags) = (word(rdram, channel + ch::flags) & and_mask) | or_mask;
    }
}

extern "C" void func_80008FA4(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(random_value(rdram, static_cast<int32_t>(low(ctx->r4)))));
}

extern "C" void func_80009178(uint8_t* rdram, dideve_context* ctx) {
    // The track is made signed so that 0xFFFFFFFF arrives as -1, the master track.
    set_result(ctx, choose_song_channel(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5))));
}

extern "C" void func_8000983C(uint8_t* rdram, dideve_context* ctx) {
    set_handle_flags(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
}
