// A plain, sample-by-sample rendering of the audio commands, written from
// their formulas without the vector unit: the yardstick for the native
// microcode. Data memory is a flat big-endian array here.
#pragma once

#include <velmor_test/audio_task.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace audio_test {

class Reference {
public:
    // Takes console RAM as it is before the run and data memory as the
    // task run will leave it before the microcode starts.
    Reference(AudioTask& task, const std::vector<uint8_t>& scratch_before) {
        ram_.assign(task.rdram(), task.rdram() + 0x1000000 + 0x2000);
        const OSTask& record = task.task();
        read(0, record.microcode_data, 0xF80);
        for (uint32_t a = 0xF80; a < 0xFC0; ++a) {
            at(a) = scratch_before[a];
        }
        const auto* words = reinterpret_cast<const uint32_t*>(&record);
        for (uint32_t i = 0; i < 16; ++i) {
            set_word(0xFC0 + 4 * i, words[i]);
        }
    }

    // The list passes through the command buffer 40 commands at a time;
    // commands that read data memory there see it.
    void run(const std::vector<Command>& commands) {
        for (size_t k = 0; k < commands.size(); ++k) {
            if (k % 40 == 0) {
                for (size_t j = k; j < std::min(commands.size(), k + 40); ++j) {
                    set_word(static_cast<uint32_t>(0x2B0 + 8 * (j - k)), commands[j].w0);
                    set_word(static_cast<uint32_t>(0x2B0 + 8 * (j - k) + 4), commands[j].w1);
                }
            }
            execute(commands[k].w0, commands[k].w1);
        }
    }

    uint8_t dmem(uint32_t address) const { return d_[address & 0xFFF]; }
    uint8_t console_byte(uint32_t address) const { return ram_[(address - 0x80000000u) ^ 3u]; }

private:
    std::array<uint8_t, 4096> d_{};
    std::vector<uint8_t> ram_;

    static int64_t sat(int64_t v) { return std::clamp<int64_t>(v, -32768, 32767); }
    static int64_t unsigned_clamped_low(int64_t acc) {
        if (acc > 0x7FFFFFFF) {
            return 0xFFFF;
        }
        if (acc < -0x80000000ll) {
            return 0;
        }
        return acc & 0xFFFF;
    }
    static int16_t as_signed(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
    static int64_t u(int64_t v) { return v & 0xFFFF; }
    static int64_t fraction_multiply(int64_t a, int64_t b) { return sat((a * b * 2 + 0x8000) >> 16); }

    uint8_t& at(uint32_t a) { return d_[a & 0xFFF]; }
    int16_t h(uint32_t a) { return static_cast<int16_t>((at(a) << 8) | at(a + 1)); }
    void set_h(uint32_t a, int64_t v) {
        at(a) = static_cast<uint8_t>((v >> 8) & 0xFF);
        at(a + 1) = static_cast<uint8_t>(v & 0xFF);
    }
    void set_word(uint32_t a, uint32_t v) {
        set_h(a, v >> 16);
        set_h(a + 2, v & 0xFFFF);
    }
    int16_t constant(uint32_t vector, int lane) { return h(vector + 2 * static_cast<uint32_t>(lane)); }
    uint8_t& ram(uint32_t physical) { return ram_[physical ^ 3u]; }
    void read(uint32_t dm, uint32_t address, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            at(dm + i) = ram((address & 0xFFFFF8) + i);
        }
    }
    void write(uint32_t dm, uint32_t address, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            ram((address & 0xFFFFF8) + i) = at(dm + i);
        }
    }

    void execute(uint32_t w0, uint32_t w1) {
        const uint32_t opcode = (w0 >> 24) & 0x7F;
        switch (opcode) {
        case op_adpcm: adpcm(w0, w1); break;
        case op_clear: {
            const uint32_t n = std::max<uint32_t>(1, ((w1 & 0xFFFF) + 15) / 16) * 16;
            for (uint32_t i = 0; i < n; ++i) {
                at(0x4F0 + (w0 & 0xFFFF) + i) = 0;
            }
            break;
        }
        case op_envelope_mixer: envelope_mixer(w0, w1); break;
        case op_load_buffer: read(0x4F0 + (w0 & 0xFFF), w1, (w0 >> 12) & 0xFFF); break;
        case op_resample: resample(w0, w1); break;
        case op_save_buffer: write(0x4F0 + (w0 & 0xFFF), w1, (w0 >> 12) & 0xFFF); break;
        case op_set_volume: {
            const uint32_t flags = (w0 >> 16) & 0xFF;
            const uint32_t place = (flags & 4) == 0 ? 0xFE0 : (flags & 2) == 0 ? 0xFE6 : 0xFEC;
            set_h(place == 0xFEC ? 0xFF0 : place, w0 & 0xFFFF);
            set_word(place == 0xFEC ? 0xFEC : place + 2, w1);
            break;
        }
        case op_move: {
            const uint32_t n = std::max<uint32_t>(1, ((w1 & 0xFFFF) + 15) / 16) * 16;
            for (uint32_t chunk = 0; chunk < n; chunk += 16) {
                uint8_t bytes[16];
                for (uint32_t k = 0; k < 16; ++k) {
                    bytes[k] = at(0x4F0 + (w0 & 0xFFFF) + chunk + k);
                }
                for (uint32_t k = 0; k < 16; ++k) {
                    at(0x4F0 + (w1 >> 16) + chunk + k) = bytes[k];
                }
            }
            break;
        }
        case op_load_codebook: read(0x3F0, w1, w0 & 0xFFFF); break;
        case op_mix: {
            const int64_t gain = static_cast<int16_t>(w0 & 0xFFFF);
            const int64_t keep = constant(0x50, 5);
            for (uint32_t i = 0; i < 184; ++i) {
                const uint32_t out = 0x4F0 + (w1 & 0xFFFF) + 2 * i;
                const uint32_t in = 0x4F0 + (w1 >> 16) + 2 * i;
                set_h(out, sat((h(out) * keep * 2 + 0x8000 + h(in) * gain * 2) >> 16));
            }
            break;
        }
        case op_interleave: {
            std::array<int16_t, 368> samples{};
            for (uint32_t j = 0; j < 184; ++j) {
                samples[2 * j] = h(0x9D0 + 2 * j);
                samples[2 * j + 1] = h(0xB40 + 2 * j);
            }
            for (uint32_t k = 0; k < 368; ++k) {
                set_h(0x4F0 + 2 * k, samples[k]);
            }
            break;
        }
        case op_set_loop:
            at(0xE) = 0;
            at(0xF) = static_cast<uint8_t>(w1 >> 16);
            at(0x10) = static_cast<uint8_t>(w1 >> 8);
            at(0x11) = static_cast<uint8_t>(w1);
            break;
        default: break;
        }
    }

    void adpcm(uint32_t w0, uint32_t w1) {
        const uint32_t state = w0 & 0xFFFFFF;
        const bool init = (w1 >> 28) & 1;
        const bool loop = (w1 >> 29) & 1;
        const int32_t length = static_cast<int32_t>((w1 >> 16) & 0xFFF);
        uint32_t in = 0x4F0 + ((w1 >> 12) & 0xF);
        uint32_t out = 0x4F0 + (w1 & 0xFFF);
        int64_t history[8] = {};
        if (!init) {
            const uint32_t source = loop ? (at(0xF) << 16) | (at(0x10) << 8) | at(0x11) : state;
            read(out, source, 32);
            for (uint32_t i = 0; i < 8; ++i) {
                history[i] = h(out + 16 + 2 * i);
            }
        }
        if (length != 0) {
            int32_t remaining = length;
            bool more = true;
            while (more) {
                out += 32;
                decode_frame(in, out, history);
                in += 9;
                more = remaining > 32;
                remaining -= 32;
            }
        }
        write(out, state, 32);
    }

    void decode_frame(uint32_t in, uint32_t out, int64_t history[8]) {
        const uint32_t scale = at(in) >> 4;
        const uint32_t predictor = at(in) & 0xF;
        int64_t c0[8];
        int64_t c1[8];
        for (uint32_t i = 0; i < 8; ++i) {
            c0[i] = h(0x3F0 + 32 * predictor + 2 * i);
            c1[i] = h(0x3F0 + 32 * predictor + 16 + 2 * i);
        }
        int64_t x[16];
        for (uint32_t j = 0; j < 16; ++j) {
            const auto packed = static_cast<uint16_t>(h(in + 1 + 2 * (j / 4)));
            const int64_t masked = packed & static_cast<uint16_t>(constant(0x20, static_cast<int>(j % 4)));
            x[j] = as_signed(masked * constant(0x28, static_cast<int>(j % 4)));
            if (scale <= 11) {
                x[j] = (x[j] * (0x8000 >> (11 - scale))) >> 16;
            }
        }
        int64_t h6 = history[6];
        int64_t h7 = history[7];
        for (uint32_t half = 0; half < 2; ++half) {
            int64_t result[8];
            for (uint32_t i = 0; i < 8; ++i) {
                int64_t sum = c0[i] * h6 + c1[i] * h7 + x[8 * half + i] * constant(0x50, 3);
                for (uint32_t k = 0; k < i; ++k) {
                    sum += c1[i - k - 1] * x[8 * half + k];
                }
                const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(sum));
                result[i] = sat((static_cast<int64_t>(wrapped) * constant(0x50, 1)) >> 16);
                set_h(out + 16 * half + 2 * i, result[i]);
            }
            h6 = result[6];
            h7 = result[7];
            if (half == 1) {
                std::copy(result, result + 8, history);
            }
        }
    }

    void resample(uint32_t w0, uint32_t w1) {
        const uint32_t state = w0 & 0xFFFFFF;
        const bool init = (w1 >> 30) != 0;
        const int64_t pitch = (w1 >> 14) & 0xFFFF;
        const uint32_t origin = ((w1 >> 2) & 0xFFF) + 0x4F0 - 8;
        const uint32_t output = (w1 & 3) == 0 ? 0x4F0 : 0x660;
        int16_t history[4] = {};
        int64_t start_fraction = 0;
        if (!init) {
            read(0xFA0, state, 16);
            for (uint32_t k = 0; k < 4; ++k) {
                history[k] = h(0xFA0 + 2 * k);
            }
            start_fraction = u(h(0xFA8));
        }
        for (uint32_t k = 0; k < 4; ++k) {
            set_h(origin + 2 * k, history[k]);
        }
        int64_t integer[8];
        int64_t fraction[8];
        auto positions = [&](bool first) {
            const int64_t last_integer = integer[7];
            const int64_t last_fraction = fraction[7];
            for (int i = 0; i < 8; ++i) {
                const int64_t one = constant(0x40, i);
                int64_t acc;
                if (first) {
                    const int64_t step = sat(sat(constant(0x30, i) - one) - one);
                    acc = one * start_fraction + step * pitch;
                } else {
                    acc = one * u(last_fraction) + one * last_integer * 65536 + constant(0x30, i) * pitch;
                }
                integer[i] = sat(acc >> 16);
                acc += u(one) * constant(0x50, 0);
                fraction[i] = as_signed(unsigned_clamped_low(acc));
            }
        };
        auto input_address = [&](int i) {
            return static_cast<uint32_t>(
                u(u(constant(0x40, i)) * static_cast<int16_t>(origin) + u(integer[i]) * constant(0x50, 2)));
        };
        for (uint32_t b = 0; b < 23; ++b) {
            positions(b == 0);
            uint32_t addresses[8];
            uint32_t tap_addresses[8];
            for (int i = 0; i < 8; ++i) {
                addresses[i] = input_address(i);
                const int64_t entry = (u(fraction[i]) * 0x40) >> 16;
                tap_addresses[i] = static_cast<uint32_t>(u(entry * constant(0x50, 4) + u(constant(0x40, i)) * 0xB0));
                set_h(0xFB0 + 2 * static_cast<uint32_t>(i), addresses[i]);
                set_h(0xFC0 + 2 * static_cast<uint32_t>(i), tap_addresses[i]);
            }
            for (int i = 0; i < 8; ++i) {
                const uint32_t address = addresses[i];
                const uint32_t taps = tap_addresses[i];
                int64_t p[4];
                for (uint32_t k = 0; k < 4; ++k) {
                    p[k] = fraction_multiply(h(address + 2 * k), h(taps + 2 * k));
                }
                set_h(output + 16 * b + 2 * static_cast<uint32_t>(i), sat(sat(p[0] + p[1]) + sat(p[2] + p[3])));
            }
        }
        positions(false);
        const uint32_t next = input_address(0);
        for (uint32_t k = 0; k < 4; ++k) {
            set_h(0xFA0 + 2 * k, h(next + 2 * k));
        }
        set_h(0xFA8, fraction[0]);
        write(0xFA0, state, 16);
    }

    void envelope_mixer(uint32_t w0, uint32_t w1) {
        const bool init = (w0 >> 16) & 1;
        const uint32_t state = w1 & 0xFFFFFF;
        // Per side: high and low parts of the volume per lane.
        int64_t high[2][8] = {};
        int64_t low[2][8] = {};
        if (!init) {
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
        const int64_t gains[2] = {p[6], p[7]};
        const uint32_t buffers[2][2] = {{0x9D0, 0xCB0}, {0xB40, 0xE20}};
        for (uint32_t b = 0; b < 23; ++b) {
            for (uint32_t side = 0; side < 2; ++side) {
                const int64_t target = p[3 * side];
                const int64_t rate_high = p[3 * side + 1];
                const int64_t rate_low = u(p[3 * side + 2]);
                const int64_t start = side == 0 ? h(0xFF0) : static_cast<int16_t>(w0 & 0xFFFF);
                for (int i = 0; i < 8; ++i) {
                    if (init && b == 0) {
                        const int64_t ramp = u(constant(0xA0, i));
                        const int64_t acc =
                            ((ramp * rate_low) >> 16) + ramp * rate_high + constant(0x40, i) * start * 65536;
                        high[side][i] = sat(acc >> 16);
                        low[side][i] = unsigned_clamped_low(acc);
                    } else {
                        const int64_t sum = low[side][i] + rate_low;
                        low[side][i] = sum & 0xFFFF;
                        high[side][i] = sat(high[side][i] + rate_high + (sum > 0xFFFF ? 1 : 0));
                    }
                    high[side][i] = rate_high >= 0 ? std::min(high[side][i], target) : std::max(high[side][i], target);
                    const int64_t in = h(0x4F0 + 16 * b + 2 * static_cast<uint32_t>(i));
                    for (uint32_t kind = 0; kind < 2; ++kind) {
                        const int64_t gain = fraction_multiply(high[side][i], gains[kind]);
                        const uint32_t place = buffers[side][kind] + 16 * b + 2 * static_cast<uint32_t>(i);
                        set_h(place, sat((h(place) * constant(0x50, 5) * 2 + 0x8000 + in * gain * 2) >> 16));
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
        write(0xFA0, state, 80);
    }
};

} // namespace audio_test
