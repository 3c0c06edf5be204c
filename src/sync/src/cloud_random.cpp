#include "cloud_random.hpp"

#include <random>

namespace quarn::savesync::cloud {

// A fresh device per request, so no generator state outlives the draw.
void random_bytes(uint8_t* buffer, size_t count) {
    std::random_device device("/dev/urandom");
    for (size_t done = 0; done < count; done += 4) {
        const uint32_t value = device();
        for (size_t byte = 0; byte < 4 && done + byte < count; ++byte)
            buffer[done + byte] = static_cast<uint8_t>(value >> (8 * byte));
    }
}

} // namespace quarn::savesync::cloud
