// IPv4 sockets as the shared code uses them, on the system's own socket
// layer (BSD sockets on Linux, Winsock on Windows; one body each, and the
// system's declarations come from <quarn/socket_system.hpp> of the build's
// platform). Sockets are held as ints, never inherited by started programs,
// and sends never raise a signal when the peer has gone. Calls that fail
// answer -1 (or false); `last_call_would_wait` tells a call that only
// would have had to wait (or was interrupted) from a real failure.
#pragma once

#include <quarn/socket_system.hpp>

#include <chrono>
#include <cstddef>

namespace quarn::net {

// -1 when the socket can't be made.
int open_socket(int type);
int accept_connection(int listening);
int close_socket(int socket);
// Ends both directions, waking whatever waits on the socket.
void shut_down(int socket);

// A listening socket may take a port whose last connections are still
// closing, but never a port another socket listens on.
bool allow_quick_rebind(int socket);
// An integer option such as TCP_NODELAY or SO_BROADCAST.
bool set_option(int socket, int level, int name, int value);
// SO_RCVTIMEO or SO_SNDTIMEO: how long a blocking call may wait.
bool set_wait_limit(int socket, int option, std::chrono::microseconds limit);

pollfd watch(int socket, short events);
// Waits until one of the sockets is ready or `wait_ms` passes (-1: no end);
// the count of ready ones, 0 when the wait ended, -1 on a failure.
int wait_for(pollfd* sockets, std::size_t count, int wait_ms);

long long send_some(int socket, const void* bytes, std::size_t count);
// Without waiting for room: -1 with last_call_would_wait when there is none.
long long send_some_now(int socket, const void* bytes, std::size_t count);
long long receive_some(int socket, void* bytes, std::size_t count);
// Without waiting for bytes: -1 with last_call_would_wait when none came.
long long receive_some_now(int socket, void* bytes, std::size_t count);
long long send_datagram(int socket, const void* bytes, std::size_t count, const sockaddr_in& to);
long long receive_datagram_now(int socket, void* bytes, std::size_t count, sockaddr_in& from);
bool last_call_would_wait();

// Wakes a thread that waits in wait_for from any other thread: the thread
// watches `watched` for POLLIN beside its sockets and drains the waker when
// it woke. `watched` is -1 when no waker could be made.
struct Waker {
    int watched = -1;
    int signalled = -1;
};
Waker open_waker();
void wake(const Waker& waker);
void drain(const Waker& waker);
void close_waker(Waker& waker);

} // namespace quarn::net
