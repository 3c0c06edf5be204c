#include <quarn/sockets.hpp>

#include "winsock_start.hpp"

#include <cerrno>
#include <climits>

namespace quarn::net {

namespace {

// Windows' socket handles are small kernel handles: they keep their value
// in an int.
SOCKET handle_of(int socket) { return static_cast<SOCKET>(socket); }

int chunk(std::size_t count) { return count > INT_MAX ? INT_MAX : static_cast<int>(count); }

// Winsock has no per-call "don't wait" flag: a zero-length wait on the
// socket tells whether the call would wait.
bool ready(int socket, short events) {
    WSAPOLLFD waiting{handle_of(socket), events, 0};
    if (WSAPoll(&waiting, 1, 0) == 1)
        return true;
    WSASetLastError(WSAEWOULDBLOCK);
    return false;
}

} // namespace

int open_socket(int type) {
    if (!start_winsock())
        return -1;
    const int protocol = type == SOCK_DGRAM ? IPPROTO_UDP : IPPROTO_TCP;
    // Overlapped, as socket() makes them: only such a socket keeps its
    // send and receive time-outs, and a blocking call on any other waits
    // without end for a peer that never answers.
    const SOCKET handle =
        WSASocketW(AF_INET, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    return handle == INVALID_SOCKET ? -1 : static_cast<int>(handle);
}

// An accepted socket takes its listener's attributes, the inheritance
// among them.
int accept_connection(int listening) {
    const SOCKET handle = ::accept(handle_of(listening), nullptr, nullptr);
    return handle == INVALID_SOCKET ? -1 : static_cast<int>(handle);
}

int close_socket(int socket) { return ::closesocket(handle_of(socket)); }

void shut_down(int socket) { ::shutdown(handle_of(socket), SD_BOTH); }

// Windows rebinds a closing port by itself; its SO_REUSEADDR would let a
// socket take a port another listens on, which exclusive use refuses.
bool allow_quick_rebind(int socket) { return set_option(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1); }

bool set_option(int socket, int level, int name, int value) {
    return ::setsockopt(handle_of(socket), level, name, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

// Winsock counts the limit in milliseconds; a limit below one is one, as
// zero would mean none.
bool set_wait_limit(int socket, int option, std::chrono::microseconds limit) {
    const long long ms = (limit.count() + 999) / 1000;
    const DWORD wait = static_cast<DWORD>(ms < 1 ? 1 : ms);
    return ::setsockopt(handle_of(socket), SOL_SOCKET, option, reinterpret_cast<const char*>(&wait), sizeof wait) == 0;
}

pollfd watch(int socket, short events) { return pollfd{handle_of(socket), events, 0}; }

int wait_for(pollfd* sockets, std::size_t count, int wait_ms) {
    return WSAPoll(sockets, static_cast<ULONG>(count), wait_ms);
}

long long send_some(int socket, const void* bytes, std::size_t count) {
    return ::send(handle_of(socket), static_cast<const char*>(bytes), chunk(count), 0);
}

long long send_some_now(int socket, const void* bytes, std::size_t count) {
    return ready(socket, POLLWRNORM) ? send_some(socket, bytes, count) : -1;
}

long long receive_some(int socket, void* bytes, std::size_t count) {
    return ::recv(handle_of(socket), static_cast<char*>(bytes), chunk(count), 0);
}

long long receive_some_now(int socket, void* bytes, std::size_t count) {
    return ready(socket, POLLRDNORM) ? receive_some(socket, bytes, count) : -1;
}

long long send_datagram(int socket, const void* bytes, std::size_t count, const sockaddr_in& to) {
    return ::sendto(handle_of(socket), static_cast<const char*>(bytes), chunk(count), 0,
                    reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

long long receive_datagram_now(int socket, void* bytes, std::size_t count, sockaddr_in& from) {
    if (!ready(socket, POLLRDNORM))
        return -1;
    int size = sizeof from;
    return ::recvfrom(handle_of(socket), static_cast<char*>(bytes), chunk(count), 0, reinterpret_cast<sockaddr*>(&from),
                      &size);
}

bool last_call_would_wait() {
    const int code = WSAGetLastError();
    return code == WSAEWOULDBLOCK || code == WSAEINTR;
}

// Winsock waits on sockets only: the waker is a datagram socket on the
// loopback address that wakes itself with a datagram.
Waker open_waker() {
    const int socket = open_socket(SOCK_DGRAM);
    if (socket < 0)
        return {};
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(handle_of(socket), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        close_socket(socket);
        return {};
    }
    return {socket, socket};
}

void wake(const Waker& waker) {
    sockaddr_in self{};
    int size = sizeof self;
    if (::getsockname(handle_of(waker.signalled), reinterpret_cast<sockaddr*>(&self), &size) == 0) {
        const char byte = 1;
        ::sendto(handle_of(waker.signalled), &byte, 1, 0, reinterpret_cast<const sockaddr*>(&self), sizeof self);
    }
}

void drain(const Waker& waker) {
    char bytes[64];
    sockaddr_in from{};
    while (receive_datagram_now(waker.watched, bytes, sizeof bytes, from) > 0) {
    }
}

void close_waker(Waker& waker) {
    if (waker.watched >= 0)
        close_socket(waker.watched);
    waker = {};
}

} // namespace quarn::net
