/*
 * Turns digest bytes into lowercase hex text and offers SHA-256, SHA-1 and a short keyed tag in
 * that form, on top of the raw digest functions.
 */
#include <sync/quarnsha.hpp>

namespace quarnsha {

std::string hex(const void* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    const auto* at = static_cast<const uint8_t*>(bytes);
    std::string text(2 * count, '0');
    for (size_t i = 0; i < count; ++i) {
        // The high four bits come first: the byte 0x3A becomes "3a".
        text[2 * i] = digits[at[i] >> 4];
        text[2 * i + 1] = digits[at[i] & 15];
    }
    return text;
}

std::string sha256_hex(const void* bytes, size_t count) {
    uint8_t digest[32];
    sha256(bytes, count, digest);
    return hex(digest, sizeof(digest));
}

std::string sha1_hex(const void* bytes, size_t count) {
    uint8_t digest[20];
    sha1(bytes, count, digest);
    return hex(digest, sizeof(digest));
}

std::string command_tag(const std::string& key, const std::string& first, const std::string& second) {
    const std::string message = first + "|" + second;
    uint8_t mac[32];
    hmac_sha256(key.data(), key.size(), message.data(), message.size(), mac);
    // Only the first 8 of the 32 MAC bytes are used, so the tag has 16 characters.
    return hex(mac, 8);
}

} // namespace quarnsha
