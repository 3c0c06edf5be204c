// The classic loader's pull for 16-bit PCM wavetables: the bytes are loaded
// straight into place, realigned by a DMEM move where the RAM or the DMEM
// address is off an 8-byte boundary.
#include "classic.hpp"

#include <algorithm>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

// a0 loader, a1 address of the DMEM position, a2 samples, a3 sample
// offset, sp+16 command pointer.
extern "C" void alRaw16Pull(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t loader = low(ctx->r4);
    const uint32_t position = low(ctx->r5);
    auto n = static_cast<int32_t>(low(ctx->r6));
    ClassicCommands commands{rdram, incoming_argument(rdram, ctx, fifth_argument)};
    // A pull of nothing hands the command pointer back unchanged and leaves the loader's state
    // alone.
    if (n == 0) {
        set_result(ctx, commands.end);
        return;
    }
    const uint32_t table = word(rdram, loader + load_filter::wavetable);
    const uint32_t sample = word(rdram, loader + load_filter::sample);
    const uint32_t loop_start = word(rdram, loader + load_filter::loop_start);
    const uint32_t loop_end = word(rdram, loader + load_filter::loop_end);
    // The comparison is strict, so a pull that ends exactly on loop_end runs straight. With
    // loop_end 100, sample 90 and n 10 it is not looped; the next pull then starts at sample 100,
    // finds m = 0 and goes directly to the loop start.
    const bool looped =
        word(rdram, loader + load_filter::loop_count) != 0 && loop_end < sample + static_cast<uint32_t>(n);
    if (looped) {
        // Samples left before the loop end. For sample 90, n 30 and a loop from 40 to 100, m is
        // 10: 20 bytes are loaded here, the other 20 samples come from the loop below, and the
        // sample position ends at 60.
        int32_t m = static_cast<int32_t>(loop_end - sample);
        const uint32_t align =
            m > 0 ? load_through_dma(rdram, ctx, commands, loader, word(rdram, loader + load_filter::read_position),
                                     2 * static_cast<uint32_t>(m), static_cast<uint16_t>(read_s16(rdram, position)))
                  : 0;
        // The caller reads its samples from this position, so it has to move along with the
        // realigned load; place below starts from the moved value.
        write_s16(rdram, position, read_s16(rdram, position) + static_cast<int32_t>(align));
        word(rdram, loader + load_filter::read_position) = word(rdram, table + wavetable::data) + 2 * loop_start;
        word(rdram, loader + load_filter::sample) = loop_start;
        uint32_t place = static_cast<uint16_t>(read_s16(rdram, position));
        while (m < n) {
            // m still holds the length of the part just placed, so place and n must be advanced
            // before m is set for the next part.
            place += 2 * static_cast<uint32_t>(m);
            n -= m;
            // Zero and the endless marker are never counted down. The count does not end this
            // pull; it is tested again when the next one starts.
            const uint32_t count = word(rdram, loader + load_filter::loop_count);
            if (count != 0 && count != wave_loop::endless)
                word(rdram, loader + load_filter::loop_count) = count - 1;
            m = std::min(n, static_cast<int32_t>(loop_end - loop_start));
            // Rounds the load address up to 8 bytes: a place ending in 4 is loaded 4 bytes higher,
            // and the move then closes that gap together with part_align.
            const uint32_t misaligned = (place & 7) != 0 ? 8 - (place & 7) : 0;
            const uint32_t part_align =
                load_through_dma(rdram, ctx, commands, loader, word(rdram, loader + load_filter::read_position),
                                 2 * static_cast<uint32_t>(m), place + misaligned);
            if (part_align != 0 || misaligned != 0)
                commands.move(place + part_align + misaligned, place, 2 * static_cast<uint32_t>(m));
        }
        // On leaving the loop n is the length of the last part alone. Both positions were set to
        // the loop start and not advanced between passes, so adding n once is enough.
        word(rdram, loader + load_filter::sample) += static_cast<uint32_t>(n);
        word(rdram, loader + load_filter::read_position) += 2 * static_cast<uint32_t>(n);
        set_result(ctx, commands.end);
        return;
    }

    const uint32_t bytes = 2 * static_cast<uint32_t>(n);
    const uint32_t read_position = word(rdram, loader + load_filter::read_position);
    const uint32_t end = word(rdram, table + wavetable::data) + word(rdram, table + wavetable::length);
    // Bytes of the request past the end of the data. The signed difference is negative while the
    // request ends inside and clamps to 0. With 100 bytes left and 160 wanted, overflow is 60: 100
    // bytes are loaded and 60 cleared.
    const auto overflow = static_cast<uint32_t>(
        std::clamp(static_cast<int32_t>(read_position + bytes - end), 0, static_cast<int32_t>(bytes)));
    // When nothing is left to load, there is no DMA, and neither the DMEM position nor the sample
    // count moves; read_position still advances.
    if (overflow < bytes) {
        const uint32_t align = load_through_dma(rdram, ctx, commands, loader, read_position, bytes - overflow,
                                                static_cast<uint16_t>(read_s16(rdram, position)));
        write_s16(rdram, position, read_s16(rdram, position) + static_cast<int32_t>(align));
        word(rdram, loader + load_filter::sample) = sample + static_cast<uint32_t>(n);
    }
    word(rdram, loader + load_filter::read_position) = read_position + bytes;
    if (overflow != 0) {
        const uint32_t skip = bytes > overflow ? bytes - overflow : 0;
        // The position is read again because the load may have shifted it by align; the silence
        // has to start right behind the loaded bytes.
        commands.add(op_clear, static_cast<uint16_t>(read_s16(rdram, position)) + skip, overflow);
    }
    set_result(ctx, commands.end);
}
