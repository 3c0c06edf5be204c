/*
 * Encodes and decodes ADPCM with one shared predictor, so the encoder measures its choices on the
 * samples the decoder will produce. For each frame of sixteen samples the encoder tries every
 * scale from 0 to 11 and keeps the one with the smallest squared error. Both directions carry the
 * last two decoded samples from one half-frame to the next, starting from zero, so frames must be
 * decoded in order from the first.
 */
#include "adpcm_reference.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game_audio_test {

namespace {

int16_t clamp16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, -32768, 32767)); }

struct History {
    int32_t two_before = 0;
    int32_t one_before = 0;
};

// The prediction of sample i of a half-frame from the history and the
// residuals before it, in 1/2048ths.
int64_t prediction(const Codebook& book, const History& history, const int32_t* residuals, int i) {
    int64_t sum = int64_t{book[i]} * history.two_before + int64_t{book[8 + i]} * history.one_before;
    // Only residuals before i are read, so the encoder can call this while still filling the
    // array. For i = 2 the loop adds book[9] * residuals[0] and book[8] * residuals[1].
    for (int k = 0; k < i; ++k)
        sum += int64_t{book[8 + i - k - 1]} * residuals[k];
    return sum;
}

// Decodes one half-frame of residuals (already scaled); updates the history.
void decode_half(const Codebook& book, History& history, const int32_t* residuals, int16_t* out) {
    // The residual is raised to 2048ths to match the prediction, and the shift then rounds down,
    // also below zero. Clamping touches the output and the next history, not the prediction inside
    // this half.
    for (int i = 0; i < 8; ++i)
        out[i] = clamp16((prediction(book, history, residuals, i) + int64_t{residuals[i]} * 2048) >> 11);
    history = {out[6], out[7]};
}

} // namespace

Codebook sine_codebook(double w) {
    const double c1 = 2 * std::cos(w);
    double impulse[10] = {1, c1};
    // The recurrence's response to a single 1. Sample i of a half-frame is then impulse[i + 1]
    // times the sample before it minus impulse[i] times the one two before, which gives the two
    // rows below.
    for (int n = 2; n < 10; ++n)
        impulse[n] = c1 * impulse[n - 1] - impulse[n - 2];
    Codebook book{};
    for (int i = 0; i < 8; ++i) {
        book[i] = static_cast<int16_t>(std::lround(-2048 * impulse[i]));
        book[8 + i] = static_cast<int16_t>(std::lround(2048 * impulse[i + 1]));
    }
    return book;
}

std::vector<uint8_t> encode_adpcm(const std::vector<int16_t>& samples, const Codebook& book) {
    std::vector<uint8_t> out;
    History history;
    // A short last frame is filled up with zeros: 20 samples give two frames, 18 bytes.
    for (size_t start = 0; start < samples.size(); start += 16) {
        int best_scale = 0;
        int64_t best_error = std::numeric_limits<int64_t>::max();
        std::array<int32_t, 16> best_nibbles{};
        History best_history;
        for (int scale = 0; scale <= 11; ++scale) {
            // Each scale starts from the same history, so a rejected attempt leaves no trace.
            History trial = history;
            std::array<int32_t, 16> nibbles{};
            int64_t error = 0;
            for (int half = 0; half < 2; ++half) {
                int32_t residuals[8] = {};
                int16_t decoded[8] = {};
                for (int i = 0; i < 8; ++i) {
                    const size_t n = start + static_cast<size_t>(8 * half + i);
                    const int32_t wanted = n < samples.size() ? samples[n] : 0;
                    const double needed =
                        (wanted * 2048.0 - static_cast<double>(prediction(book, trial, residuals, i))) / 2048.0;
                    // With 100 needed at scale 4, 6.25 rounds to 6 and the residual becomes 96.
                    // Small scales step finely but reach less far: 7 at scale 0, 14336 at scale
                    // 11.
                    const int32_t nibble =
                        std::clamp<int32_t>(static_cast<int32_t>(std::lround(needed / (1 << scale))), -8, 7);
                    nibbles[static_cast<size_t>(8 * half + i)] = nibble;
                    residuals[i] = nibble * (1 << scale);
                    // Must match decode_half exactly, or the error and the history would drift
                    // from what the decoder sees.
                    decoded[i] = clamp16((prediction(book, trial, residuals, i) + int64_t{residuals[i]} * 2048) >> 11);
                    error += int64_t{decoded[i] - wanted} * (decoded[i] - wanted);
                }
                trial = {decoded[6], decoded[7]};
            }
            // The strict comparison keeps the smallest scale on a tie, so silence gets scale 0.
            if (error < best_error) {
                best_error = error;
                best_scale = scale;
                best_nibbles = nibbles;
                best_history = trial;
            }
        }
        history = best_history;
        // The low four bits, the predictor, stay 0 for the single codebook.
        out.push_back(static_cast<uint8_t>(best_scale << 4));
        for (int i = 0; i < 16; i += 2)
            out.push_back(static_cast<uint8_t>(((best_nibbles[static_cast<size_t>(i)] & 0xF) << 4) |
                                               (best_nibbles[static_cast<size_t>(i) + 1] & 0xF)));
    }
    return out;
}

std::vector<int16_t> decode_adpcm(const std::vector<uint8_t>& frames, const Codebook& book) {
    std::vector<int16_t> out;
    History history;
    // Trailing bytes short of a whole frame are ignored. The encoder's zero padding comes back as
    // samples.
    for (size_t at = 0; at + 9 <= frames.size(); at += 9) {
        const int scale = frames[at] >> 4;
        int32_t residuals[16];
        for (int i = 0; i < 16; ++i) {
            const uint8_t packed = frames[at + 1 + static_cast<size_t>(i / 2)];
            int32_t nibble = i % 2 == 0 ? packed >> 4 : packed & 0xF;
            // Sign-extends the four bits: 0xD becomes -3.
            if (nibble >= 8)
                nibble -= 16;
            residuals[i] = nibble * (1 << scale);
        }
        int16_t decoded[16];
        decode_half(book, history, residuals, decoded);
        decode_half(book, history, residuals + 8, decoded + 8);
        out.insert(out.end(), decoded, decoded + 16);
    }
    return out;
}

} // namespace game_audio_test
