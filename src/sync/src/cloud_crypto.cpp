/*
 * Hashes with a key and seals blobs using libsodium. A sealed blob is the caller's header, then
 * the nonce, the tag and the ciphertext; lock writes this layout and unlock reads it with the same
 * offsets. The header stays readable but is authenticated together with the id, so a blob opened
 * under another id or with a changed header is refused.
 */
#include "cloud_crypto.hpp"

#include "cloud_random.hpp"

#include <sodium.h>

#include <new>

namespace quarn::savesync::cloud {
namespace {

// libsodium picks its fastest routines once; it is safe to ask from any
// thread and only fails when the process cannot run it at all.
void sodium_ready() {
    // The answer is kept, so after a failure each later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::bad_alloc();
}

// The blob must hold at least header bytes; lock resizes it first and unlock checks its size
// first.
Bytes authenticated(const Bytes& blob, size_t header, const std::string& id) {
    Bytes data(blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(header));
    data.insert(data.end(), id.begin(), id.end());
    return data;
}

} // namespace

Digest keyed_hash(const std::string& key, const std::string& message) {
    sodium_ready();
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const uint8_t*>(message.data()), message.size(),
                       reinterpret_cast<const uint8_t*>(key.data()), key.size());
    return digest;
}

// The header bytes must be filled in before the call, because they go into the authenticated data.
void lock(Bytes& blob, size_t header, const std::string& id, const uint8_t key[32], const Bytes& plain) {
    sodium_ready();
    blob.resize(header + nonce_size + tag_size + plain.size());
    // Taken after the resize, which may move the buffer. With an 8-byte header, a 24-byte nonce
    // and a 16-byte tag, the ciphertext starts at 48.
    uint8_t* nonce = blob.data() + header;
    random_bytes(nonce, nonce_size);
    const Bytes data = authenticated(blob, header, id);
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(blob.data() + header + nonce_size + tag_size,
                                                        nonce + nonce_size, nullptr, plain.data(), plain.size(),
                                                        data.data(), data.size(), nullptr, nonce, key);
}

bool unlock(const Bytes& blob, size_t header, const std::string& id, const uint8_t key[32], Bytes& plain) {
    sodium_ready();
    // Cleared first, so a failure never leaves older plaintext behind.
    plain.clear();
    const size_t start = header + nonce_size + tag_size;
    if (blob.size() < start)
        return false;
    Bytes opened(blob.size() - start);
    const Bytes data = authenticated(blob, header, id);
    const uint8_t* nonce = blob.data() + header;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(opened.data(), nullptr, blob.data() + start, opened.size(),
                                                            nonce + nonce_size, data.data(), data.size(), nonce,
                                                            key) != 0) {
        wipe(opened.data(), opened.size());
        return false;
    }
    plain = std::move(opened);
    return true;
}

// Unlike a plain memset, sodium_memzero isn't dropped by the optimizer when the memory is not read
// again.
void wipe(void* bytes, size_t count) { sodium_memzero(bytes, count); }

} // namespace quarn::savesync::cloud
