// The program's dumped audio read back, and what a listener measures in
// it: levels, the power of a tone and the loudest frequency of a stretch.
// Positions are stereo frames of the dump, at the output device's rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sound_test {

class DumpedOutput {
public:
    // 32-bit float stereo, left first, at `rate` frames a second.
    DumpedOutput(const std::filesystem::path& file, double rate);

    size_t frames() const { return left_.size(); }
    double rate() const { return rate_; }
    // The largest magnitude of any sample.
    float peak() const;

    // The root mean square of both channels over the frames.
    double level(size_t from, size_t count) const;
    // The amplitude of a sine of that frequency in the frames (their sum
    // of both channels), through a Hann window.
    double tone(size_t from, size_t count, double frequency) const;
    // The frequency between `low` and `high` at which the frames are
    // loudest, to a hundredth of a hertz.
    double loudest(size_t from, size_t count, double low, double high) const;

private:
    std::vector<float> left_;
    std::vector<float> right_;
    double rate_;
};

} // namespace sound_test
