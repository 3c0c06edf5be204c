// A plain ADPCM codec for tests, written from the sample format: frames of
// nine bytes (scale and predictor, then sixteen 4-bit residuals), each
// sample predicted from the two before it through an order-2 codebook of
// two rows of eight coefficients in 1/2048ths.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace game_audio_test {

// Row 0 weighs the sample two before a half-frame, row 1 the one before;
// row 1 also carries a residual's effect on the samples after it.
using Codebook = std::array<int16_t, 16>;

// The codebook of x[n] = 2 cos(w) x[n-1] - x[n-2], which a sine of angular
// step w follows exactly.
Codebook sine_codebook(double w);

std::vector<uint8_t> encode_adpcm(const std::vector<int16_t>& samples, const Codebook& book);
std::vector<int16_t> decode_adpcm(const std::vector<uint8_t>& frames, const Codebook& book);

} // namespace game_audio_test
