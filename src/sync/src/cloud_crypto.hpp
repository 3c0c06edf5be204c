// The primitives under sync codes, sealed bundles and pairing blobs, over
// libsodium: keyed BLAKE2b, XChaCha20-Poly1305 with a detached tag, and
// wiping. Both blob kinds lay out a plain header, a 24-byte nonce, a 16-byte
// tag and the ciphertext, and authenticate the header followed by a
// 64-character identifier, so one pair of calls seals and opens both.
#pragma once

#include <sync/files.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quarn::savesync::cloud {

inline constexpr size_t nonce_size = 24;
inline constexpr size_t tag_size = 16;

using Digest = std::array<uint8_t, 32>;

Digest keyed_hash(const std::string& key, const std::string& message);
// The blob holds `header` bytes already; the nonce is drawn here, the tag
// and ciphertext appended.
void lock(Bytes& blob, size_t header, const std::string& id, const uint8_t key[32], const Bytes& plain);
// Empty `plain` and false unless the blob authenticates.
bool unlock(const Bytes& blob, size_t header, const std::string& id, const uint8_t key[32], Bytes& plain);
void wipe(void* bytes, size_t count);

} // namespace quarn::savesync::cloud
