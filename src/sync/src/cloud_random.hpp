// The secure random source of Cloud Sync: codes, nonces, salts, pairing
// numbers and tokens.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quarn::savesync::cloud {

// Each 32-bit draw fills four bytes, least significant first; what the last
// draw has beyond the count is dropped.
void random_bytes(uint8_t* buffer, size_t count);

} // namespace quarn::savesync::cloud
