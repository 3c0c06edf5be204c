/*
 * Wraps the IPv4 socket calls and turns a fixed deadline into the millisecond waits that polling
 * takes. send_all polls for room, sends what fits and works out the time left again on each round,
 * so many small sends share one deadline; wait_readable makes a single wait of the length its
 * caller gives.
 */
#include "wifi_socket.hpp"

#include <quarn/sockets.hpp>

namespace quarn::savesync::wifi {

int open_socket(int type) { return net::open_socket(type); }

void close_socket(int socket) {
    if (socket >= 0)
        net::close_socket(socket);
}

bool socket_address(const std::string& address, int port, sockaddr_in& out) {
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    return address.find('\0') == std::string::npos && ::inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

std::string dotted(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

int left_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

bool wait_readable(int socket, int wait_ms) {
    pollfd waiting = net::watch(socket, POLLIN);
    return net::wait_for(&waiting, 1, wait_ms) == 1;
}

bool send_all(int socket, const char* bytes, size_t count, Clock::time_point deadline) {
    size_t sent = 0;
    while (sent < count) {
        pollfd waiting = net::watch(socket, POLLOUT);
        const int wait = left_ms(deadline);
        if (wait == 0 || net::wait_for(&waiting, 1, wait) != 1)
            return false;
        const long long done = net::send_some_now(socket, bytes + sent, count - sent);
        // The room that poll reported can be gone by the time of the send. That isn't a failure,
        // so poll again with the time that is left.
        if (done < 0 && net::last_call_would_wait())
            continue;
        if (done <= 0)
            return false;
        sent += static_cast<size_t>(done);
    }
    return true;
}

} // namespace quarn::savesync::wifi
