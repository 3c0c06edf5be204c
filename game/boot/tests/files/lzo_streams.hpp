// Compressed streams for the decoder's tests, made by the reference
// library.
#pragma once

#include <cstdint>
#include <vector>

namespace boot_test {

// LZO1X-1 and LZO1X-999 streams made by liblzo2.
std::vector<uint8_t> lzo_compress(const std::vector<uint8_t>& data, bool best);

} // namespace boot_test
