// The secure random source of Cloud Sync: codes, nonces, salts, pairing
// numbers and tokens.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quarn::savesync::cloud {

void random_bytes(uint8_t* buffer, size_t count);

} // namespace quarn::savesync::cloud
