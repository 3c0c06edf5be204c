// Cloud Sync needs no account: every device of a player shares one sync
// code, and from the code and a slot (1 to 3) each device derives the
// slot's name on the server, the key of its sealed saves and the token that
// lets it write there. The server only ever stores sealed blobs: the bundle
// encrypted and authenticated behind a short plain header.
#pragma once

#include <sync/files.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quarn::savesync::cloud {

inline constexpr size_t code_length = 24;
// Magic and revision, nonce, tag.
inline constexpr size_t seal_overhead = 52;

struct Keys {
    // 64 lower-case hexadecimal characters: the slot's name on the server.
    std::string id;
    std::array<uint8_t, 32> key{};
    std::array<uint8_t, 32> token{};

    std::string token_hex() const;
};

struct Opened {
    bool ok = false;
    uint64_t rev = 0;
    Bytes bundle;
    std::string error;
};

std::string new_code();
// Upper case without separators, O read as 0 and I and L as 1; empty when
// the text is not 24 letters of the code's alphabet.
std::string normalize_code(const std::string& text);
// "-" before every fourth character, for display.
std::string group_code(const std::string& text);
// Slots other than 1 to 3 count as 1; the code must be normalized.
Keys derive(const std::string& code, int slot);
// The revision is the one the blob is meant to have once stored.
Bytes seal(const Keys& keys, uint64_t rev, const Bytes& bundle);
Opened open(const Keys& keys, const Bytes& blob);

} // namespace quarn::savesync::cloud
