// Sync over Wi-Fi's code: twelve characters that carry the last two bytes
// of the sender's IPv4 address, which of sixteen ports it listens on, and
// 40 random bits; both devices stretch it into the identifier that names
// the bundle on the wire and the key that seals it. The messages that cross
// the network are spelled here too.
#pragma once

#include <sync/cloud_codes.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quarn::savesync::wifi {

inline constexpr int first_port = 8780;
inline constexpr int port_count = 16;

struct Code {
    // Upper case, no separators.
    std::string text;
    uint8_t octet3 = 0;
    uint8_t octet4 = 0;
    int32_t port = 0;
};

std::string make_code(uint8_t octet3, uint8_t octet4, int32_t port);
// `out` is written only when the text is a code.
bool parse_code(const std::string& typed, Code& out);
// In groups of four joined by "-".
std::string group_code(const std::string& text);
// The identifier and the sealing key; the token stays zero. None when the
// stretching could not run (its work area could not be had): nothing may
// then be sealed, opened or named with the code.
std::optional<cloud::Keys> derive(const std::string& code);
// What the user is told then.
inline constexpr const char* no_memory_for_code =
    "This device ran short of memory working out the code. Close other apps and try again.";

// Discovery's datagrams.
std::string probe_message(const std::string& id);
std::string answer_message(const std::string& id);
// The bundle's path on the sender.
std::string bundle_path(const std::string& id);
// Reads "a.b.c.d" with nothing after it, each number 0 to 255.
bool read_address(const std::string& text, uint8_t (&bytes)[4]);

} // namespace quarn::savesync::wifi
