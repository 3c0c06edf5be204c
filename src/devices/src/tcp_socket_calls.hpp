// The socket calls that differ per platform (posix/tcp_posix.cpp,
// windows/tcp_windows.cpp); tcp.cpp makes the connections of them. A
// socket is held as an int descriptor on both.
#pragma once

#include <cstddef>

namespace quarn::devices::socket_calls {

// A new blocking TCP socket that no started program inherits, or -1 with
// the error in `error`.
int open_socket(int& error);
void close_socket(int fd);

enum class Direction { send, receive };
// How long one send or receive may wait.
void set_timeout(int fd, Direction direction, int ms);

// One send of at most `count` bytes: how many went, or 0 with the error in
// `error` (EPIPE once the peer has closed).
size_t send_some(int fd, const char* bytes, size_t count, int& error);
// One receive: as TcpSocket::receive.
long receive_some(int fd, void* buffer, size_t capacity);

} // namespace quarn::devices::socket_calls
