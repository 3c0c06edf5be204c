/*
 * Reads a dump of stereo float frames into two parallel channel arrays once, at construction, and
 * answers each measurement from them. Peak and level work on the raw samples, while tone and
 * loudest first window a stretch and then correlate it with a rotating phasor. Positions are not
 * range-checked, so a caller keeps from + count within frames().
 */
#include "dumped_output.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>

namespace sound_test {
namespace {

// The frames' two channels summed, through a Hann window, and the window's
// sum, by which an amplitude is scaled.
struct Windowed {
    std::vector<double> samples;
    double weight = 0;
};

// Needs a count of at least 2, since the divisor is count - 1. Five frames get the weights 0, 0.5,
// 1, 0.5, 0, which sum to 2.
Windowed windowed(const std::vector<float>& left, const std::vector<float>& right, size_t from, size_t count) {
    Windowed out;
    out.samples.resize(count);
    for (size_t n = 0; n < count; ++n) {
        const double w =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(count - 1));
        out.samples[n] = w * (static_cast<double>(left[from + n]) + right[from + n]);
        out.weight += w;
    }
    return out;
}

double amplitude(const Windowed& frames, double rate, double frequency) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * frequency / rate);
    std::complex<double> turn = 1;
    std::complex<double> sum = 0;
    for (const double sample : frames.samples) {
        sum += sample * turn;
        turn *= step;
    }
    // A real sine splits evenly between its positive and negative frequency, hence the doubling. A
    // sine of 0.5 in both channels reads as about 1, because the channels were summed.
    return 2 * std::abs(sum) / frames.weight;
}

} // namespace

DumpedOutput::DumpedOutput(const std::filesystem::path& file, double rate) : rate_(rate) {
    std::ifstream in(file, std::ios::binary);
    float frame[2];
    // An incomplete last frame fails the read and is dropped, so both channels stay equally long.
    // A file that can't be opened leaves them empty.
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        left_.push_back(frame[0]);
        right_.push_back(frame[1]);
    }
}

float DumpedOutput::peak() const {
    float largest = 0;
    for (size_t i = 0; i < frames(); ++i)
        largest = std::max({largest, std::fabs(left_[i]), std::fabs(right_[i])});
    return largest;
}

double DumpedOutput::level(size_t from, size_t count) const {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(left_[i]) * left_[i] + static_cast<double>(right_[i]) * right_[i];
    // Both channels add to the sum, hence twice the count: a constant 0.5 in both gives 0.5.
    return std::sqrt(sum / (2.0 * static_cast<double>(count)));
}

double DumpedOutput::tone(size_t from, size_t count, double frequency) const {
    return amplitude(windowed(left_, right_, from, count), rate_, frequency);
}

double DumpedOutput::loudest(size_t from, size_t count, double low, double high) const {
    const Windowed frames = windowed(left_, right_, from, count);
    // A quarter of the window's frequency resolution finds the main lobe;
    // a golden-section search narrows it down.
    const double step = rate_ / static_cast<double>(count) / 4;
    double best = low;
    // Below any amplitude, so even silence selects the first candidate.
    double best_amplitude = -1;
    for (double f = low; f <= high; f += step) {
        const double a = amplitude(frames, rate_, f);
        if (a > best_amplitude) {
            best_amplitude = a;
            best = f;
        }
    }
    const double golden = (std::sqrt(5.0) - 1) / 2;
    // The peak is taken to lie within one step of the best candidate. At 48000 frames a second and
    // a count of 4800 the step is 2.5 Hz, and 13 passes shrink the 5 Hz bracket below 0.01.
    double a = best - step;
    double b = best + step;
    while (b - a > 0.01) {
        const double c = b - golden * (b - a);
        const double d = a + golden * (b - a);
        if (amplitude(frames, rate_, c) > amplitude(frames, rate_, d))
            b = d;
        else
            a = c;
    }
    return (a + b) / 2;
}

} // namespace sound_test
