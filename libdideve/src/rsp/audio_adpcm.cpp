// ADPCM decoding of the game's compressed sound: frames of nine bytes, a
// header byte (scale and predictor) and sixteen four-bit samples, each
// predicted from the two samples before it through the codebook.
#include "audio_microcode.hpp"

namespace dideve::rsp::audio {

namespace {

inline constexpr uint32_t frame_bytes = 9;
inline constexpr uint32_t frame_output_bytes = 32;

struct DecoderConstants {
    std::array<uint16_t, 4> masks;
    std::array<int16_t, 4> multipliers;
    Vector nibble_weight;
    Vector output_scale;
};

DecoderConstants read_decoder_constants() {
    DecoderConstants constants{};
    for (int k = 0; k < 4; ++k) {
        constants.masks[k] = read_dmem_half(adpcm_masks + 2 * static_cast<uint32_t>(k));
        constants.multipliers[k] = constant_lane(adpcm_multipliers, k);
    }
    constants.nibble_weight = splat(constant_lane(constants_50, 3));
    constants.output_scale = splat(constant_lane(constants_50, 1));
    return constants;
}

// Eight samples from two big-endian halfwords of nibbles: each nibble is
// masked in place and multiplied up to the top of its lane.
Vector unpack_nibbles(const DecoderConstants& constants, uint16_t first, uint16_t second) {
    Vector samples;
    for (int j = 0; j < lanes; ++j) {
        const uint16_t packed = j < 4 ? first : second;
        const uint32_t product = static_cast<uint32_t>(packed & constants.masks[j % 4]) *
                                 static_cast<uint32_t>(static_cast<int32_t>(constants.multipliers[j % 4]));
        samples.lane[j] = static_cast<int16_t>(product);
    }
    return samples;
}

// The predictor's coefficients: two rows, and the second row shifted down
// by one lane per earlier sample of the half-frame.
struct Predictor {
    Vector first_row;
    Vector second_row;
    std::array<Vector, 7> shifted;
};

Predictor read_predictor(uint32_t index) {
    Predictor predictor;
    const uint32_t entry = codebook + 32 * index;
    predictor.first_row = load_vector(entry);
    predictor.second_row = load_vector(entry + 16);
    for (int k = 0; k < 7; ++k) {
        for (int i = 0; i < lanes; ++i) {
            predictor.shifted[k].lane[i] = i > k ? predictor.second_row.lane[i - k - 1] : 0;
        }
    }
    return predictor;
}

// Eight output samples from eight scaled nibbles and the two samples before
// them. The sum builds in the accumulator's upper 32 bits, then scales back
// to 16 bits with clamping.
Vector predict_half(VectorUnit& vu, const DecoderConstants& constants, const Predictor& predictor,
                    const Vector& samples, const Vector& previous) {
    vmudh(vu, predictor.first_row, broadcast(previous, 6));
    vmadh(vu, predictor.second_row, broadcast(previous, 7));
    for (int k = 0; k < 7; ++k) {
        vmadh(vu, predictor.shifted[k], broadcast(samples, k));
    }
    vmadh(vu, samples, constants.nibble_weight);
    Vector middle;
    Vector high;
    for (int i = 0; i < lanes; ++i) {
        middle.lane[i] = static_cast<int16_t>(vu.accumulator[i] >> 16);
        high.lane[i] = static_cast<int16_t>(vu.accumulator[i] >> 32);
    }
    vmudn(vu, middle, constants.output_scale);
    return vmadh(vu, high, constants.output_scale);
}

void decode_frame(VectorUnit& vu, const DecoderConstants& constants, uint32_t input, uint32_t output) {
    const uint8_t header = dmem_byte(input);
    const uint32_t scale = header >> 4;
    const Predictor predictor = read_predictor(header & 0xF);
    Vector first = unpack_nibbles(constants, read_dmem_half(input + 1), read_dmem_half(input + 3));
    Vector second = unpack_nibbles(constants, read_dmem_half(input + 5), read_dmem_half(input + 7));
    // Scales 12 to 15 would shift past the nibble's place; the console
    // leaves those samples as they are.
    if (scale <= 11) {
        const Vector multiplier = splat(static_cast<int16_t>(0x8000u >> (11 - scale)));
        first = vmudm(vu, first, multiplier);
        second = vmudm(vu, second, multiplier);
    }
    Vector& history = vu.reg[adpcm_history];
    const Vector first_out = predict_half(vu, constants, predictor, first, history);
    const Vector second_out = predict_half(vu, constants, predictor, second, first_out);
    store_quad(first_out, output);
    store_quad(second_out, output + 16);
    history = second_out;
}

} // namespace

void adpcm_decode(Run& run) {
    const uint32_t state = run.w0 & 0xFFFFFF;
    const bool init = (run.w1 >> 28) & 1;
    const bool loop = (run.w1 >> 29) & 1;
    uint32_t input = work_address((run.w1 >> 12) & 0xF);
    uint32_t output = work_address(run.w1 & 0xFFF);
    Vector& history = run.vu.reg[adpcm_history];
    if (init) {
        history = Vector{};
    } else {
        const uint32_t source = loop ? read_dmem_word(loop_state_address) : state;
        dma_read(run.rdram, output, source, 31);
        load_quad(history, output + 16);
    }
    const auto length = static_cast<int32_t>((run.w1 >> 16) & 0xFFF);
    if (length != 0) {
        const DecoderConstants constants = read_decoder_constants();
        bool more = true;
        for (int32_t remaining = length; more; remaining -= 32) {
            output = (output + frame_output_bytes) & dmem_mask;
            decode_frame(run.vu, constants, input, output);
            input = (input + frame_bytes) & dmem_mask;
            more = remaining > 32;
        }
    }
    dma_write(run.rdram, output, state, 31);
}

} // namespace dideve::rsp::audio
