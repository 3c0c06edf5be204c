/*
 * Wraps the Linux socket calls thinly and adds a pipe that can end a poll early. Sending and
 * receiving hand back the calls' own negative results, so last_call_would_wait has to be asked
 * straight after a failure, before another call changes errno. A Waker is opened once, then woken
 * and drained as often as needed, then closed.
 */
#include <quarn/sockets.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace quarn::net {

// Close-on-exec is set in the same call, so a program started meanwhile by another thread cannot
// inherit the socket.
int open_socket(int type) { return ::socket(AF_INET, type | SOCK_CLOEXEC, 0); }

int accept_connection(int listening) { return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC); }

int close_socket(int socket) { return ::close(socket); }

void shut_down(int socket) { ::shutdown(socket, SHUT_RDWR); }

bool allow_quick_rebind(int socket) { return set_option(socket, SOL_SOCKET, SO_REUSEADDR, 1); }

bool set_option(int socket, int level, int name, int value) {
    return ::setsockopt(socket, level, name, &value, sizeof value) == 0;
}

bool set_wait_limit(int socket, int option, std::chrono::microseconds limit) {
    const long long micros = limit.count();
    // A limit of 1500000 splits into 1 s and 500000 µs.
    const timeval wait{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
    return ::setsockopt(socket, SOL_SOCKET, option, &wait, sizeof wait) == 0;
}

pollfd watch(int socket, short events) { return pollfd{socket, events, 0}; }

int wait_for(pollfd* sockets, std::size_t count, int wait_ms) {
    for (;;) {
        const int ready = ::poll(sockets, count, wait_ms);
        // After a signal the poll starts again with the whole wait_ms.
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

long long send_some(int socket, const void* bytes, std::size_t count) {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which ends the
    // process by default.
    return ::send(socket, bytes, count, MSG_NOSIGNAL);
}

long long send_some_now(int socket, const void* bytes, std::size_t count) {
    return ::send(socket, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
}

long long receive_some(int socket, void* bytes, std::size_t count) { return ::recv(socket, bytes, count, 0); }

long long receive_some_now(int socket, void* bytes, std::size_t count) {
    return ::recv(socket, bytes, count, MSG_DONTWAIT);
}

long long send_datagram(int socket, const void* bytes, std::size_t count, const sockaddr_in& to) {
    return ::sendto(socket, bytes, count, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

long long receive_datagram_now(int socket, void* bytes, std::size_t count, sockaddr_in& from) {
    socklen_t size = sizeof from;
    return ::recvfrom(socket, bytes, count, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &size);
}

bool last_call_would_wait() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

// A pipe whose reading end the wait watches.
Waker open_waker() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return {};
    return {ends[0], ends[1]};
}

void wake(const Waker& waker) {
    const char byte = 1;
    // A full pipe refuses the byte, but it is then readable already, so the result can be ignored.
    [[maybe_unused]] const ssize_t written = ::write(waker.signalled, &byte, 1);
}

void drain(const Waker& waker) {
    char bytes[64];
    // The reading end does not block, so an emptied pipe ends the loop.
    while (::read(waker.watched, bytes, sizeof bytes) > 0) {
    }
}

void close_waker(Waker& waker) {
    if (waker.watched >= 0) {
        ::close(waker.watched);
        ::close(waker.signalled);
    }
    waker = {};
}

} // namespace quarn::net
