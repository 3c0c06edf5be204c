// Pitch resampling: each output sample is a four-tap filter over the input
// around a fixed-point position that advances by the pitch per sample. The
// tap set is chosen by the top six bits of the position's fraction.
#include "audio_microcode.hpp"

namespace dideve::rsp::audio {

namespace {

// The filter's product of one sample and one tap, rounded as the vector
// unit's fractional multiply does.
int16_t filter_product(int16_t sample, int16_t tap) {
    return detail::clamp_signed((static_cast<int64_t>(sample) * tap * 2 + 0x8000) >> 16);
}

int16_t filter_output(uint32_t input_address, uint32_t tap_address) {
    int16_t products[4];
    for (uint32_t k = 0; k < 4; ++k) {
        products[k] = filter_product(static_cast<int16_t>(read_dmem_half(input_address + 2 * k)),
                                     static_cast<int16_t>(read_dmem_half(tap_address + 2 * k)));
    }
    const int16_t low_pair = detail::clamp_signed(products[0] + products[1]);
    const int16_t high_pair = detail::clamp_signed(products[2] + products[3]);
    return detail::clamp_signed(low_pair + high_pair);
}

struct Positions {
    Vector integer;
    Vector fraction;
};

struct ResampleConstants {
    Vector step;    // the vector at 0x030
    Vector one;     // the vector at 0x040
    Vector fraction_offset;
    Vector sample_bytes;
    Vector tap_bytes;
};

ResampleConstants read_resample_constants() {
    const Vector c50 = load_vector(constants_50);
    return {load_vector(constants_30), load_vector(constants_40), broadcast(c50, 0), broadcast(c50, 2),
            broadcast(c50, 4)};
}

// Positions of the next block, continuing from lane 7 of the block before.
Positions next_positions(VectorUnit& vu, const ResampleConstants& constants, const Positions& previous,
                         const Vector& pitch) {
    vmudm(vu, constants.one, broadcast(previous.fraction, 7));
    vmadh(vu, constants.one, broadcast(previous.integer, 7));
    Positions next;
    next.integer = vmadm(vu, constants.step, pitch);
    next.fraction = vmadn(vu, constants.one, constants.fraction_offset);
    return next;
}

// The input and filter addresses keep the low 16 bits of their sums.
Vector address_sum(const Vector& a, const Vector& b, const Vector& c, const Vector& d) {
    return detail::each_lane([&](int i) {
        return static_cast<int16_t>(detail::u(a.lane[i]) * b.lane[i] + detail::u(c.lane[i]) * d.lane[i]);
    });
}

Vector input_addresses(const ResampleConstants& constants, const Positions& positions, const Vector& origin) {
    return address_sum(constants.one, origin, positions.integer, constants.sample_bytes);
}

// Four registers carry two outputs each, output r in lanes 0-3 and output
// r + 4 in lanes 4-7; the lane masks weigh them into one vector.
Vector gather_outputs(VectorUnit& vu, const Vector& outputs) {
    std::array<Vector, 4> carriers;
    for (int r = 0; r < 4; ++r) {
        carriers[r] = detail::each_lane([&](int i) { return outputs.lane[(i & 4) + r]; });
    }
    vmudn(vu, load_vector(lane_masks), carriers[0]);
    vmadn(vu, load_vector(lane_masks + 16), carriers[1]);
    vmadn(vu, load_vector(lane_masks + 32), carriers[2]);
    return vmadn(vu, load_vector(lane_masks + 48), carriers[3]);
}

} // namespace

void resample(Run& run) {
    VectorUnit& vu = run.vu;
    const uint32_t state = run.w0 & 0xFFFFFF;
    const bool init = (run.w1 >> 30) != 0;
    const Vector pitch = splat(static_cast<int16_t>((run.w1 >> 14) & 0xFFFF));
    const uint32_t output = (run.w1 & 3) == 0 ? work_area : second_resample_output;
    // Positions count from four history samples stored just before the input.
    const uint32_t origin = ((run.w1 >> 2) & 0xFFF) + work_area - 8;

    std::array<uint16_t, 4> history{};
    uint16_t start_fraction = 0;
    if (!init) {
        dma_read(run.rdram, command_state, state, 15);
        for (uint32_t k = 0; k < 4; ++k) {
            history[k] = read_dmem_half(command_state + 2 * k);
        }
        start_fraction = read_dmem_half(command_state + 8);
    }
    for (uint32_t k = 0; k < 4; ++k) {
        write_dmem_half(origin + 2 * k, history[k]);
    }

    const ResampleConstants constants = read_resample_constants();
    const Vector first_step = vsub(vu, vsub(vu, constants.step, constants.one), constants.one);
    const Vector origin_vector = splat(static_cast<int16_t>(origin));
    const Vector filter_base = splat(static_cast<int16_t>(filter_table));
    const Vector fraction_to_entry = splat(0x40);

    vmudm(vu, constants.one, splat(static_cast<int16_t>(start_fraction)));
    Positions positions;
    positions.integer = vmadm(vu, first_step, pitch);
    positions.fraction = vmadn(vu, constants.one, constants.fraction_offset);

    for (uint32_t b = 0; b < blocks; ++b) {
        if (b > 0) {
            positions = next_positions(vu, constants, positions, pitch);
        }
        const Vector addresses = input_addresses(constants, positions, origin_vector);
        const Vector entries = vmudl(vu, positions.fraction, fraction_to_entry);
        const Vector taps = address_sum(entries, constants.tap_bytes, constants.one, filter_base);
        store_vector(addresses, resample_input_addresses);
        store_vector(taps, resample_filter_addresses);
        Vector samples;
        for (int i = 0; i < lanes; ++i) {
            samples.lane[i] = filter_output(static_cast<uint16_t>(addresses.lane[i]),
                                            static_cast<uint16_t>(taps.lane[i]));
        }
        store_quad(gather_outputs(vu, samples), output + 16 * b);
    }

    // The state keeps the four input samples where the next output would
    // start and that position's fraction; its last six bytes stay as they are.
    const Positions next = next_positions(vu, constants, positions, pitch);
    const auto next_address = static_cast<uint16_t>(input_addresses(constants, next, origin_vector).lane[0]);
    for (uint32_t k = 0; k < 4; ++k) {
        write_dmem_half(command_state + 2 * k, read_dmem_half(next_address + 2 * k));
    }
    write_dmem_half(command_state + 8, static_cast<uint16_t>(next.fraction.lane[0]));
    dma_write(run.rdram, command_state, state, 15);
}

} // namespace dideve::rsp::audio
