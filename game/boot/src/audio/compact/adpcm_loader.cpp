// The voice's ADPCM loader: fetches the frames a pull needs through the
// voice's DMA routine and decodes them, replays the loop as often as the
// pull asks, and fills with silence past the end of a sample.
#include "compact.hpp"

#include <algorithm>

using namespace boot;
using namespace boot::audio;

namespace {

// Joined to decoder_first in the flags word. It makes the decoder start from the loop state
// instead of the state the last decode left.
constexpr uint32_t flag_loop = 2;

// Rounds up to whole frames, as a frame can only be decoded in full: 0 samples need 0 frames, 16
// need 1 and 17 need 2.
int32_t frames_for(int32_t samples) { return (samples + adpcm_frame_samples - 1) / adpcm_frame_samples; }

// Where the first new sample lies behind a decode's output: after the part
// of the previous frame already used, or after the sixteen history samples.
int32_t first_sample_offset(int32_t used) { return used != 0 ? 2 * used : 32; }

} // namespace

// Writes the commands for one decode and returns the new end of the list. The frames are fetched
// from next_frame, which is only read here; advancing it is left to the callers, and the looped
// pull relies on that to fetch the same frames again.
uint32_t boot::audio::decode_chunk(uint8_t* rdram, dideve_context* ctx, uint32_t cmd, uint32_t voice, int32_t samples,
                                   int32_t bytes, uint32_t output, uint32_t input, uint32_t flags) {
    Commands commands{rdram, cmd};
    uint32_t align = 0;
    // With no bytes to fetch, the DMA and the load are left out but the decode command is still
    // written. It puts the sixteen history samples at the output, and a pull served wholly from
    // the previous frame takes its samples from there.
    if (bytes > 0) {
        set_arguments(ctx, word(rdram, voice + pvoice::next_frame), static_cast<uint32_t>(bytes),
                      word(rdram, voice + pvoice::dma_state));
        call_routine(rdram, ctx, word(rdram, voice + pvoice::dma_routine));
        const uint32_t source = low(ctx->r2);
        // The load needs an 8-byte boundary, so it starts up to 7 bytes early and grows by as
        // much. For a source ending in 3 and 18 bytes, align is 3, bytes becomes 21 and 24 are
        // loaded; the decoder is told to skip the 3.
        align = source & 7;
        bytes += static_cast<int32_t>(align);
        commands.load(input, (static_cast<uint32_t>(bytes) & ~7u) + 8, source & ~7u);
    }
    // The loop state's address has to be set before the decode command that uses it.
    if ((flags & flag_loop) != 0)
        commands.set_loop(word(rdram, voice + pvoice::loop_state) & 0x1FFFFFFF);
    commands.adpcm(word(rdram, voice + pvoice::decoder_state), flags, 2 * samples, align, output);
    // Later decodes continue from the saved state until a reset sets the mark again.
    word(rdram, voice + pvoice::decoder_first) = 0;
    return commands.end;
}

// Returns the new end of the list and moves position to the first wanted sample, since a decode
// puts sixteen history samples ahead of the new ones.
uint32_t boot::audio::adpcm_pull(uint8_t* rdram, dideve_context* ctx, uint32_t voice, int16_t& position,
                                 int32_t samples, uint32_t cmd) {
    if (samples == 0)
        return cmd;
    Commands commands{rdram, cmd};
    const uint32_t table = word(rdram, voice + pvoice::wavetable);
    commands.load_codebook(word(rdram, voice + pvoice::book_size),
                           (word(rdram, table + wavetable::book) + codebook::entries) & 0x1FFFFFFF);

    const uint32_t sample = word(rdram, voice + pvoice::position);
    const uint32_t loop_start = word(rdram, voice + pvoice::loop_start);
    const uint32_t loop_end = word(rdram, voice + pvoice::loop_end);
    // A pull ending exactly on loop_end is not looped. The next one then starts with upto = 0 and
    // goes on from the loop start.
    const bool looped =
        sample + static_cast<uint32_t>(samples) > loop_end && word(rdram, voice + pvoice::loop_count) != 0;
    const int32_t upto = looped ? static_cast<int32_t>(loop_end - sample) : samples;
    // Counts the samples of the last decoded frame already handed out; the rest are used before
    // new frames are fetched. With used 5 and 40 samples wanted, 11 are left over, 29 are missing
    // and 2 frames are decoded. Afterwards frame_used is (5 + 40) & 15 = 13, which leaves the 3
    // samples not needed.
    int32_t used = static_cast<int32_t>(word(rdram, voice + pvoice::frame_used));
    const int32_t left = used != 0 ? adpcm_frame_samples - used : 0;
    int32_t frames = frames_for(std::max(0, upto - left));
    int32_t bytes = adpcm_frame_bytes * frames;
    const uint32_t data = word(rdram, table + wavetable::data);

    if (looped) {
        // Plays up to the loop end. This must come before the voice's fields are set to the loop
        // start, because decode_chunk reads next_frame from them.
        commands.end = decode_chunk(rdram, ctx, commands.end, voice, std::max(0, upto - left), bytes,
                                    static_cast<uint16_t>(position), 0, word(rdram, voice + pvoice::decoder_first));
        position = static_cast<int16_t>(position + first_sample_offset(used));
        // The frame holding the loop start is not decoded again: its samples come from the loop
        // state as history. For loop_start 37 that is frame 2, so used is 5 and the next frame to
        // fetch is frame 3.
        used = static_cast<int32_t>(loop_start & 15);
        word(rdram, voice + pvoice::frame_used) = static_cast<uint32_t>(used);
        word(rdram, voice + pvoice::position) = loop_start;
        word(rdram, voice + pvoice::next_frame) =
            data + ((loop_start >> 4) + 1) * static_cast<uint32_t>(adpcm_frame_bytes);
        // Every pass decodes again from the loop start into a place of its
        // own and moves its samples after those of the part before.
        uint32_t place = static_cast<uint16_t>(position) + 2 * static_cast<uint32_t>(upto);
        uint32_t previous_output = static_cast<uint16_t>(position);
        int32_t previous_frames = frames;
        int32_t remaining = samples;
        int32_t placed = upto;
        int32_t count = 0;
        for (;;) {
            // With a loop from 32 to 96, sample 90 and 100 samples wanted, 6 come before the loop.
            // The first pass then sees 94 remaining and takes 64; the second sees 30, takes them
            // all and ends the loop.
            remaining -= placed;
            const uint32_t loop_count = word(rdram, voice + pvoice::loop_count);
            if (loop_count != 0 && loop_count != wave_loop::endless)
                word(rdram, voice + pvoice::loop_count) = loop_count - 1;
            count = std::min(remaining, static_cast<int32_t>(loop_end - loop_start));
            // The history already supplies sixteen samples less used, so only those beyond it need
            // frames.
            frames = frames_for(std::max(0, count + used - adpcm_frame_samples));
            bytes = adpcm_frame_bytes * frames;
            // Leaves room for the previous part's frames, 32 bytes each, and its history, then
            // cuts to a 32-byte boundary. After 2 frames at 256 this gives (256 + 64 + 48) & ~31 =
            // 352.
            const uint32_t output = (previous_output + 32 * static_cast<uint32_t>(previous_frames) + 48) & ~31u;
            commands.end =
                decode_chunk(rdram, ctx, commands.end, voice, std::max(0, count + used - adpcm_frame_samples), bytes,
                             output, 0, word(rdram, voice + pvoice::decoder_first) | flag_loop);
            // Here 2 * used is right even for used = 0, unlike in first_sample_offset: after a
            // loop the sixteen history samples are themselves the start of the loop.
            commands.move(output + 2 * static_cast<uint32_t>(used), place, 2 * static_cast<uint32_t>(count));
            placed = count;
            if (count >= remaining)
                break;
            previous_output = place;
            place += 2 * static_cast<uint32_t>(count);
            previous_frames = frames;
        }
        // Only the last pass counts, as each one began at the loop start. In the example of 30
        // samples from loop start 32, the position becomes 62 and frame_used 14.
        word(rdram, voice + pvoice::position) = loop_start + static_cast<uint32_t>(count);
        word(rdram, voice + pvoice::frame_used) = static_cast<uint32_t>((used + count) & 15);
        // next_frame stood at the loop's first fetched frame throughout, so it moves by the last
        // pass's frames alone.
        word(rdram, voice + pvoice::next_frame) += static_cast<uint32_t>(adpcm_frame_bytes * frames);
        return commands.end;
    }

    // Bytes that would be read past the sample's end decode to silence.
    const uint32_t next = word(rdram, voice + pvoice::next_frame);
    const int32_t over = std::max(
        0, static_cast<int32_t>(next + static_cast<uint32_t>(bytes) - (data + word(rdram, table + wavetable::length))));
    // Whole frames past the end turned into samples, but no more than the pull has at hand. When
    // next_frame is already far beyond the end, over grows without limit and this cap keeps the
    // clear within the output.
    const int32_t zeros = std::min(over / adpcm_frame_bytes * adpcm_frame_samples, left + adpcm_frame_samples * frames);
    // False when the silent frames alone cover the request: with 40 samples wanted, 32 zeros still
    // need a decode and 48 do not.
    const bool decoded = (zeros & ~15) < samples;
    if (decoded) {
        commands.end = decode_chunk(rdram, ctx, commands.end, voice, adpcm_frame_samples * frames - zeros, bytes - over,
                                    static_cast<uint16_t>(position), 0, word(rdram, voice + pvoice::decoder_first));
        position = static_cast<int16_t>(position + first_sample_offset(used));
        word(rdram, voice + pvoice::position) = sample + static_cast<uint32_t>(samples);
        word(rdram, voice + pvoice::frame_used) = static_cast<uint32_t>((used + samples) & 15);
        word(rdram, voice + pvoice::next_frame) += static_cast<uint32_t>(adpcm_frame_bytes * frames);
    } else {
        // Nothing was decoded, so position stays at the start of the output and the clear begins
        // there. next_frame still advances, which keeps later pulls past the end.
        word(rdram, voice + pvoice::frame_used) = 0;
        word(rdram, voice + pvoice::next_frame) += static_cast<uint32_t>(bytes);
    }
    if (zeros != 0) {
        // Overrides the value set above: the rest of a silent frame is not carried over, as no
        // decoder history holds it.
        word(rdram, voice + pvoice::frame_used) = 0;
        // Silence follows the last real sample. With used 5, so left 11, 3 frames and 32 zeros, 48
        // + 11 - 32 = 27 samples are real and the clear starts 54 bytes after position.
        const uint32_t silence = decoded ? static_cast<uint16_t>(position) +
                                               2 * static_cast<uint32_t>(adpcm_frame_samples * frames + left - zeros)
                                         : static_cast<uint16_t>(position);
        commands.clear(silence, 2 * static_cast<uint32_t>(zeros));
    }
    return commands.end;
}

// Handles a reset and a new wavetable; other types change nothing. A new wavetable leaves
// frame_used and decoder_first as they are, so only a reset drops what the decoder still holds.
void boot::audio::load_param(uint8_t* rdram, uint32_t voice, int32_t type, uint32_t data) {
    if (type == reset) {
        word(rdram, voice + pvoice::frame_used) = 0;
        word(rdram, voice + pvoice::decoder_first) = 1;
        word(rdram, voice + pvoice::position) = 0;
        const uint32_t table = word(rdram, voice + pvoice::wavetable);
        // A voice may be reset before it has a wavetable; there is then no data address or loop to
        // restore.
        if (table == 0)
            return;
        word(rdram, voice + pvoice::next_frame) = word(rdram, table + wavetable::data);
        const uint8_t kind = byte(rdram, table + wavetable::type);
        const uint32_t loop = word(rdram, table + wavetable::loop);
        // Pulls count loop_count down in the voice, so a reset takes the full number from the
        // wavetable's loop again.
        if ((kind == wavetable::type_adpcm || kind == wavetable::type_raw) && loop != 0)
            word(rdram, voice + pvoice::loop_count) = word(rdram, loop + wave_loop::count);
        return;
    }
    if (type != set_wavetable)
        return;
    word(rdram, voice + pvoice::wavetable) = data;
    word(rdram, voice + pvoice::position) = 0;
    word(rdram, voice + pvoice::next_frame) = word(rdram, data + wavetable::data);
    const uint8_t kind = byte(rdram, data + wavetable::type);
    const uint32_t loop = word(rdram, data + wavetable::loop);
    if (kind == wavetable::type_raw) {
        // Without a loop all three fields become 0, and the zero count is what keeps a pull from
        // looping.
        word(rdram, voice + pvoice::loop_start) = loop != 0 ? word(rdram, loop + wave_loop::start) : 0;
        word(rdram, voice + pvoice::loop_end) = loop != 0 ? word(rdram, loop + wave_loop::end) : 0;
        word(rdram, voice + pvoice::loop_count) = loop != 0 ? word(rdram, loop + wave_loop::count) : 0;
        return;
    }
    if (kind != wavetable::type_adpcm)
        return;
    const auto length = static_cast<int32_t>(word(rdram, data + wavetable::length));
    // Drops a partial last frame and writes the result back into the wavetable itself, which
    // changes nothing when done again. Frame addresses then meet the end of the data exactly.
    word(rdram, data + wavetable::length) = static_cast<uint32_t>(length / adpcm_frame_bytes * adpcm_frame_bytes);
    const uint32_t book = word(rdram, data + wavetable::book);
    // The size in bytes of the entries that each pull loads: order 2 with 4 predictors gives 128.
    word(rdram, voice + pvoice::book_size) =
        word(rdram, book + codebook::order) * word(rdram, book + codebook::predictors) * 16;
    if (loop == 0) {
        word(rdram, voice + pvoice::loop_start) = 0;
        word(rdram, voice + pvoice::loop_end) = 0;
        word(rdram, voice + pvoice::loop_count) = 0;
        return;
    }
    word(rdram, voice + pvoice::loop_start) = word(rdram, loop + wave_loop::start);
    word(rdram, voice + pvoice::loop_end) = word(rdram, loop + wave_loop::end);
    word(rdram, voice + pvoice::loop_count) = word(rdram, loop + wave_loop::count);
    // The voice keeps its own copy of the loop state, and decode_chunk points the decoder at that
    // copy on every loop pass.
    copy_bytes(rdram, word(rdram, voice + pvoice::loop_state), loop + wave_loop::state, decoder_state_size);
}

// a0 voice, a1 address of the s16 DMEM position of the decoded samples, a2
// samples wanted, a3 command pointer.
extern "C" void n_alAdpcmPull(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t position_address = low(ctx->r5);
    // adpcm_pull works on a local copy, so the console's halfword changes only once the pull is
    // done.
    int16_t position = read_s16(rdram, position_address);
    const uint32_t end =
        adpcm_pull(rdram, ctx, low(ctx->r4), position, static_cast<int32_t>(low(ctx->r6)), low(ctx->r7));
    write_s16(rdram, position_address, position);
    set_result(ctx, end);
}

// a0 command pointer, a1 voice, a2 samples, a3 bytes to load, sp+16 DMEM
// output, sp+20 DMEM input, sp+24 flags.
extern "C" void n_decodeChunk(uint8_t* rdram, dideve_context* ctx) {
    // All arguments are taken out before decode_chunk runs, because its DMA call overwrites the
    // argument registers.
    const uint32_t output = incoming_argument(rdram, ctx, fifth_argument);
    const uint32_t input = incoming_argument(rdram, ctx, sixth_argument);
    const uint32_t flags = incoming_argument(rdram, ctx, seventh_argument);
    set_result(ctx, decode_chunk(rdram, ctx, low(ctx->r4), low(ctx->r5), static_cast<int32_t>(low(ctx->r6)),
                                 static_cast<int32_t>(low(ctx->r7)), output, input, flags));
}

// a0 voice, a1 type, a2 data.
extern "C" void n_alLoadParam(uint8_t* rdram, dideve_context* ctx) {
    load_param(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)), low(ctx->r6));
}
