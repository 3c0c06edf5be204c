// The socket calls both ends of Sync over Wi-Fi share: sockets that no
// child process inherits, sends that never raise SIGPIPE when the peer has
// gone, and waits bounded by a deadline.
#pragma once

#include <quarn/sockets.hpp>

#include <chrono>
#include <cstddef>
#include <string>

namespace quarn::savesync::wifi {

using Clock = std::chrono::steady_clock;

// -1 when the socket can't be opened.
int open_socket(int type);
void close_socket(int socket);
// False unless the address is dotted IPv4.
bool socket_address(const std::string& address, int port, sockaddr_in& out);
std::string dotted(const sockaddr_in& address);
// Milliseconds left to the deadline, never below 0.
int left_ms(Clock::time_point deadline);
// True when readable before the wait ends.
bool wait_readable(int socket, int wait_ms);
// True only when every byte went out before the deadline.
bool send_all(int socket, const char* bytes, size_t count, Clock::time_point deadline);

} // namespace quarn::savesync::wifi
