// The reference rendering of the commands that compute samples: each lane's
// value follows the command's formula, with the accumulator, the rounding
// and the clamping stated per lane.
#include "audio_reference.hpp"

#include <algorithm>

namespace audio_test {

namespace {

int64_t sat(int64_t v) { return std::clamp<int64_t>(v, -32768, 32767); }
int64_t u(int64_t v) { return v & 0xFFFF; }
int64_t s(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
// The accumulator keeps 48 bits.
int64_t wrap48(int64_t acc) { return static_cast<int64_t>(static_cast<uint64_t>(acc) << 16) >> 16; }
// The result of an accumulate into the low slice: its 16 bits, or the
// unsigned ends once the accumulator has left the signed 32-bit range.
int64_t low_slice_result(int64_t acc) {
    if (acc > 0x7FFFFFFF) {
        return 0xFFFF;
    }
    if (acc < -0x80000000ll) {
        return 0;
    }
    return u(acc);
}
// Rounded product of two signed 1.15 fractions: 0x4000 times 0x4000 gives 0x2000. The clamp
// matters for -32768 times -32768, which would otherwise give 32768.
int64_t fraction_product(int64_t a, int64_t b) { return sat((a * b * 2 + 0x8000) >> 16); }

} // namespace

void Reference::mix(uint32_t w0, uint32_t w1) {
    const int64_t gain = s(w0);
    const uint32_t in = 0x4F0 + (w1 >> 16);
    const uint32_t out = 0x4F0 + (w1 & 0xFFFF);
    const int64_t keep = constant(0x50, 5);
    for (uint32_t b = 0; b < 23; ++b) {
        // Loads happen block by block, after the previous store, so an input that overlaps the
        // output picks up freshly mixed samples. Off a line, the unloaded tail of mix_output_ is
        // the previous block's result and is scaled again.
        load_quad(mix_output_, out + 16 * b);
        load_quad(mix_input_, in + 16 * b);
        for (int i = 0; i < 8; ++i) {
            int64_t acc = lane(mix_output_, i) * keep * 2 + 0x8000;
            // Both products are summed before the single clamp, so a large old sample can be
            // cancelled by an input of opposite sign.
            acc = wrap48(acc + lane(mix_input_, i) * gain * 2);
            set_lane(mix_output_, i, sat(acc >> 16));
        }
        store_quad(mix_output_, out + 16 * b);
    }
}

void Reference::adpcm(uint32_t w0, uint32_t w1) {
    const uint32_t state = w0 & 0xFFFFFF;
    const bool init = (w1 >> 28) & 1;
    const bool loop = (w1 >> 29) & 1;
    const uint32_t length = (w1 >> 16) & 0xFFF;
    uint32_t in = 0x4F0 + ((w1 >> 12) & 0xF);
    uint32_t out = 0x4F0 + (w1 & 0xFFF);
    int64_t masks[4];
    int64_t multipliers[4];
    for (int k = 0; k < 4; ++k) {
        masks[k] = u(constant(0x20, k));
        multipliers[k] = constant(0x28, k);
    }
    const int64_t nibble_weight = constant(0x50, 3);
    const int64_t output_scale = constant(0x50, 1);
    if (init) {
        history_ = {};
    } else {
        // The 32 history bytes go into data memory just ahead of the first decoded frame. With
        // init set nothing is loaded, and the bytes at out stay as they were.
        read(out, loop ? word(0x00E) & 0xFFFFFF : state, 32);
        load_quad(history_, out + 16);
    }
    if (length != 0) {
        auto remaining = static_cast<int32_t>(length);
        bool more = true;
        while (more) {
            // Stepping before decoding skips the history on the first pass and leaves out at the
            // last frame afterwards, which is what the final write saves.
            out += 32;
            decode_frame(in, out, masks, multipliers, nibble_weight, output_scale);
            in += 9;
            // The count is rounded up to whole 32-byte frames: a length of 33 decodes two, 64 also
            // two.
            more = remaining > 32;
            remaining -= 32;
        }
    }
    // The destination is the command's own state even when the history came from the loop address.
    // With length 0 this just copies the loaded history there.
    write(out, state, 32);
}

void Reference::decode_frame(uint32_t in, uint32_t out, const int64_t masks[4], const int64_t multipliers[4],
                             int64_t nibble_weight, int64_t output_scale) {
    const uint32_t scale = at(in) >> 4;
    // The header's low nibble picks a 32-byte codebook entry, so predictor 2 starts at 0x430; its
    // first eight halfwords weigh the older sample, the next eight the newer.
    const uint32_t entry = 0x3F0 + 32 * (at(in) & 0xFu);
    int64_t c0[8];
    int64_t c1[8];
    for (uint32_t i = 0; i < 8; ++i) {
        c0[i] = h(entry + 2 * i);
        c1[i] = h(entry + 16 + 2 * i);
    }
    int64_t d[4];
    for (uint32_t k = 0; k < 4; ++k) {
        d[k] = u(h(in + 1 + 2 * k));
    }
    int64_t h6 = lane(history_, 6);
    int64_t h7 = lane(history_, 7);
    for (uint32_t half = 0; half < 2; ++half) {
        int64_t x[8];
        for (uint32_t j = 0; j < 8; ++j) {
            // The mask isolates one field of the halfword and the multiplier moves it up, keeping
            // the low 16 bits as signed: 0x1234 with mask 0x0F00 and multiplier 16 gives 0x2000.
            x[j] = s((d[2 * half + j / 4] & masks[j % 4]) * multipliers[j % 4]);
            if (scale <= 11) {
                // Scale 11 halves the value and each step below halves it again, so 0x7000 becomes
                // 0x3800 at 11 and 7 at 0. Scales 12 to 15 leave it as it is.
                x[j] = (x[j] * (0x8000 >> (11 - scale))) >> 16;
            }
        }
        Register result{};
        for (int i = 0; i < 8; ++i) {
            int64_t sum = c0[i] * h6 + c1[i] * h7 + x[i] * nibble_weight;
            for (int k = 0; k < i; ++k) {
                // Earlier residuals of the same half feed in through the codebook, not through the
                // clamped outputs: lane 2 adds c1[1] * x[0] and c1[0] * x[1].
                sum += c1[i - k - 1] * x[k];
            }
            // The sum sits in the accumulator's upper 32 bits, modulo 2^32.
            const auto upper = static_cast<int32_t>(static_cast<uint32_t>(sum));
            set_lane(result, i, sat((static_cast<int64_t>(upper) * output_scale) >> 16));
        }
        store_quad(result, out + 16 * half);
        // The second half continues from the register, not from memory, because store_quad() drops
        // the tail when out is off a 16-byte line.
        h6 = lane(result, 6);
        h7 = lane(result, 7);
        if (half == 1) {
            history_ = result;
        }
    }
}

void Reference::resample(uint32_t w0, uint32_t w1) {
    const uint32_t state = w0 & 0xFFFFFF;
    const bool init = (w1 >> 30) != 0;
    const int64_t pitch = (w1 >> 14) & 0xFFFF;
    // The origin lies four samples before the input, and the saved history, or zeros on a start,
    // overwrites those eight bytes so that the filter can run across the seam.
    const uint32_t origin = ((w1 >> 2) & 0xFFF) + 0x4F0 - 8;
    const uint32_t output = (w1 & 3) == 0 ? 0x4F0 : 0x660;
    int64_t history[4] = {};
    int64_t fraction_start = 0;
    if (!init) {
        read(0xFA0, state, 16);
        for (uint32_t k = 0; k < 4; ++k) {
            history[k] = h(0xFA0 + 2 * k);
        }
        fraction_start = u(h(0xFA8));
    }
    for (uint32_t k = 0; k < 4; ++k) {
        set_h(origin + 2 * k, history[k]);
    }
    int64_t c30[8], c40[8], c50[8], q[8], masks[4][8];
    for (int i = 0; i < 8; ++i) {
        c30[i] = constant(0x30, i);
        c40[i] = constant(0x40, i);
        c50[i] = constant(0x50, i);
        q[i] = sat(sat(c30[i] - c40[i]) - c40[i]);
        for (uint32_t r = 0; r < 4; ++r) {
            masks[r][i] = constant(0x60 + 16 * r, i);
        }
    }

    int64_t n[8] = {};
    int64_t f[8] = {};
    const auto step_positions = [&](bool first) {
        // Lane 7 of the previous block is the base for the whole next block, so it must be saved
        // before the loop overwrites n[7] and f[7].
        const int64_t n7 = n[7];
        const int64_t f7 = f[7];
        for (int i = 0; i < 8; ++i) {
            int64_t acc;
            if (first) {
                acc = c40[i] * fraction_start;
                acc = wrap48(acc + q[i] * pitch);
            } else {
                acc = c40[i] * u(f7);
                acc = wrap48(acc + (c40[i] * n7) * 65536);
                acc = wrap48(acc + c30[i] * pitch);
            }
            n[i] = sat(acc >> 16);
            // The integer position is taken before this addition, so a carry out of the fraction
            // does not reach n: 0x1FFFF plus 1 leaves n at 1 and f at 0.
            acc = wrap48(acc + u(c40[i]) * c50[0]);
            f[i] = s(low_slice_result(acc));
        }
    };
    const auto input_address = [&](int i) { return u(u(c40[i]) * s(origin) + u(n[i]) * c50[2]); };

    for (uint32_t b = 0; b < 23; ++b) {
        step_positions(b == 0);
        int64_t a[8];
        int64_t t[8];
        for (int i = 0; i < 8; ++i) {
            a[i] = input_address(i);
            // The top six bits of the fraction choose one of 64 filter rows from 0xB0 on. With
            // c50[4] at 8 and c40 at 1, a fraction of 0x8000 gives row 32 at 0x1B0.
            const int64_t e = (u(f[i]) * 0x40) >> 16;
            t[i] = u(e * c50[4] + u(c40[i]) * 0xB0);
            // The addresses are also left in data memory, since the scratch area is part of what
            // gets compared.
            set_h(0xFB0 + 2 * static_cast<uint32_t>(i), a[i]);
            set_h(0xFC0 + 2 * static_cast<uint32_t>(i), t[i]);
        }
        int64_t o[8];
        for (int i = 0; i < 8; ++i) {
            int64_t p[4];
            for (uint32_t k = 0; k < 4; ++k) {
                p[k] = fraction_product(h(static_cast<uint32_t>(a[i]) + 2 * k), h(static_cast<uint32_t>(t[i]) + 2 * k));
            }
            // Pairs are clamped before their sum is, so adding all four products first could give
            // another result.
            o[i] = sat(sat(p[0] + p[1]) + sat(p[2] + p[3]));
        }
        // Register r carries output r in lanes 0-3 and output r + 4 in lanes
        // 4-7; each lane sums the four registers weighted by its masks.
        for (int i = 0; i < 8; ++i) {
            int64_t acc = 0;
            for (int r = 0; r < 4; ++r) {
                acc = wrap48(acc + u(masks[r][i]) * o[4 * (i / 4) + r]);
            }
            set_h(output + 16 * b + 2 * static_cast<uint32_t>(i), low_slice_result(acc));
        }
    }
    // One extra step finds where the next command resumes. Its lane 0 supplies the four history
    // samples and the fraction that are saved.
    step_positions(false);
    const int64_t next = input_address(0);
    for (uint32_t k = 0; k < 4; ++k) {
        set_h(0xFA0 + 2 * k, h(static_cast<uint32_t>(next) + 2 * k));
    }
    set_h(0xFA8, f[0]);
    write(0xFA0, state, 16);
}

void Reference::envelope_mixer(uint32_t w0, uint32_t w1) {
    const bool init = (w0 >> 16) & 1;
    const uint32_t state = w1 & 0xFFFFFF;
    int64_t high[2][8] = {};
    int64_t low[2][8] = {};
    if (!init) {
        // The 80 bytes run from 0xFA0 to 0xFEF and so also bring back the targets, rates and gains
        // at 0xFE0. They must be loaded before p is read, and they replace what set-volume
        // commands put there.
        read(0xFA0, state, 80);
        for (uint32_t side = 0; side < 2; ++side) {
            for (uint32_t i = 0; i < 8; ++i) {
                high[side][i] = h(0xFA0 + 32 * side + 2 * i);
                low[side][i] = u(h(0xFB0 + 32 * side + 2 * i));
            }
        }
    }
    int64_t p[8];
    for (uint32_t k = 0; k < 8; ++k) {
        p[k] = h(0xFE0 + 2 * k);
    }
    const int64_t start[2] = {h(0xFF0), s(w0)};
    const int64_t keep = constant(0x50, 5);
    const uint32_t buffers[2][2] = {{0x9D0, 0xCB0}, {0xB40, 0xE20}};
    for (uint32_t b = 0; b < 23; ++b) {
        for (uint32_t side = 0; side < 2; ++side) {
            const int64_t target = p[3 * side];
            const int64_t rate_high = p[3 * side + 1];
            const int64_t rate_low = p[3 * side + 2];
            for (int i = 0; i < 8; ++i) {
                if (init && b == 0) {
                    const int64_t ramp = u(constant(0xA0, i));
                    int64_t acc = (ramp * u(rate_low)) >> 16;
                    // The first block spreads the rate over its lanes: with a start of 0x0800, c40
                    // at 1, a rate of 0x0020.1234 and a ramp of 0x2000, the gain becomes
                    // 0x0804.0246.
                    acc = wrap48(acc + ramp * rate_high);
                    acc = wrap48(acc + constant(0x40, i) * start[side] * 65536);
                    high[side][i] = sat(acc >> 16);
                    low[side][i] = low_slice_result(acc);
                } else {
                    // Later blocks add the whole rate to the split 32-bit gain, with a carry: low
                    // 0xF000 plus 0x1234 leaves 0x0234 and adds 1 to the high half.
                    const int64_t sum = low[side][i] + u(rate_low);
                    low[side][i] = u(sum);
                    high[side][i] = sat(high[side][i] + rate_high + (sum > 0xFFFF ? 1 : 0));
                }
                // A rate whose high half is zero counts as rising. The low half is not reset when
                // the high half stops at the target.
                high[side][i] = rate_high >= 0 ? std::min(high[side][i], target) : std::max(high[side][i], target);
            }
        }
        for (uint32_t side = 0; side < 2; ++side) {
            for (uint32_t kind = 0; kind < 2; ++kind) {
                for (int i = 0; i < 8; ++i) {
                    const int64_t gain = fraction_product(high[side][i], p[6 + kind]);
                    const int64_t in = h(0x4F0 + 16 * b + 2 * static_cast<uint32_t>(i));
                    const uint32_t place = buffers[side][kind] + 16 * b + 2 * static_cast<uint32_t>(i);
                    // The dry input at 0x4F0 is added to four separate buffers; the last ends at
                    // 0xF8F, below the state area at 0xFA0.
                    set_h(place, sat((h(place) * keep * 2 + 0x8000 + in * gain * 2) >> 16));
                }
            }
        }
    }
    for (uint32_t side = 0; side < 2; ++side) {
        for (uint32_t i = 0; i < 8; ++i) {
            set_h(0xFA0 + 32 * side + 2 * i, high[side][i]);
            set_h(0xFB0 + 32 * side + 2 * i, low[side][i]);
        }
    }
    // The volumes at 0xFE0 travel along with the gains, which is how a later command without init
    // finds them again.
    write(0xFA0, state, 80);
}

} // namespace audio_test
