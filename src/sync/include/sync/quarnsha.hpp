// The program's hashing helpers: SHA-256 (incremental and one-shot),
// HMAC-SHA-256, SHA-1 and lower-case hexadecimal text. The digests come from
// the system's crypto library (OpenSSL on Linux, CNG on Windows: one file
// each); the interface and the text forms are ours, and every text is
// lower-case hexadecimal without separators or prefix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarnsha {

// One message: feed it with `update`, then `final` once.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* bytes, size_t count);
    void final(uint8_t digest[32]);

private:
    struct Context;
    Context* context_;
};

void sha256(const void* bytes, size_t count, uint8_t digest[32]);
void sha1(const void* bytes, size_t count, uint8_t digest[20]);
void hmac_sha256(const void* key, size_t key_length, const void* message, size_t message_length, uint8_t mac[32]);
std::string hex(const void* bytes, size_t count);
std::string sha256_hex(const void* bytes, size_t count);
std::string sha1_hex(const void* bytes, size_t count);
// The first 8 bytes of HMAC-SHA-256 of first + "|" + second under the key.
std::string command_tag(const std::string& key, const std::string& first, const std::string& second);

} // namespace quarnsha
