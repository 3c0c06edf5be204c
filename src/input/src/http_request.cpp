/*
 * Reads and writes HTTP text on a socket under one deadline for the whole transfer. read_request
 * collects the raw bytes, split_request cuts them into head and request line, and header_value and
 * query_value then search those two strings. send_all writes the answer. Both socket loops wait
 * for readiness first and then make a call that does not block, so a stalled peer cannot hold the
 * caller beyond the deadline.
 */
#include "http_request.hpp"

#include <quarn/sockets.hpp>

#include <algorithm>
#include <cctype>

namespace quarn::phone {
namespace {

constexpr size_t receive_size = 2048;
constexpr size_t query_value_limit = 40;

// The time left, at least 0 ms and at most a day.
int milliseconds_until(Clock::time_point deadline) {
    // A deadline already past becomes 0, an immediate check, where a negative timeout would make
    // poll wait without end. The upper bound keeps the value within an int.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 86400000));
}

bool wait_for(int socket, short events, Clock::time_point deadline) {
    pollfd waiting = net::watch(socket, events);
    return net::wait_for(&waiting, 1, milliseconds_until(deadline)) > 0;
}

} // namespace

bool read_request(int socket, Clock::time_point deadline, std::string& request) {
    request.clear();
    // The limit is tested before each receive, so the request can end up to 2047 bytes above it.
    // It may also carry bytes that follow the blank line.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < request_head_limit) {
        if (!wait_for(socket, POLLIN, deadline))
            return false;
        char bytes[receive_size];
        const long long received = net::receive_some_now(socket, bytes, sizeof(bytes));
        // A socket reported ready can still have nothing to give; that goes back to waiting, while
        // 0 means the peer closed.
        if (received < 0 && net::last_call_would_wait())
            continue;
        if (received <= 0)
            return false;
        request.append(bytes, static_cast<size_t>(received));
    }
    return true;
}

RequestHead split_request(const std::string& request) {
    // Without a blank line, as when the size limit ended the read, find gives npos and the whole
    // request becomes the head.
    const size_t blank = request.find("\r\n\r\n");
    return {request.substr(0, blank) + "\r\n", request.substr(0, request.find("\r\n"))};
}

std::string header_value(const std::string& head, std::string_view name) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The leading line break ties the name to the start of a line and keeps the request line from
    // matching. The search runs on the lowered copy, but the value is cut from the original at the
    // same offsets, so its case is kept.
    const std::string pattern = "\r\n" + std::string(name) + ":";
    const size_t found = lower.find(pattern);
    if (found == std::string::npos)
        return {};
    size_t start = found + pattern.size();
    while (start < head.size() && head[start] == ' ')
        start++;
    const size_t end = head.find("\r\n", start);
    return head.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string query_value(const std::string& request_line, std::string_view name) {
    size_t found = request_line.find("?" + std::string(name) + "=");
    if (found == std::string::npos)
        found = request_line.find("&" + std::string(name) + "=");
    if (found == std::string::npos)
        return {};
    std::string value;
    // The 2 skips the "?" or "&" and the "=". With the name "k", "/?k=a7-b" gives "a7", as the
    // hyphen ends the value.
    for (size_t at = found + name.size() + 2; at < request_line.size() && value.size() < query_value_limit; at++) {
        if (!std::isalnum(static_cast<unsigned char>(request_line[at])))
            break;
        value += request_line[at];
    }
    return value;
}

bool send_all(int socket, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        if (!wait_for(socket, POLLOUT, deadline))
            return false;
        const long long sent = net::send_some_now(socket, bytes.data(), bytes.size());
        if (sent < 0 && net::last_call_would_wait())
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

} // namespace quarn::phone
