#include "../loopback.hpp"

#include <winsock_start.hpp>

#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

namespace devices_test {

namespace {

SOCKET handle_of(int socket) { return static_cast<SOCKET>(socket); }

} // namespace

int loopback_listener(int& port) {
    if (!quarn::net::start_winsock()) {
        ADD_FAILURE() << "no Winsock";
        return -1;
    }
    // Not inheritable, so a child process started meanwhile gets no copy that would keep the port
    // open after the close.
    const SOCKET handle =
        ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof where;
    if (handle == INVALID_SOCKET || ::bind(handle, reinterpret_cast<sockaddr*>(&where), size) != 0 ||
        ::listen(handle, 4) != 0 || ::getsockname(handle, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
        ADD_FAILURE() << "no loopback listener (error " << ::WSAGetLastError() << ")";
    }
    // The port was left at 0 for bind, which lets the system pick a free one; getsockname has
    // written that number into the address, in network byte order.
    port = ntohs(where.sin_port);
    return static_cast<int>(handle);
}

int closed_port() {
    int port = 0;
    // With its listener closed again, nothing listens on this port.
    close_socket(loopback_listener(port));
    return port;
}

int accept_connection(int listener) {
    const SOCKET connection = ::accept(handle_of(listener), nullptr, nullptr);
    return connection == INVALID_SOCKET ? -1 : static_cast<int>(connection);
}

long receive_bytes(int socket, char* buffer, size_t capacity) {
    return ::recv(handle_of(socket), buffer, static_cast<int>(capacity), 0);
}

void send_text(int socket, const std::string& text) {
    ::send(handle_of(socket), text.data(), static_cast<int>(text.size()), 0);
}

void close_socket(int socket) { ::closesocket(handle_of(socket)); }

// A listener that is shut down does not wake a waiting accept on Windows;
// closing it does, and the accept fails.
void close_listener(int listener, std::thread& waiter) {
    ::closesocket(handle_of(listener));
    waiter.join();
}

} // namespace devices_test
