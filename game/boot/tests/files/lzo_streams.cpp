/*
 * Compresses a buffer in one call to liblzo2, with LZO1X-999 when best is set and LZO1X-1
 * otherwise, and throws if the library fails.
 */
#include "lzo_streams.hpp"

#include <lzo/lzo1x.h>

#include <stdexcept>

namespace boot_test {

std::vector<uint8_t> lzo_compress(const std::vector<uint8_t>& data, bool best) {
    if (lzo_init() != LZO_E_OK)
        throw std::runtime_error("liblzo2 did not start");
    // Room for data that does not shrink: 0x2000 bytes get 8192 + 512 + 67 = 8771.
    std::vector<uint8_t> out(data.size() + data.size() / 16 + 64 + 3);
    std::vector<uint8_t> work(best ? LZO1X_999_MEM_COMPRESS : LZO1X_1_MEM_COMPRESS);
    lzo_uint length = out.size();
    const int status = best ? lzo1x_999_compress(data.data(), data.size(), out.data(), &length, work.data())
                            : lzo1x_1_compress(data.data(), data.size(), out.data(), &length, work.data());
    if (status != LZO_E_OK)
        throw std::runtime_error("liblzo2 could not compress");
    out.resize(length);
    return out;
}

} // namespace boot_test
