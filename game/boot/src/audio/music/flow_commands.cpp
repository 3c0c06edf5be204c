// The sequence commands that steer reading and the song around the
// channel: the end, loops and jumps, tempo, drums, effects started from an
// effect, the custom effect, markers, and the commands that only skip
// their operands.
#include "sequence_commands.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

constexpr uint32_t tempo_units = 0x6000;
constexpr uint32_t beats_per_minute_unit = 120;
constexpr uint8_t loop_forever = 255;

// The saved streams and levels of loop level n come back.
void repeat_loop(uint8_t* rdram, uint32_t channel, uint32_t n, SequenceReader& reader) {
    word(rdram, channel + ch::volume_stream) = word(rdram, channel + ch::loop_volume_stream + 4 * n);
    word(rdram, channel + ch::bend_stream) = word(rdram, channel + ch::loop_bend_stream + 4 * n);
    byte(rdram, channel + ch::volume) = byte(rdram, channel + ch::loop_volume + n);
    word(rdram, channel + ch::bend_value) = word(rdram, channel + ch::loop_bend_value + 4 * n);
    half(rdram, channel + ch::volume_ticks) = half(rdram, channel + ch::loop_volume_ticks + 2 * n);
    half(rdram, channel + ch::bend_ticks) = half(rdram, channel + ch::loop_bend_ticks + 2 * n);
    write_float(rdram, channel + ch::bend_offset,
                read_float(rdram, channel + ch::bend_range) * read_float(rdram, channel + ch::bend_value));
    reader.at = word(rdram, channel + ch::loop_return + 4 * n);
}

} // namespace

extern "C" {

void Fstop(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        clear_ownership(rdram, channel);
        reader.at = 0;
    });
}

// The tempo of an effect is its own; a song's tempo is the tempo of all
// its channels, each scaled by this channel's tempo scale.
void func_80009A34(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint32_t beats = reader.next();
        const uint32_t tempo = beats * tempo_units / beats_per_minute_unit / word(rdram, music_frame_rate);
        if (effect_channel(rdram, channel)) {
            half(rdram, channel + ch::tempo) = static_cast<uint16_t>(tempo);
            return;
        }
        const auto scaled_tempo = static_cast<uint16_t>(
            static_cast<int32_t>(tempo * static_cast<uint32_t>(read_s16(rdram, channel + ch::tempo_scale))) >> 7);
        const uint32_t song_address = word(rdram, channel + ch::song);
        for (uint32_t i = 0; i < channel_count(rdram); ++i) {
            const uint32_t other = channel_at(rdram, i);
            if (word(rdram, other + ch::song) != song_address)
                continue;
            half(rdram, other + ch::base_tempo) = static_cast<uint16_t>(tempo);
            half(rdram, other + ch::tempo) = scaled_tempo;
        }
    });
}

// Loop start. Levels past the fourth are ignored: their loop ends then
// close the enclosing levels.
void func_80009D34(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint8_t count = reader.next();
        const uint32_t n = byte(rdram, channel + ch::loop_depth);
        if (reader.bad || n >= ch::loop_levels)
            return;
        byte(rdram, channel + ch::loop_count + n) = count;
        word(rdram, channel + ch::loop_return + 4 * n) = reader.at;
        word(rdram, channel + ch::loop_volume_stream + 4 * n) = word(rdram, channel + ch::volume_stream);
        word(rdram, channel + ch::loop_bend_stream + 4 * n) = word(rdram, channel + ch::bend_stream);
        byte(rdram, channel + ch::loop_volume + n) = byte(rdram, channel + ch::volume);
        word(rdram, channel + ch::loop_bend_value + 4 * n) = word(rdram, channel + ch::bend_value);
        half(rdram, channel + ch::loop_volume_ticks + 2 * n) = half(rdram, channel + ch::volume_ticks);
        half(rdram, channel + ch::loop_bend_ticks + 2 * n) = half(rdram, channel + ch::bend_ticks);
        byte(rdram, channel + ch::loop_depth) = static_cast<uint8_t>(n + 1);
    });
}

// Loop end: a count of c plays the body c times, 0 and 255 for ever. A
// loop end with no open loop does nothing.
void func_80009DA0(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint32_t depth = byte(rdram, channel + ch::loop_depth);
        if (depth == 0)
            return;
        const uint32_t n = depth - 1;
        uint8_t& count = byte(rdram, channel + ch::loop_count + n);
        if (count != loop_forever) {
            --count;
            if (count == 0) {
                byte(rdram, channel + ch::loop_depth) = static_cast<uint8_t>(n);
                return;
            }
        }
        repeat_loop(rdram, channel, n, reader);
    });
}

void Fstereo(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t, SequenceReader& reader) {
        reader.next();
        reader.next();
    });
}

// Drums read the drum table of the channel's song; an effect has none and
// keeps its drums off.
void func_80009EBC(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint32_t entry = reader.packed();
        const uint32_t song_address = word(rdram, channel + ch::song);
        if (song_address != 0)
            word(rdram, channel + ch::drum_map) = word(rdram, song_address + song::drums) + drum::size * entry;
    });
}

void Fdrumsoff(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader&) { word(rdram, channel + ch::drum_map) = 0; });
}

void Fprint(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t, SequenceReader& reader) { reader.next(); });
}

void func_80009F18(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint32_t sequence_offset = reader.pair();
        const uint32_t volume_offset = reader.pair();
        const uint32_t bend_offset = reader.pair();
        if (reader.bad)
            return;
        word(rdram, channel + ch::volume_stream) = word(rdram, channel + ch::volume_stream_start) + volume_offset;
        half(rdram, channel + ch::volume_ticks) = 1;
        word(rdram, channel + ch::bend_stream) = word(rdram, channel + ch::bend_stream_start) + bend_offset;
        half(rdram, channel + ch::bend_ticks) = 1;
        reader.at = word(rdram, channel + ch::sequence_start) + sequence_offset;
    });
}

// An effect of the channel's own bank, one priority above the channel so
// that the start cannot take the channel itself; the pair then carries one
// handle and one pointer bank.
void func_8000A098(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint32_t effect = reader.packed();
        const uint32_t bank = word(rdram, channel + ch::effect_bank);
        if (reader.bad || bank == 0)
            return;
        uint32_t& priority = word(rdram, channel + ch::priority);
        ++priority;
        const uint32_t started = start_effect(
            rdram, bank, effect, static_cast<uint32_t>(read_s16(rdram, channel + ch::volume_scale)),
            static_cast<uint32_t>(read_s16(rdram, channel + ch::pan_scale)), static_cast<int32_t>(priority));
        --priority;
        if (started == 0)
            return;
        for (uint32_t i = 0; i < channel_count(rdram); ++i) {
            const uint32_t other = channel_at(rdram, i);
            if (word(rdram, other + ch::handle) != started)
                continue;
            word(rdram, other + ch::handle) = word(rdram, channel + ch::handle);
            word(rdram, other + ch::pointer_bank) = word(rdram, channel + ch::pointer_bank);
        }
    });
}

void Fchangefx(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t, SequenceReader& reader) {
        const uint8_t preset = reader.next();
        if (!reader.bad && word(rdram, music_effect_change_switch) == 1)
            change_custom_effect(rdram, ctx, preset);
    });
}

// A marker of a playing master track tells the game's marker routine.
void func_8000A1F8(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint8_t marker = reader.next();
        reader.packed();
        const uint32_t callback = word(rdram, music_marker_callback);
        if (reader.bad || (word(rdram, channel + ch::flags) & (flag_paused | flag_master)) != flag_master ||
            callback == 0)
            return;
        set_arguments(ctx, word(rdram, channel + ch::handle), marker);
        call_routine(rdram, ctx, callback);
    });
}
}
