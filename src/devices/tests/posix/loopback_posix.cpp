/*
 * Puts the tests' socket calls on POSIX sockets. Descriptors are opened close-on-exec, so that
 * programs started by a test do not inherit them and keep a connection open.
 */
#include "../loopback.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devices_test {

// The port is left at 0, which asks the kernel for a free one; getsockname then writes the chosen
// port into `where`, and ntohs turns it into host byte order.
int loopback_listener(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof where;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&where), size) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
        ADD_FAILURE() << "no loopback listener";
    }
    port = ntohs(where.sin_port);
    return fd;
}

// Opens a listener and closes it at once: its port was free a moment ago and now has nobody behind
// it.
int closed_port() {
    int port = 0;
    ::close(loopback_listener(port));
    return port;
}

int accept_connection(int listener) { return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC); }

long receive_bytes(int socket, char* buffer, size_t capacity) { return ::recv(socket, buffer, capacity, 0); }

void send_text(int socket, const std::string& text) { ::send(socket, text.data(), text.size(), MSG_NOSIGNAL); }

void close_socket(int socket) { ::close(socket); }

// Shutting a listener down wakes a waiting accept, which then fails.
void close_listener(int listener, std::thread& waiter) {
    ::shutdown(listener, SHUT_RDWR);
    // The join comes before the close, since a closed descriptor's number could be reused while
    // the waiter still holds it.
    waiter.join();
    ::close(listener);
}

} // namespace devices_test
