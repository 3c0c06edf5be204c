// The request a connection to the phone-pad server makes: its head, read
// within a deadline, and the header and query values the server asks for.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace quarn::phone {

using Clock = std::chrono::steady_clock;

inline constexpr size_t request_head_limit = 16384;

// Receives until the bytes hold a blank line or reach 16384 bytes. False
// when the peer closed, failed, or the deadline passed first.
bool read_request(int socket, Clock::time_point deadline, std::string& request);

struct RequestHead {
    // Up to the first blank line, then "\r\n".
    std::string head;
    std::string request_line;
};
RequestHead split_request(const std::string& request);

// A header's value (the name in lower case): after "name:" and any spaces,
// to the end of its line; empty when missing.
std::string header_value(const std::string& head, std::string_view name);
// A query parameter: the letters and digits after "?name=" or "&name=", at
// most 40; empty when missing.
std::string query_value(const std::string& request_line, std::string_view name);

// Everything, or false when the peer stops taking bytes or the deadline
// passes.
bool send_all(int socket, std::string_view bytes, Clock::time_point deadline);

} // namespace quarn::phone
