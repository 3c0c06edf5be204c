/*
 * Opens, uses and closes one TCP connection through the platform's socket calls. The object owns
 * its descriptor, with -1 for none; moving hands it over, and closing twice does no harm.
 */
#include "tcp.hpp"
#include "tcp_socket_calls.hpp"

#include <quarn/platform.hpp>

// The platform's socket headers (posix/ or windows/).
#include <socket_system.hpp>

namespace quarn::devices {

TcpSocket::~TcpSocket() { close(); }

TcpSocket::TcpSocket(TcpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        // The socket held so far is closed first, or its descriptor would be lost.
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int TcpSocket::connect(const std::string& host, int port, int timeout_ms) {
    // Connecting again drops the earlier connection, even when the new attempt fails.
    close();
    uint32_t address = 0;
    if (!parse_ipv4(host, address)) {
        return bad_address_error;
    }
    int error = 0;
    const int fd = socket_calls::open_socket(error);
    if (fd < 0) {
        return error;
    }
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(address);
    const int result = quarn::net::connect_within(fd, where, timeout_ms);
    if (result != 0) {
        socket_calls::close_socket(fd);
        return result;
    }
    // Stored after success only, so is_open() stays false when connecting failed.
    fd_ = fd;
    return 0;
}

void TcpSocket::set_timeouts(int send_ms, int receive_ms) {
    socket_calls::set_timeout(fd_, socket_calls::Direction::send, send_ms);
    socket_calls::set_timeout(fd_, socket_calls::Direction::receive, receive_ms);
}

bool TcpSocket::send_all(const void* bytes, size_t count, int& error) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        // One call may take just part of the bytes, so the rest is offered again; 0 means failure.
        // A count of 0 succeeds without a call.
        const size_t sent = socket_calls::send_some(fd_, next, count, error);
        if (sent == 0) {
            return false;
        }
        next += sent;
        count -= sent;
    }
    return true;
}

bool TcpSocket::send_all(const std::string& bytes) {
    int error = 0;
    return send_all(bytes.data(), bytes.size(), error);
}

long TcpSocket::receive(void* buffer, size_t capacity) { return socket_calls::receive_some(fd_, buffer, capacity); }

void TcpSocket::close() {
    if (fd_ >= 0) {
        socket_calls::close_socket(fd_);
        fd_ = -1;
    }
}

bool parse_ipv4(const std::string& text, uint32_t& address) {
    in_addr parsed{};
    if (::inet_pton(AF_INET, text.c_str(), &parsed) != 1) {
        return false;
    }
    address = ntohl(parsed.s_addr);
    return true;
}

} // namespace quarn::devices
