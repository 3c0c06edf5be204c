/*
 * Turns a sender's address and port into a short code that can be typed, and that code into the
 * key and identifier both devices share. make_code and parse_code must agree on the bit layout,
 * and derive must give the same result on both sides, since nothing but the code passes between
 * them beforehand. The identifier then goes into the discovery messages and the request path,
 * while the key stays out of them.
 */
#include <sync/quarnsha.hpp>
#include <sync/wifi_code.hpp>

#include "cloud_crypto.hpp"
#include "cloud_random.hpp"
#include "code_letters.hpp"

#include <argon2.h>
#include <quarn/sockets.hpp>

#include <cstring>

namespace quarn::savesync::wifi {

namespace {

constexpr const char* alphabet = code_alphabet;
constexpr size_t code_length = 12;
// Names this protocol and its version on every device; changing it
// changes every identifier and key.
constexpr char salt_label[] = "quarn wifi sync v1 key";
static_assert(sizeof(salt_label) - 1 == 22);
constexpr uint32_t passes = 3;
constexpr uint32_t memory_kib = 4096;
constexpr uint32_t lanes = 1;
constexpr size_t stretched_size = 48;

int value_of(char c) {
    for (int value = 0; value < 32; ++value)
        if (alphabet[value] == c)
            return value;
    return -1;
}

} // namespace

std::string make_code(uint8_t octet3, uint8_t octet4, int32_t port) {
    uint8_t drawn[8];
    cloud::random_bytes(drawn, sizeof drawn);
    const uint32_t first = drawn[0];
    const uint32_t second = static_cast<uint32_t>(drawn[4]) | static_cast<uint32_t>(drawn[5]) << 8 |
                            static_cast<uint32_t>(drawn[6]) << 16 | static_cast<uint32_t>(drawn[7]) << 24;
    cloud::wipe(drawn, sizeof drawn);
    // Sixty bits from the top: 8 of octet3, 8 of octet4, 4 for the port and 40 random ones. Twelve
    // letters of five bits carry exactly that.
    const uint64_t value = static_cast<uint64_t>(octet3) << 52 | static_cast<uint64_t>(octet4) << 44 |
                           static_cast<uint64_t>((port + 4) % 16) << 40 | static_cast<uint64_t>(first) << 32 | second;
    std::string code;
    // The first letter takes bits 55 to 59 and the last one bits 0 to 4, the order in which
    // parse_code shifts them back in.
    for (size_t i = 0; i < code_length; ++i)
        code += alphabet[(value >> (55 - 5 * i)) % 32];
    return code;
}

// Spaces and dashes are skipped wherever they stand, so the form from group_code is accepted.
// `out` is written only on success.
bool parse_code(const std::string& typed, Code& out) {
    std::string text;
    uint64_t value = 0;
    for (const char c : typed) {
        if (c == ' ' || c == '-')
            continue;
        const int digit = value_of(read_alike(c));
        // Refusing a thirteenth letter also keeps the value within 60 bits.
        if (digit < 0 || text.size() == code_length)
            return false;
        // The alphabet's own letter is kept, not the typed one: derive works on this text, so a
        // look-alike must end up as the same character.
        text += alphabet[digit];
        value = value << 5 | static_cast<uint64_t>(digit);
    }
    if (text.size() != code_length)
        return false;
    out.text = text;
    out.octet3 = static_cast<uint8_t>(value >> 52);
    // The cast drops the octet3 bits that still stand above these eight.
    out.octet4 = static_cast<uint8_t>(value >> 44);
    // This undoes the (port + 4) % 16 of make_code only while first_port + 4 is a multiple of 16.
    out.port = static_cast<int32_t>((value >> 40) % 16) + first_port;
    return true;
}

// "ABCDEFGHJKLM" becomes "ABCD-EFGH-JKLM".
std::string group_code(const std::string& text) {
    std::string grouped;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            grouped += '-';
        grouped += text[i];
    }
    return grouped;
}

std::optional<cloud::Keys> derive(const std::string& code) {
    uint8_t stretched[stretched_size];
    // The library allocates the work area itself and fails without it;
    // its output is then unset.
    if (argon2i_hash_raw(passes, memory_kib, lanes, code.data(), code.size(), salt_label, sizeof(salt_label) - 1,
                         stretched, sizeof stretched) != ARGON2_OK) {
        cloud::wipe(stretched, sizeof stretched);
        return std::nullopt;
    }
    cloud::Keys keys;
    // The first 32 bytes are the key and the last 16 the identifier, so sending the identifier
    // shows no byte of the key.
    std::copy(stretched, stretched + 32, keys.key.begin());
    keys.id = quarnsha::hex(stretched + 32, 16);
    cloud::wipe(stretched, sizeof stretched);
    return keys;
}

std::string probe_message(const std::string& id) { return "QZSYNC? " + id; }
std::string answer_message(const std::string& id) { return "QZSYNC! " + id; }
std::string bundle_path(const std::string& id) { return "/qzsave/" + id; }

bool read_address(const std::string& text, uint8_t (&bytes)[4]) {
    // Strict dotted decimal: no sign, space or anything after the fourth
    // number slips through.
    in_addr address{};
    // inet_pton stops at the first NUL, so text hidden behind one has to be refused here.
    if (text.find('\0') != std::string::npos || ::inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    std::memcpy(bytes, &address.s_addr, 4);
    return true;
}

} // namespace quarn::savesync::wifi
