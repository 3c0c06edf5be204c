// The player's frame on the audio thread: the posted messages first, then
// every channel that plays advances its clock by its tempo, reads its
// sequence when its next note is due, runs its streams and its stop fade,
// and shapes its voice.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

constexpr uint32_t not_stopping = 0xFFFFFFFF;

void run_messages(uint8_t* rdram, dideve_context* ctx) {
    // A length of 0 means there is no queue to read, and equal read and write positions mean it is
    // empty.
    const uint32_t length = word(rdram, music_queue_length);
    while (length != 0 && word(rdram, music_queue_read) != word(rdram, music_queue_write)) {
        const uint32_t read = word(rdram, music_queue_read);
        carry_out_message(rdram, ctx, word(rdram, music_queue_buffer) + message::size * read);
        // The position moves after the message is carried out, so the slot is not given back while
        // still in use. With a length of 8, slot 7 is followed by 0.
        word(rdram, music_queue_read) = read + 1 >= length ? 0 : read + 1;
    }
}

// The fade of a stop request; true when it has just ended the channel.
bool run_stop(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    uint32_t& countdown = word(rdram, channel + ch::stop_countdown);
    if (countdown == not_stopping)
        return false;
    // The end comes when the countdown wraps below 0, so a countdown of 2 ends the channel on the
    // third frame. The wrapped value is not_stopping, which leaves the request cleared as well.
    --countdown;
    if (countdown != not_stopping)
        return false;
    clear_ownership(rdram, channel);
    // With no sequence, run_channel passes over the channel from the next frame on.
    word(rdram, channel + ch::sequence) = 0;
    if (byte(rdram, channel + ch::voice_sounds) != 0 && voice_index >= 0) {
        byte(rdram, channel + ch::voice_sounds) = 0;
        silence_voice(rdram, ctx, voice_index);
    }
    return true;
}

void shape_voice(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    if (byte(rdram, channel + ch::voice_sounds) == 0 || voice_index < 0)
        return;
    if (byte(rdram, channel + ch::envelope_phase) != 0)
        step_envelope(rdram, channel);
    if (byte(rdram, channel + ch::sweep_speed) != 0 &&
        clock_difference(word(rdram, channel + ch::sweep_time), word(rdram, channel + ch::time)) < 0)
        step_sweep(rdram, channel);
    // The sum is built in a local copy; adding vibrato and wobble to the field itself would make
    // them pile up from frame to frame.
    float offset = read_float(rdram, channel + ch::pitch_offset);
    if (byte(rdram, channel + ch::vibrato_rate) != 0)
        offset += vibrato_offset(rdram, channel);
    if (byte(rdram, channel + ch::wobble_on) != 0)
        offset += wobble_offset(rdram, channel);
    // A wave still waits to be started on this voice, so pitch and volume are held back. Envelope
    // and sweep have already moved on above and keep time.
    if (word(rdram, channel + ch::pending_wave) != 0)
        return;
    send_pitch(rdram, ctx, channel, voice_index, offset);
    send_volume_and_pan(rdram, ctx, channel, voice_index);
}

void run_channel(uint8_t* rdram, dideve_context* ctx, uint32_t channel, int32_t voice_index) {
    // A paused channel returns before its clock moves, so it resumes where it stood; its stop
    // countdown waits too.
    if (word(rdram, channel + ch::sequence) == 0 || (word(rdram, channel + ch::flags) & flag_paused) != 0)
        return;
    // This runs ahead of the sequence, so a wave left pending by one frame's notes is started in
    // the next.
    if (word(rdram, channel + ch::pending_wave) != 0 && voice_index >= 0)
        start_pending_wave(rdram, ctx, channel, voice_index);
    uint32_t& time = word(rdram, channel + ch::time);
    time += half(rdram, channel + ch::tempo);
    if (half(rdram, channel + ch::note_length) != held_length) {
        // Several events can fall within one frame, so reading goes on until the next event is no
        // longer behind the clock; one due exactly now waits a frame. The second test ends the
        // loop when a step ends the sequence, as Fstop does.
        while (clock_difference(word(rdram, channel + ch::next_event), time) < 0 &&
               word(rdram, channel + ch::sequence) != 0)
            sequence_step(rdram, ctx, channel, voice_index);
    }
    if (word(rdram, channel + ch::sequence) == 0)
        return;
    if (word(rdram, channel + ch::volume_stream) != 0 &&
        clock_difference(word(rdram, channel + ch::volume_stream_time), time) < 0)
        run_volume_stream(rdram, ctx, channel);
    if (word(rdram, channel + ch::bend_stream) != 0 &&
        clock_difference(word(rdram, channel + ch::bend_stream_time), time) < 0)
        run_bend_stream(rdram, ctx, channel);
    // The stop comes after the streams and before the voice is shaped, so a channel that ends in
    // this frame sends nothing more to its silenced voice.
    if (!run_stop(rdram, ctx, channel, voice_index))
        shape_voice(rdram, ctx, channel, voice_index);
    half(rdram, channel + ch::note_ticks) = static_cast<uint16_t>((time - word(rdram, channel + ch::note_start)) >> 8);
}

} // namespace

void music::carry_out_message(uint8_t* rdram, dideve_context* ctx, uint32_t message_record) {
    const uint32_t value = word(rdram, message_record + message::value);
    switch (byte(rdram, message_record + message::type)) {
    case message::pause:
        // The mask clears the pause bit and the last argument sets it again; unpausing passes 0
        // there. Other flags are kept.
        set_handle_flags(rdram, value, ~flag_paused, flag_paused);
        break;
    case message::unpause:
        set_handle_flags(rdram, value, ~flag_paused, 0);
        break;
    case message::change_effect:
        change_custom_effect(rdram, ctx, value);
        break;
    default:
        break;
    }
}

extern "C" void func_80007A94(uint8_t* rdram, dideve_context* ctx) { carry_out_message(rdram, ctx, low(ctx->r4)); }

uint32_t music::run_frame(uint8_t* rdram, dideve_context* ctx) {
    // Messages go first, so a pause or unpause already posted counts in this same frame.
    run_messages(rdram, ctx);
    const uint32_t count = channel_count(rdram);
    // Channels below first_voice_channel get a negative voice index, which the functions above
    // take as having no voice.
    for (uint32_t i = 0; i < count; ++i)
        run_channel(rdram, ctx, channel_at(rdram, i),
                    static_cast<int32_t>(i) - static_cast<int32_t>(first_voice_channel));
    return word(rdram, music_frame_interval);
}
