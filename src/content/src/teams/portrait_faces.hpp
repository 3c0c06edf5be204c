// The game's 4-bit indexed images, as the two half faces are stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

struct Ci4 {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels; // one palette index per pixel, in file order
    std::array<uint16_t, 16> palette{};
};

// The game file of that name as an indexed image; none for a file that is
// missing, of another format or too short for its size.
std::optional<Ci4> read_ci4(const std::string& name);

} // namespace quarn
