/*
 * Plays the other end of a Wi-Fi sync connection over blocking loopback sockets. The client half
 * hands the caller a bare descriptor that it must close itself. The server half binds and listens
 * in its constructor, so its port is known as soon as it exists, and then serves one connection on
 * its own thread. That thread fills the request before it runs the scripted reply, and the
 * destructor joins it.
 */
#include "wifi_peer.hpp"

#include <sync/wifi_code.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace wifi_test {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return where;
}

} // namespace

int connect_to(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in where = loopback(port);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

void say(int socket, const std::string& text) { ::send(socket, text.data(), text.size(), MSG_NOSIGNAL); }

std::string read_all(int socket) {
    std::string read;
    char chunk[65536];
    for (ssize_t got; (got = ::recv(socket, chunk, sizeof chunk, 0)) > 0;)
        read.append(chunk, static_cast<size_t>(got));
    return read;
}

void close_peer(int socket) { ::close(socket); }

ScriptedSender::ScriptedSender(std::function<void(int socket)> reply) {
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Earlier tests leave these ports in TIME_WAIT.
    const int reuse = 1;
    ::setsockopt(listening_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    // A failed bind leaves the socket unbound, so the same one tries the next port, up to 8795;
    // the first success sets port_ and ends the loop.
    for (int port = quarn::savesync::wifi::first_port; port_ == 0 && port < 8796; ++port) {
        const sockaddr_in where = loopback(port);
        if (::bind(listening_, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0)
            port_ = port;
    }
    EXPECT_NE(port_, 0) << "a Wi-Fi port was free";
    ::listen(listening_, 1);
    thread_ = std::thread([this, reply = std::move(reply)] {
        const int socket = ::accept(listening_, nullptr, nullptr);
        if (socket < 0)
            return;
        char chunk[1024];
        // The blank line may arrive split over two reads, so the search covers everything gathered
        // so far. A client that closes early ends the loop, and the reply still runs.
        while (request_.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
            if (got <= 0)
                break;
            request_.append(chunk, static_cast<size_t>(got));
        }
        reply(socket);
        ::close(socket);
    });
}

// Shutting the listener down wakes a thread still waiting in accept, which then returns without
// replying; otherwise the join would hang when no client came. The descriptor is closed only once
// the thread is done with it.
ScriptedSender::~ScriptedSender() {
    ::shutdown(listening_, SHUT_RDWR);
    thread_.join();
    ::close(listening_);
}

} // namespace wifi_test
