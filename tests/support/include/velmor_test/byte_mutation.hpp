// Mutations for the bounded fuzz runs in the tests: each call changes a fuzz
// input in one of six ways, the sixth being the target's own (`special`,
// called with the input and a position in it), so that a target's lengths
// and counts are hit as often as its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace velmor_test {

template <typename Special>
void mutate_bytes(std::vector<uint8_t>& input, std::mt19937& random, Special special) {
    const size_t position = input.empty() ? 0 : random() % input.size();
    const auto at = input.begin() + static_cast<std::ptrdiff_t>(position);
    switch (random() % 6) {
    case 0:
        if (!input.empty())
            input[position] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
    case 1:
        if (!input.empty())
            input[position] = static_cast<uint8_t>(random());
        break;
    case 2:
        input.insert(at, static_cast<uint8_t>(random()));
        break;
    case 3:
        if (!input.empty())
            input.erase(at);
        break;
    case 4:
        input.resize(position);
        break;
    default:
        special(input, position);
        break;
    }
}

} // namespace velmor_test
