// The classic loader: a voice's wavetable, fetched through its DMA routine
// and decoded from ADPCM, with the loop replayed as often as a pull asks and
// silence past the sample's end.
#include "classic.hpp"

#include <algorithm>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

// Combined with the first flag in the ADPCM command, it makes the decoder start from the loop
// state instead of the state saved by the last chunk.
constexpr uint32_t flag_loop = 2;

// An ADPCM frame holds 16 samples in 9 bytes, so a partly used frame counts whole: 16 samples need
// one frame, 17 need two, and 0 need none.
int32_t frames_for(int32_t samples) { return (samples + 15) >> 4; }

// Fetches and decodes whole frames from the read position, which it leaves for the caller to
// advance. With no bytes to fetch the decode command is still issued: the decoder writes the
// previous frame's 16 samples ahead of the new ones, and a pull may need just those.
uint32_t decode_chunk(uint8_t* rdram, dideve_context* ctx, uint32_t cmd, uint32_t loader, int32_t samples,
                      int32_t bytes, uint32_t output, uint32_t input, uint32_t flags) {
    ClassicCommands commands{rdram, cmd};
    const uint32_t align =
        bytes > 0 ? load_through_dma(rdram, ctx, commands, loader, word(rdram, loader + load_filter::read_position),
                                     static_cast<uint32_t>(bytes), input)
                  : 0;
    // The loop address has to be set before the decode command that uses it. The mask turns the
    // cached address into a physical one.
    if ((flags & flag_loop) != 0)
        commands.add(op_set_loop, 0, word(rdram, loader + load_filter::loop_state) & 0x1FFFFFFF);
    // The DMA load used the same buffer settings, so the decoder's are set after it. The input
    // skips the bytes loaded only for alignment.
    commands.set_buffers(input + align, output, 2 * static_cast<uint32_t>(samples));
    commands.flags_word(op_adpcm, flags, 0, word(rdram, loader + load_filter::state) & 0x1FFFFFFF);
    word(rdram, loader + load_filter::first) = 0;
    return commands.end;
}

// The output begins with the previous frame. With 5 of its samples already used, the next one lies
// 10 bytes in; with none left over, the whole frame of 32 bytes is skipped.
int32_t first_sample_offset(int32_t left_over) { return left_over != 0 ? 2 * left_over : 32; }

} // namespace

// Asks the loader's DMA routine for the bytes and loads them from the address it returns in r2.
// Returns how many bytes into the DMEM input the wanted data starts.
uint32_t boot::audio::classic::load_through_dma(uint8_t* rdram, dideve_context* ctx, ClassicCommands& commands,
                                                uint32_t loader, uint32_t from, uint32_t bytes, uint32_t input) {
    set_arguments(ctx, from, bytes, word(rdram, loader + load_filter::dma_state));
    call_routine(rdram, ctx, word(rdram, loader + load_filter::dma_routine));
    const uint32_t address = low(ctx->r2);
    const uint32_t align = address & 7;
    const uint32_t total = bytes + align;
    // The start is moved down to an 8-byte boundary and the length up to a multiple of eight. A
    // total of 21 becomes 24, and an exact 24 becomes 32.
    commands.set_buffers(input, 0, total + 8 - (total & 7));
    commands.add(op_load_buffer, 0, address - align);
    return align;
}

// a0 loader, a1 DMA-new routine, a2 heap.
extern "C" void alLoadNew(uint8_t* rdram, dideve_context* ctx) {
    // The arguments are copied out first, since the calls below may overwrite their registers.
    const uint32_t loader = low(ctx->r4);
    const uint32_t dma_new = low(ctx->r5);
    const uint32_t heap = low(ctx->r6);
    init_filter(rdram, loader, adpcm_pull, load_parameter, FilterType::loader);
    word(rdram, loader + load_filter::state) = heap_allocate(rdram, heap, 1, decoder_state_size);
    word(rdram, loader + load_filter::loop_state) = heap_allocate(rdram, heap, 1, decoder_state_size);
    // The DMA-new routine gets the address of the loader's state field and returns the routine
    // used for each later fetch, which is handed that field's value.
    set_arguments(ctx, loader + load_filter::dma_state);
    call_routine(rdram, ctx, dma_new);
    word(rdram, loader + load_filter::dma_routine) = low(ctx->r2);
    word(rdram, loader + load_filter::left_over) = 0;
    word(rdram, loader + load_filter::first) = 1;
    word(rdram, loader + load_filter::read_position) = 0;
}

// a0 loader, a1 code, a2 value.
extern "C" void alLoadParam(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t loader = low(ctx->r4);
    const auto code = static_cast<int32_t>(low(ctx->r5));
    const uint32_t value = low(ctx->r6);
    // A reset rewinds the sample and makes the next decode start afresh. The loop count is
    // reloaded because pulls count it down, while the loop bounds still stand from when the
    // wavetable was set.
    if (code == reset) {
        word(rdram, loader + load_filter::left_over) = 0;
        word(rdram, loader + load_filter::first) = 1;
        word(rdram, loader + load_filter::sample) = 0;
        const uint32_t table = word(rdram, loader + load_filter::wavetable);
        if (table == 0)
            return;
        word(rdram, loader + load_filter::read_position) = word(rdram, table + wavetable::data);
        const uint8_t kind = byte(rdram, table + wavetable::type);
        const uint32_t loop = word(rdram, table + wavetable::loop);
        if ((kind == wavetable::type_adpcm || kind == wavetable::type_raw) && loop != 0)
            word(rdram, loader + load_filter::loop_count) = word(rdram, loop + wave_loop::count);
        return;
    }
    if (code != set_wavetable)
        return;
    // Leaves the left-over count and the first flag alone; those are set back by a reset.
    word(rdram, loader + load_filter::wavetable) = value;
    word(rdram, loader + load_filter::read_position) = word(rdram, value + wavetable::data);
    word(rdram, loader + load_filter::sample) = 0;
    const uint8_t kind = byte(rdram, value + wavetable::type);
    const uint32_t loop = word(rdram, value + wavetable::loop);
    if (kind != wavetable::type_adpcm && kind != wavetable::type_raw)
        return;
    // Later pulls reach the right decoder through this address, so the wavetable's kind is settled
    // once here.
    word(rdram, loader + filter::pull) = kind == wavetable::type_raw ? raw16_pull : adpcm_pull;
    if (kind == wavetable::type_adpcm) {
        const auto length = static_cast<int32_t>(word(rdram, value + wavetable::length));
        // Cuts the length to whole 9-byte frames, 100 bytes becoming 99, and stores it in the
        // wavetable itself. The pull relies on this when it turns bytes past the end into frames.
        word(rdram, value + wavetable::length) = static_cast<uint32_t>(length / 9 * 9);
        const uint32_t book = word(rdram, value + wavetable::book);
        // Each predictor has one vector of eight 16-bit values per order, 16 bytes in all: order 2
        // with 4 predictors takes 128 bytes.
        word(rdram, loader + load_filter::book_size) =
            word(rdram, book + codebook::order) * word(rdram, book + codebook::predictors) * 16;
    }
    word(rdram, loader + load_filter::loop_start) = loop != 0 ? word(rdram, loop + wave_loop::start) : 0;
    word(rdram, loader + load_filter::loop_end) = loop != 0 ? word(rdram, loop + wave_loop::end) : 0;
    word(rdram, loader + load_filter::loop_count) = loop != 0 ? word(rdram, loop + wave_loop::count) : 0;
    // Only ADPCM needs the decoder's history at the loop start, so a raw wavetable has no state
    // copied.
    if (kind == wavetable::type_adpcm && loop != 0)
        copy_bytes(rdram, word(rdram, loader + load_filter::loop_state), loop + wave_loop::state, decoder_state_size);
}

// a0 command pointer, a1 loader, a2 samples, a3 bytes, sp+16 output DMEM,
// sp+20 input DMEM, sp+24 flags.
extern "C" void _decodeChunk(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t output = incoming_argument(rdram, ctx, fifth_argument);
    const uint32_t input = incoming_argument(rdram, ctx, sixth_argument);
    const uint32_t flags = incoming_argument(rdram, ctx, seventh_argument);
    set_result(ctx, decode_chunk(rdram, ctx, low(ctx->r4), low(ctx->r5), static_cast<int32_t>(low(ctx->r6)),
                                 static_cast<int32_t>(low(ctx->r7)), output, input, flags));
}

// a0 loader, a1 address of the DMEM position, a2 samples, a3 sample
// offset, sp+16 command pointer.
extern "C" void alAdpcmPull(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t loader = low(ctx->r4);
    const uint32_t position = low(ctx->r5);
    auto n = static_cast<int32_t>(low(ctx->r6));
    ClassicCommands commands{rdram, incoming_argument(rdram, ctx, fifth_argument)};
    // An empty pull adds no commands and leaves the position and the loader unchanged.
    if (n == 0) {
        set_result(ctx, commands.end);
        return;
    }
    const uint32_t table = word(rdram, loader + load_filter::wavetable);
    // The codebook is loaded on each pull, since other voices and the effect's low-pass filters
    // load theirs into the same memory.
    commands.add(op_load_codebook, word(rdram, loader + load_filter::book_size),
                 (word(rdram, table + wavetable::book) + codebook::entries) & 0x1FFFFFFF);
    const uint32_t sample = word(rdram, loader + load_filter::sample);
    const uint32_t loop_start = word(rdram, loader + load_filter::loop_start);
    const uint32_t loop_end = word(rdram, loader + load_filter::loop_end);
    // A pull that stops exactly at the loop end does not loop yet; the next one does, with no
    // samples before the jump.
    const bool looped =
        loop_end < sample + static_cast<uint32_t>(n) && word(rdram, loader + load_filter::loop_count) != 0;
    int32_t m = looped ? static_cast<int32_t>(loop_end - sample) : n;
    int32_t left_over = static_cast<int32_t>(word(rdram, loader + load_filter::left_over));
    // Samples of the last decoded frame not yet handed out, which lower the number to decode. A
    // pull of 184 from a frame boundary decodes 12 frames and leaves 8 used in the last; the next
    // 184 take its other 8 and decode 11.
    const int32_t left = left_over != 0 ? 16 - left_over : 0;
    int32_t frames = frames_for(std::max(0, m - left));
    int32_t bytes = frames * 9;
    const uint32_t first = word(rdram, loader + load_filter::first);
    const uint32_t data = word(rdram, table + wavetable::data);

    if (looped) {
        commands.end = decode_chunk(rdram, ctx, commands.end, loader, std::max(0, m - left), bytes,
                                    static_cast<uint16_t>(read_s16(rdram, position)), 0, first);
        write_s16(rdram, position, read_s16(rdram, position) + first_sample_offset(left_over));
        left_over = static_cast<int32_t>(loop_start & 15);
        // The loop state supplies the frame holding the loop start, so reading resumes one frame
        // later. A start of 100 lies 4 samples into frame 6, and the data is read from frame 7, at
        // byte 63.
        word(rdram, loader + load_filter::read_position) = data + 9 * ((loop_start >> 4) + 1);
        word(rdram, loader + load_filter::sample) = loop_start;
        uint32_t end = static_cast<uint16_t>(read_s16(rdram, position));
        // Each turn takes one run off n, so the loop end must lie beyond its start. With a loop
        // from 900 to 1000, a pull of 184 at sample 950 takes 50, then 100, then 34, and stops at
        // sample 934.
        while (m < n) {
            // Each repeat is decoded beyond the samples already placed, at a 32-byte boundary,
            // then moved down to close the gap. The output is thus one unbroken run from the
            // returned position.
            const uint32_t place = (end + 32 * static_cast<uint32_t>(frames) + 32) & ~31u;
            end += 2 * static_cast<uint32_t>(m);
            const uint32_t count = word(rdram, loader + load_filter::loop_count);
            if (count != 0 && count != wave_loop::endless)
                word(rdram, loader + load_filter::loop_count) = count - 1;
            n -= m;
            m = std::min(n, static_cast<int32_t>(loop_end - loop_start));
            // The loop state's frame already yields 16 samples less those before the loop start,
            // so only the rest is decoded.
            frames = frames_for(std::max(0, m - 16 + left_over));
            commands.end = decode_chunk(rdram, ctx, commands.end, loader, std::max(0, m - 16 + left_over), frames * 9,
                                        place, 0, first | flag_loop);
            commands.move(place + 2 * static_cast<uint32_t>(left_over), end, 2 * static_cast<uint32_t>(m));
        }
        word(rdram, loader + load_filter::sample) += static_cast<uint32_t>(n);
        word(rdram, loader + load_filter::left_over) = static_cast<uint32_t>((n + left_over) & 15);
        // The read position stays at the loop's first frame during the repeats and advances only
        // by the frames of the last one.
        word(rdram, loader + load_filter::read_position) += static_cast<uint32_t>(frames * 9);
        set_result(ctx, commands.end);
        return;
    }

    m = frames * 16;
    const uint32_t read_position = word(rdram, loader + load_filter::read_position);
    // Counts the bytes wanted beyond the wavetable's end. It can exceed this pull's bytes once
    // reading has passed the end; the byte count then turns negative and nothing is fetched.
    const int32_t overflow = std::max(0, static_cast<int32_t>(read_position + static_cast<uint32_t>(bytes) -
                                                              (data + word(rdram, table + wavetable::length))));
    // With 192 samples to decode and 27 of the 108 bytes past the end, 48 samples are silent and
    // 81 bytes give the other 144. The limit keeps the clear within this pull's samples.
    const int32_t silent = std::min(overflow / 9 * 16, m + left);
    bytes -= overflow;
    // False when silence covers the whole request: nothing is decoded, and the caller's position
    // stays where it was.
    const bool decoded = (silent & ~15) < n;
    if (decoded) {
        commands.end = decode_chunk(rdram, ctx, commands.end, loader, m - silent, bytes,
                                    static_cast<uint16_t>(read_s16(rdram, position)), 0, first);
        write_s16(rdram, position, read_s16(rdram, position) + first_sample_offset(left_over));
        word(rdram, loader + load_filter::left_over) = static_cast<uint32_t>((n + left_over) & 15);
        word(rdram, loader + load_filter::sample) = sample + static_cast<uint32_t>(n);
    } else {
        word(rdram, loader + load_filter::left_over) = 0;
    }
    // Advances by the full frames even past the end, so later pulls go on finding silence.
    word(rdram, loader + load_filter::read_position) = read_position + static_cast<uint32_t>(frames * 9);
    if (silent != 0) {
        word(rdram, loader + load_filter::left_over) = 0;
        // The silence starts after the previous frame's unused samples and the newly decoded ones,
        // counted from the position already moved forward: 144 samples give 288 bytes.
        const int32_t skip = decoded ? (left + m - silent) * 2 : 0;
        commands.add(op_clear, static_cast<uint32_t>(read_s16(rdram, position) + skip),
                     2 * static_cast<uint32_t>(silent));
    }
    set_result(ctx, commands.end);
}
