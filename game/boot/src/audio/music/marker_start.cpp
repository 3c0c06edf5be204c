// A song started at a marker: each channel reads its sequence without
// sounding up to the marker, then waits the marker's delay, so that all
// channels take up the song together from that point.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// A sequence that loops for ever without the marker would never end the
// reading; past this many events the channel gives up and ends.
constexpr uint32_t most_events = 1u << 20;

struct MarkerSearch {
    bool found;
    uint32_t at; // the marker command, when found
};

// Reads the channel up to marker `marker`; a channel that ends first is
// freed.
MarkerSearch read_to_marker(uint8_t* rdram, dideve_context* ctx, uint32_t channel, uint32_t marker) {
    for (uint32_t events = 0; events < most_events; ++events) {
        const uint32_t at = word(rdram, channel + ch::sequence);
        if (at == 0 || !in_bank_area(at, 1))
            break;
        const uint8_t event = byte(rdram, at);
        if (event >= first_command) {
            if (event == marker_command && in_bank_area(at + 1, 1) && byte(rdram, at + 1) == marker)
                return {true, at};
            word(rdram, channel + ch::sequence) = run_command(rdram, ctx, channel, at);
            continue;
        }
        SequenceReader reader{rdram, at + 1};
        const uint32_t length = read_velocity_and_length(rdram, channel, reader, event, true);
        if (reader.bad)
            break;
        word(rdram, channel + ch::sequence) = reader.at;
        half(rdram, channel + ch::note_length) = static_cast<uint16_t>(length);
        word(rdram, channel + ch::time) += length << 8;
    }
    stop_bad_channel(rdram, ctx, channel);
    return {false, 0};
}

void move_to_marker(uint8_t* rdram, dideve_context* ctx, uint32_t channel, uint32_t marker) {
    const MarkerSearch search = read_to_marker(rdram, ctx, channel, marker);
    if (!search.found)
        return;
    uint32_t& time = word(rdram, channel + ch::time);
    word(rdram, channel + ch::next_event) = time;
    SequenceReader reader{rdram, search.at + 2};
    const uint32_t delay = reader.packed();
    if (reader.bad) {
        stop_bad_channel(rdram, ctx, channel);
        return;
    }
    word(rdram, channel + ch::sequence) = reader.at;
    half(rdram, channel + ch::note_ticks) = 0;
    half(rdram, channel + ch::note_length) = static_cast<uint16_t>(delay);
    time -= delay << 8;
    word(rdram, channel + ch::note_start) = time;
    if (word(rdram, channel + ch::volume_stream) != 0)
        run_volume_stream(rdram, ctx, channel);
    if (word(rdram, channel + ch::bend_stream) != 0)
        run_bend_stream(rdram, ctx, channel);
}

} // namespace

// a0 song, a1 marker number; v0 = the handle, 0 for a song refused.
extern "C" void func_80006E20(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t marker = low(ctx->r5);
    const uint32_t handle = start_song_paused(rdram, low(ctx->r4));
    if (handle != 0) {
        for (uint32_t i = 0; i < channel_count(rdram); ++i) {
            const uint32_t channel = channel_at(rdram, i);
            if (word(rdram, channel + ch::handle) == handle && !channel_free(rdram, channel))
                move_to_marker(rdram, ctx, channel, marker);
        }
        post_message(rdram, message::unpause, handle);
    }
    set_result(ctx, handle);
}
