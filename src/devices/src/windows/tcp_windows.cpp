#include "../tcp_socket_calls.hpp"

#include <winsock_start.hpp>

#include <winsock2.h>

#include <cerrno>

namespace quarn::devices::socket_calls {
namespace {

SOCKET handle_of(int fd) { return static_cast<SOCKET>(fd); }

// One call moves at most an int's worth of bytes.
int chunk_of(size_t count) { return count > (1u << 30) ? (1 << 30) : static_cast<int>(count); }

} // namespace

// Windows' socket handles are small kernel handles: they keep their value
// in an int, as the shared code holds descriptors. A socket is never
// inherited by a started program, and it is overlapped, as socket() makes
// them: only such a socket keeps the time-outs set on it, so a console that
// stops reading cannot hold a send for ever.
int open_socket(int& error) {
    if (!net::start_winsock()) {
        error = EIO;
        return -1;
    }
    const SOCKET handle =
        ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (handle == INVALID_SOCKET) {
        error = EIO;
        return -1;
    }
    return static_cast<int>(handle);
}

void close_socket(int fd) { ::closesocket(handle_of(fd)); }

void set_timeout(int fd, Direction direction, int ms) {
    const DWORD limit = static_cast<DWORD>(ms);
    ::setsockopt(handle_of(fd), SOL_SOCKET, direction == Direction::send ? SO_SNDTIMEO : SO_RCVTIMEO,
                 reinterpret_cast<const char*>(&limit), sizeof limit);
}

// Windows raises no signal for a closed peer: a send just fails.
size_t send_some(int fd, const char* bytes, size_t count, int& error) {
    const int sent = ::send(handle_of(fd), bytes, chunk_of(count), 0);
    if (sent > 0) {
        return static_cast<size_t>(sent);
    }
    const int code = ::WSAGetLastError();
    error = sent == 0 ? EPIPE : code == WSAETIMEDOUT ? ETIMEDOUT : code == WSAECONNRESET ? ECONNRESET : EPIPE;
    return 0;
}

long receive_some(int fd, void* buffer, size_t capacity) {
    return ::recv(handle_of(fd), static_cast<char*>(buffer), chunk_of(capacity), 0);
}

} // namespace quarn::devices::socket_calls
