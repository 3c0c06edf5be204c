#include "cloud_random.hpp"

#include <sodium.h>

#include <new>

namespace quarn::savesync::cloud {

// The system's own secure source through libsodium, on every platform
// alike; libsodium only fails to start when the process cannot run it.
void random_bytes(uint8_t* buffer, size_t count) {
    if (sodium_init() < 0)
        throw std::bad_alloc();
    randombytes_buf(buffer, count);
}

} // namespace quarn::savesync::cloud
