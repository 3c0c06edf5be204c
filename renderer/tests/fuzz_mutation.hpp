// Mutations of a fuzz target's seed inputs for the bounded runs in the
// tests: flipped bits, fields overwritten with extreme values, cut and
// repeated regions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace lantern_test {

inline void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    if (input.size() < 8) {
        input.resize(8);
    }
    const size_t at = random() % (input.size() - 4);
    switch (random() % 5) {
    case 0:
        input[random() % input.size()] ^= uint8_t(1u << (random() % 8));
        break;
    case 1: {
        // Sizes, offsets and lengths are where files go wrong.
        static constexpr uint32_t extremes[] = {0, 1, 0xFFFF, 0xFFFFFFFF, 0x7FFFFFFF, 0x10000};
        const uint32_t value = (random() % 2) ? extremes[random() % 6] : uint32_t(random());
        for (size_t i = 0; i < 4; i++) {
            input[at + i] = uint8_t(value >> (8 * i));
        }
        break;
    }
    case 2:
        input.resize(at + 4);
        break;
    case 3: {
        const size_t length = std::min<size_t>(input.size() - at, 1 + random() % 64);
        const std::vector<uint8_t> copy(input.begin() + std::ptrdiff_t(at),
                                        input.begin() + std::ptrdiff_t(at + length));
        input.insert(input.begin() + std::ptrdiff_t(random() % input.size()), copy.begin(), copy.end());
        break;
    }
    case 4:
        input.erase(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + 1));
        break;
    }
}

} // namespace lantern_test
