/*
 * Derives everything a six-digit pairing number stands for and seals the full code and slot under
 * it. The sealing device draws a number, and the other device types it; both then compute the same
 * identifier, proof and key from that number alone, apart from a random salt that travels in the
 * blob's header. Opening repeats the derivation and hands out the code only after the blob
 * authenticates and its content passes the format checks.
 */
#include <sync/cloud_codes.hpp>
#include <sync/cloud_pairing.hpp>
#include <sync/quarnsha.hpp>

#include "cloud_crypto.hpp"
#include "cloud_random.hpp"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace quarn::savesync::cloud {
namespace {

// Frozen like the code's words: every device must find the same offer from
// the same number. Twenty characters naming the product, pairing and the
// version.
constexpr char pairing_label[] = "velmor/pairing/ver-1";
static_assert(sizeof(pairing_label) - 1 == 20);
constexpr char magic[] = "QZP1";
constexpr size_t salt_size = 16;
// Magic and salt.
constexpr size_t header_size = 20;
// 4294 full rounds of 1,000,000 fit into 32 bits, so draws 0 to 4293999999 give each number
// equally often; the 967,296 values above would favour the low numbers and are drawn again.
constexpr uint32_t last_fair_draw = 4293999999u;

using Key = std::array<uint8_t, 32>;

// Argon2i over 8 MiB and three passes: each guess at a number costs that
// much, on top of the server's limit on lookups.
Key blob_key(const std::string& number, const uint8_t* salt) {
    const std::string password = std::string(pairing_label) + ": " + number;
    Key key{};
    // A nonzero result means the derivation could not get its memory, so it is raised as an
    // allocation failure and no half-made key is used.
    if (crypto_pwhash(key.data(), key.size(), password.data(), password.size(), salt, 3, 8u * 1024u * 1024u,
                      crypto_pwhash_ALG_ARGON2I13) != 0)
        throw std::bad_alloc();
    return key;
}

} // namespace

std::string PairKeys::proof_hex() const { return quarnsha::hex(proof.data(), proof.size()); }

std::string pair_number_from(const std::function<uint32_t()>& draw) {
    uint32_t value = draw();
    while (value > last_fair_draw)
        value = draw();
    char text[8];
    // Leading zeros are part of the number: a draw of 5000042 leaves 42 and becomes "000042".
    std::snprintf(text, sizeof(text), "%06u", value % 1000000u);
    return text;
}

std::string new_pair_number() {
    return pair_number_from([] {
        uint8_t bytes[4];
        random_bytes(bytes, sizeof(bytes));
        // The top byte is widened before its shift, since shifting a promoted int of 128 or more
        // by 24 would run into the sign bit.
        return static_cast<uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    });
}

// Spaces, tabs, line ends and dashes are skipped, so "123 456" and "123-456" both give "123456";
// any other character, or a count other than six digits, gives an empty string.
std::string normalize_pair_number(const std::string& typed) {
    std::string digits;
    for (char c : typed) {
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '-')
            continue;
        if (c < '0' || c > '9')
            return {};
        digits += c;
    }
    return digits.size() == 6 ? digits : std::string();
}

std::string group_pair_number(const std::string& text) {
    return text.size() == 6 ? text.substr(0, 3) + " " + text.substr(3) : text;
}

// The different prefixes keep the two values apart: the identifier appears in the address, and the
// proof cannot be read off it.
PairKeys pair_keys(const std::string& number) {
    PairKeys keys;
    const Digest id = keyed_hash(pairing_label, "id: " + number);
    keys.id = quarnsha::hex(id.data(), id.size());
    keys.proof = keyed_hash(pairing_label, "proof: " + number);
    return keys;
}

Bytes seal_pairing(const std::string& number, const std::string& code, int slot) {
    Bytes plain(code.begin(), code.end());
    // The slot travels as one digit after the code; a slot outside 1 to 3 is written as '1'.
    plain.push_back(static_cast<uint8_t>(slot >= 1 && slot <= 3 ? '0' + slot : '1'));
    Bytes blob(header_size);
    std::memcpy(blob.data(), magic, 4);
    // The salt must be in the header before the key is derived, because the key depends on it and
    // the opening device reads it from there.
    random_bytes(blob.data() + 4, salt_size);
    Key key = blob_key(number, blob.data() + 4);
    lock(blob, header_size, pair_keys(number).id, key.data(), plain);
    wipe(key.data(), key.size());
    wipe(plain.data(), plain.size());
    return blob;
}

// Only a code already in its normalized form opens: the sealing device
// never writes another.
bool open_pairing(const std::string& number, const Bytes& blob, std::string& code, int& slot) {
    // The exact size is checked first, so the magic and salt are read only from a blob of the
    // expected length.
    if (blob.size() != pairing_blob_size || std::memcmp(blob.data(), magic, 4) != 0)
        return false;
    Key key = blob_key(number, blob.data() + 4);
    Bytes plain;
    const bool opened = unlock(blob, header_size, pair_keys(number).id, key.data(), plain);
    wipe(key.data(), key.size());
    if (!opened)
        return false;
    // Code and digit are copied out before the plain bytes are wiped; the caller's code and slot
    // change only once both have passed.
    const std::string found(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(code_length));
    const char digit = static_cast<char>(plain[code_length]);
    wipe(plain.data(), plain.size());
    if (normalize_code(found) != found || found.empty() || digit < '1' || digit > '3')
        return false;
    code = found;
    slot = digit - '0';
    return true;
}

} // namespace quarn::savesync::cloud
