#include "../tcp_socket_calls.hpp"

#include <cerrno>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace quarn::devices::socket_calls {

int open_socket(int& error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
    }
    return fd;
}

void close_socket(int fd) { ::close(fd); }

void set_timeout(int fd, Direction direction, int ms) {
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, direction == Direction::send ? SO_SNDTIMEO : SO_RCVTIMEO, &limit, sizeof limit);
}

// A closed peer fails the send instead of raising SIGPIPE.
size_t send_some(int fd, const char* bytes, size_t count, int& error) {
    for (;;) {
        const ssize_t sent = ::send(fd, bytes, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            error = sent < 0 ? errno : EPIPE;
            return 0;
        }
        return static_cast<size_t>(sent);
    }
}

long receive_some(int fd, void* buffer, size_t capacity) {
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, capacity, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(got);
    }
}

} // namespace quarn::devices::socket_calls
