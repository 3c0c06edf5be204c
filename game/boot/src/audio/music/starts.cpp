// Starting songs and effects on channels: a song relocated on first use
// with its master track and tracks on chosen channels, all paused until
// they are let go together; an effect on a free channel or on the effect
// channel of lowest priority.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// Puts songs and effects on channels, tagging each start with a handle from one shared counter. A
// song is relocated first, then its master track and its non-empty tracks each take a channel
// under the same handle, all of them paused. An effect goes through start_effect, which picks the
// channel, and restart_effect, which resets and fills it. In both cases reset_channel comes before
// the new fields are written. The constant here means "none" both for a channel index and, in
// start_effect, for a channel address.
constexpr uint32_t no_channel = 0xFFFFFFFF;

// Answers the counter's value and then moves it on. As the start-up sets it to 1, the first two
// starts get 1 and 2.
uint32_t take_handle(uint8_t* rdram) {
    const uint32_t handle = word(rdram, music_next_handle);
    word(rdram, music_next_handle) = handle + 1;
    return handle;
}

// A song's track on its channel, reset and paused.
void set_up_track(uint8_t* rdram, uint32_t channel, uint32_t song_address, uint32_t handle, uint32_t sequence,
                  uint32_t flags) {
    reset_channel(rdram, channel);
    // The track's notes carry a velocity byte each until one with its high bit set turns that off.
    byte(rdram, channel + ch::note_velocity) = 1;
    word(rdram, channel + ch::song) = song_address;
    // Added to the flags rather than stored over them, so what reset_channel leaves there is kept.
    word(rdram, channel + ch::flags) |= flags;
    word(rdram, channel + ch::handle) = handle;
    // The start is kept apart from the position, which moves on as notes are read.
    word(rdram, channel + ch::sequence_start) = sequence;
    word(rdram, channel + ch::sequence) = sequence;
}

} // namespace

// The handle, or 0 for a song that leads outside the bank area; nothing of
// it plays until its un-pause message.
uint32_t music::start_song_paused(uint8_t* rdram, uint32_t song_address) {
    // Comes before any other use of the song's words, and before a handle is taken, so a refused
    // song uses up none.
    if (!relocate_song(rdram, song_address))
        return 0;
    const uint32_t handle = take_handle(rdram);
    // Here -1 stands for the master track; the numbered tracks pass their index. If no channel is
    // found for the master, the tracks are still set up.
    const uint32_t master = choose_song_channel(rdram, song_address, -1);
    if (master != no_channel) {
        const uint32_t channel = channel_at(rdram, master);
        set_up_track(rdram, channel, song_address, handle, word(rdram, song_address + song::master_track),
                     flag_paused | flag_master);
    }
    const uint32_t tracks = word(rdram, song_address + song::tracks);
    for (uint32_t i = 0; i < tracks; ++i) {
        const uint32_t sequence = word(rdram, word(rdram, song_address + song::track_table) + 4 * i);
        // An empty track takes no channel.
        if (sequence == 0)
            continue;
        const uint32_t index = choose_song_channel(rdram, song_address, static_cast<int32_t>(i));
        // When channels run out, the remaining tracks are dropped, and the song still answers its
        // handle with those it has.
        if (index == no_channel)
            break;
        const uint32_t channel = channel_at(rdram, index);
        set_up_track(rdram, channel, song_address, handle, sequence, flag_paused);
        // The streams are looked up by the track's number, which skipped tracks also count in, and
        // not by the channel's.
        const uint32_t volume = word(rdram, word(rdram, song_address + song::volume_streams) + 4 * i);
        const uint32_t bend = word(rdram, word(rdram, song_address + song::bend_streams) + 4 * i);
        word(rdram, channel + ch::volume_stream_start) = volume;
        word(rdram, channel + ch::volume_stream) = volume;
        word(rdram, channel + ch::bend_stream_start) = bend;
        word(rdram, channel + ch::bend_stream) = bend;
    }
    // The one-shot bank holds for this start only; the next song does not inherit it.
    word(rdram, music_one_shot_pointer_bank) = 0;
    return handle;
}

uint32_t music::restart_effect(uint8_t* rdram, uint32_t channel, uint32_t bank, uint32_t effect, uint32_t volume,
                               uint32_t pan, int32_t priority) {
    // Looked up before the reset, so an effect the bank does not have leaves the channel as it
    // was.
    const uint32_t entry = effect_entry(rdram, bank, effect);
    if (entry == 0)
        return 0;
    reset_channel(rdram, channel);
    half(rdram, channel + ch::effect_number) = static_cast<uint16_t>(effect);
    word(rdram, channel + ch::effect_bank) = bank;
    half(rdram, channel + ch::volume_scale) = static_cast<uint16_t>(volume);
    half(rdram, channel + ch::pan_scale) = static_cast<uint16_t>(pan);
    // start_effect compares this value when a later effect looks for a channel to take.
    word(rdram, channel + ch::priority) = static_cast<uint32_t>(priority);
    // Each restart takes a new handle, so the one given out earlier no longer names this channel.
    const uint32_t handle = take_handle(rdram);
    word(rdram, channel + ch::handle) = handle;
    // An effect bank without its own pointer bank leaves the one that reset_channel set.
    if (word(rdram, bank + fx_bank::pointer_bank) != 0)
        word(rdram, channel + ch::pointer_bank) = word(rdram, bank + fx_bank::pointer_bank);
    const uint32_t sequence = word(rdram, entry + fx_bank::entry_sequence);
    word(rdram, channel + ch::sequence_start) = sequence;
    word(rdram, channel + ch::sequence) = sequence;
    return handle;
}

// A free channel, else the effect channel of lowest priority when that is
// strictly below the new effect's; 0 when neither, or when the bank has no
// such effect.
uint32_t music::start_effect(uint8_t* rdram, uint32_t bank, uint32_t effect, uint32_t volume, uint32_t pan,
                             int32_t priority) {
    const uint32_t entry = effect_entry(rdram, bank, effect);
    if (entry == 0)
        return 0;
    // A priority of -1 asks for the effect's own, from its entry. It is settled here, before the
    // comparisons and before restart_effect stores it.
    if (priority == -1)
        priority = static_cast<int32_t>(word(rdram, entry + fx_bank::entry_priority));
    uint32_t lowest = no_channel;
    int32_t lowest_priority = 0;
    // The search passes over the first channels, which have no voice to sound an effect.
    for (uint32_t i = first_voice_channel; i < channel_count(rdram); ++i) {
        const uint32_t channel = channel_at(rdram, i);
        // The first free channel ends the search, whatever priorities were seen before it.
        if (channel_free(rdram, channel))
            return restart_effect(rdram, channel, bank, effect, volume, pan, priority);
        const auto held = static_cast<int32_t>(word(rdram, channel + ch::priority));
        // Only effects are candidates, so a song's channel is not taken. The strict comparison
        // with the lowest so far keeps the earlier channel on a tie.
        if (effect_channel(rdram, channel) && held < wrapping_add(priority, 1) &&
            (lowest == no_channel || held < lowest_priority)) {
            lowest = channel;
            lowest_priority = held;
        }
    }
    // An equal priority passes the loop but is turned away here. With effects held at 5, 3 and 3,
    // a new one of 4 takes the first 3, while a new one of 3 gets no channel.
    if (lowest == no_channel || lowest_priority >= priority)
        return 0;
    return restart_effect(rdram, lowest, bank, effect, volume, pan, priority);
}

extern "C" void func_800095D0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, start_song_paused(rdram, low(ctx->r4)));
}

extern "C" void func_80009428(uint8_t* rdram, dideve_context* ctx) {
    // The fifth argument is the priority, read as signed so that -1 arrives as the request for the
    // effect's own.
    set_result(ctx, start_effect(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7),
                                 static_cast<int32_t>(incoming_argument(rdram, ctx, fifth_argument))));
}

extern "C" void func_80009378(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, restart_effect(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7),
                                   incoming_argument(rdram, ctx, fifth_argument),
                                   static_cast<int32_t>(incoming_argument(rdram, ctx, sixth_argument))));
}
