// The player's interface on the game's threads: songs and effects started,
// stopped and counted, settings of a handle's channels, and what a handle
// plays.
#include "music.hpp"

#include <algorithm>
#include <bit>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// Countdown value of a channel that nobody has asked to stop. Zero can't serve, because a stop
// with no fade stores a countdown of 0.
constexpr uint32_t not_stopping = 0xFFFFFFFF;
constexpr uint32_t default_scale = 128;

// A stop fades the channel over `fade` frames; a paused one ends at its
// next frame. A channel already stopping keeps its fade.
bool stop_channel(uint8_t* rdram, uint32_t channel, uint32_t fade) {
    // This check lets only the first stop take effect and makes the return value mean "newly
    // stopping". A second stop_handle on the same handle therefore counts none of these channels.
    if (word(rdram, channel + ch::stop_countdown) != not_stopping)
        return false;
    uint32_t& flags = word(rdram, channel + ch::flags);
    if ((flags & flag_paused) != 0) {
        // The countdown goes straight to 0 whatever the fade, and the paused flag is cleared with
        // it, so the channel no longer counts as paused while it ends.
        word(rdram, channel + ch::stop_length) = 1;
        word(rdram, channel + ch::stop_countdown) = 0;
        flags &= ~flag_paused;
    } else {
        // The length is kept at 1 or more even for a fade of 0, while the countdown takes the fade
        // as given: a fade of 0 stores 1 and 0, a fade of 30 stores 30 and 30.
        word(rdram, channel + ch::stop_length) = fade == 0 ? 1 : fade;
        word(rdram, channel + ch::stop_countdown) = fade;
    }
    return true;
}

// Runs `change` on every channel that carries the handle; how many.
template <typename Change>
uint32_t for_handle(uint8_t* rdram, uint32_t handle, Change change) {
    // Handle 0 means "nothing started", so it must not be matched against channels whose handle
    // field is 0.
    if (handle == 0)
        return 0;
    uint32_t changed = 0;
    for (uint32_t i = 0; i < channel_count(rdram); ++i) {
        const uint32_t channel = channel_at(rdram, i);
        // `change` runs only on a match, and a channel is counted only when it returns true. A
        // callback that edits every match must return true for the count to be right.
        if (word(rdram, channel + ch::handle) == handle && change(channel))
            ++changed;
    }
    return changed;
}

// The first channel that carries the handle, 0 when none.
uint32_t first_of_handle(uint8_t* rdram, uint32_t handle) {
    if (handle == 0)
        return 0;
    for (uint32_t i = 0; i < channel_count(rdram); ++i) {
        if (word(rdram, channel_at(rdram, i) + ch::handle) == handle)
            return channel_at(rdram, i);
    }
    return 0;
}

// A field of the handle's song, or else of its effect bank.
uint32_t handle_source_word(uint8_t* rdram, uint32_t handle, uint32_t song_field, uint32_t bank_field) {
    const uint32_t channel = first_of_handle(rdram, handle);
    if (channel == 0)
        return 0;
    // The song is looked at first, so the effect bank's field is read only for a channel without a
    // song. The two offsets differ because the same item lies at different places in the two
    // records.
    const uint32_t song_address = word(rdram, channel + ch::song);
    if (song_address != 0)
        return word(rdram, song_address + song_field);
    const uint32_t bank = word(rdram, channel + ch::effect_bank);
    return bank != 0 ? word(rdram, bank + bank_field) : 0;
}

} // namespace

void music::set_master_volume(uint8_t* rdram, uint32_t kinds, uint32_t volume) {
    if ((kinds & kind_effects) != 0)
        half(rdram, music_effects_volume) = static_cast<uint16_t>(volume);
    if ((kinds & kind_songs) != 0)
        half(rdram, music_songs_volume) = static_cast<uint16_t>(volume);
}

// The song's channels wait for their un-pause message; when the queue is
// full the song stays paused and its handle still answers.
uint32_t music::start_song(uint8_t* rdram, uint32_t song_address) {
    const uint32_t handle = start_song_paused(rdram, song_address);
    if (handle != 0)
        post_message(rdram, message::unpause, handle);
    return handle;
}

uint32_t music::request_effect(uint8_t* rdram, uint32_t effect, uint32_t volume, uint32_t pan, bool restart,
                               int32_t priority) {
    // A one-shot bank replaces the default bank for a single request: it is cleared as soon as it
    // is taken, so the next request falls back to the default.
    uint32_t bank = word(rdram, music_one_shot_effect_bank);
    if (bank != 0)
        word(rdram, music_one_shot_effect_bank) = 0;
    else
        bank = word(rdram, music_default_effect_bank);
    if (bank == 0)
        return 0;
    // A pointer bank already set for this request wins over the effect bank's own. It must be in
    // place before the effect is started or restarted, and it is cleared below so that it does not
    // carry over to the next request.
    if (word(rdram, music_one_shot_pointer_bank) == 0)
        word(rdram, music_one_shot_pointer_bank) = word(rdram, bank + fx_bank::pointer_bank);
    uint32_t handle = 0;
    bool restarted = false;
    if (restart) {
        // The search begins at the first channel that has a voice and ends at the first match, so
        // one request restarts at most one channel.
        for (uint32_t i = first_voice_channel; i < channel_count(rdram) && !restarted; ++i) {
            const uint32_t channel = channel_at(rdram, i);
            // The same effect number in another bank is a different effect, so both must match.
            if (static_cast<uint32_t>(read_s16(rdram, channel + ch::effect_number)) != effect ||
                word(rdram, channel + ch::effect_bank) != bank)
                continue;
            const uint32_t entry = effect_entry(rdram, bank, effect);
            // A priority of -1 asks for the one stored in the effect's entry; without an entry the
            // -1 is passed on. The start path below hands its priority over unchanged.
            const int32_t used = priority == -1 && entry != 0
                                     ? static_cast<int32_t>(word(rdram, entry + fx_bank::entry_priority))
                                     : priority;
            handle = restart_effect(rdram, channel, bank, effect, volume, pan, used);
            restarted = true;
        }
    }
    // This tests the flag and not the handle, so a restart that gives handle 0 is not followed by
    // a fresh start.
    if (!restarted)
        handle = start_effect(rdram, bank, effect, volume, pan, priority);
    word(rdram, music_one_shot_pointer_bank) = 0;
    return handle;
}

void music::stop_kinds(uint8_t* rdram, uint32_t kinds, uint32_t fade) {
    for (uint32_t i = 0; i < channel_count(rdram); ++i) {
        const uint32_t channel = channel_at(rdram, i);
        // Free channels must be ruled out first: of_kinds takes any channel without an effect bank
        // for a song channel, so a free one would pass as a song.
        if (!channel_free(rdram, channel) && of_kinds(rdram, channel, kinds))
            stop_channel(rdram, channel, fade);
    }
}

uint32_t music::count_kinds(uint8_t* rdram, uint32_t kinds) {
    uint32_t count = 0;
    for (uint32_t i = 0; i < channel_count(rdram); ++i) {
        const uint32_t channel = channel_at(rdram, i);
        // A channel that is fading out still has a sequence and is still counted. With both kind
        // bits set this counts every channel in use.
        if (!channel_free(rdram, channel) && of_kinds(rdram, channel, kinds))
            ++count;
    }
    return count;
}

uint32_t music::stop_handle(uint8_t* rdram, uint32_t handle, uint32_t fade) {
    return for_handle(rdram, handle, [&](uint32_t channel) { return stop_channel(rdram, channel, fade); });
}

uint32_t music::count_handle(uint8_t* rdram, uint32_t handle) {
    // The callback accepts each match, so this is the number of channels carrying the handle,
    // including those already stopping.
    return for_handle(rdram, handle, [](uint32_t) { return true; });
}

extern "C" {

void func_80007070(uint8_t* rdram, dideve_context* ctx) {
    // Volume and pan are both 128, a playing copy is not restarted, and -1 leaves the priority
    // open.
    set_result(ctx, request_effect(rdram, low(ctx->r4), default_scale, default_scale, false, -1));
}

void func_80007460(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, for_handle(rdram, low(ctx->r4), [&](uint32_t channel) {
                   half(rdram, channel + ch::volume_scale) = static_cast<uint16_t>(low(ctx->r5));
                   return true;
               }));
}

void func_800074C0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, for_handle(rdram, low(ctx->r4), [&](uint32_t channel) {
                   half(rdram, channel + ch::pan_scale) = static_cast<uint16_t>(low(ctx->r5));
                   // 255 lies outside the 0 to 127 range the pan sweep keeps, so the remembered
                   // pan can't equal a pan from the sweep.
                   byte(rdram, channel + ch::last_pan) = 255;
                   return true;
               }));
}

void func_80007530(uint8_t* rdram, dideve_context* ctx) {
    // The second argument arrives as the raw bits of a float in an integer register, so it is
    // reinterpreted and not converted.
    const float offset = std::bit_cast<float>(low(ctx->r5));
    set_result(ctx, for_handle(rdram, low(ctx->r4), [&](uint32_t channel) {
                   // Each channel's own detune is added to the new offset, not to the old sum, so
                   // repeated calls do not pile up. An offset of 1.0 on a channel detuned by 0.25
                   // stores 1.25.
                   write_float(rdram, channel + ch::pitch_offset, offset + read_float(rdram, channel + ch::detune));
                   return true;
               }));
}

void func_800075A0(uint8_t* rdram, dideve_context* ctx) {
    // The clamp works on the signed value, so a negative request becomes 1 and not 256.
    const auto scale = std::clamp(static_cast<int32_t>(low(ctx->r5)), 1, 256);
    set_result(ctx, for_handle(rdram, low(ctx->r4), [&](uint32_t channel) {
                   half(rdram, channel + ch::tempo_scale) = static_cast<uint16_t>(scale);
                   // The tempo is worked out from the base tempo, never from the current one, so
                   // scales replace each other. 128 leaves it unchanged: a base of 120 with scale
                   // 192 gives 23040 >> 7 = 180, and scale 256 doubles it.
                   half(rdram, channel + ch::tempo) =
                       static_cast<uint16_t>((half(rdram, channel + ch::base_tempo) * scale) >> 7);
                   return true;
               }));
}

void func_8000762C(uint8_t* rdram, dideve_context* ctx) {
    const auto amount = std::clamp(static_cast<int32_t>(low(ctx->r5)), 0, 127);
    set_result(ctx, for_handle(rdram, low(ctx->r4), [&](uint32_t channel) {
                   byte(rdram, channel + ch::effect_mix_override) = static_cast<uint8_t>(amount);
                   // The override is at most 127, so a remembered mix of 255 can't equal it.
                   byte(rdram, channel + ch::last_effect_mix) = 255;
                   return true;
               }));
}

void func_80007748(uint8_t* rdram, dideve_context* ctx) {
    // Only the first matching channel is asked; the result is 0 when no channel carries the
    // handle.
    const uint32_t channel = first_of_handle(rdram, low(ctx->r4));
    set_result(ctx, channel != 0 ? word(rdram, channel + ch::pointer_bank) : 0);
}

void func_80007948(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, handle_source_word(rdram, low(ctx->r4), song::waves, fx_bank::waves));
}

void func_800079AC(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, handle_source_word(rdram, low(ctx->r4), song::wave_map, fx_bank::wave_map));
}
}
