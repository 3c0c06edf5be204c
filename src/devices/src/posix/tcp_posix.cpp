#include "../tcp.hpp"

#include <quarn/platform.hpp>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace quarn::devices {
namespace {

void set_timeout(int fd, int option, int ms) {
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, option, &limit, sizeof limit);
}

} // namespace

TcpSocket::~TcpSocket() { close(); }

TcpSocket::TcpSocket(TcpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int TcpSocket::connect(const std::string& host, int port, int timeout_ms) {
    close();
    uint32_t address = 0;
    if (!parse_ipv4(host, address)) {
        return bad_address_error;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(address);
    const int result = quarn::net::connect_within(fd, where, timeout_ms);
    if (result != 0) {
        ::close(fd);
        return result;
    }
    fd_ = fd;
    return 0;
}

void TcpSocket::set_timeouts(int send_ms, int receive_ms) {
    set_timeout(fd_, SO_SNDTIMEO, send_ms);
    set_timeout(fd_, SO_RCVTIMEO, receive_ms);
}

bool TcpSocket::send_all(const void* bytes, size_t count, int& error) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t sent = ::send(fd_, next, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            error = sent < 0 ? errno : EPIPE;
            return false;
        }
        next += sent;
        count -= static_cast<size_t>(sent);
    }
    return true;
}

bool TcpSocket::send_all(const std::string& bytes) {
    int error = 0;
    return send_all(bytes.data(), bytes.size(), error);
}

long TcpSocket::receive(void* buffer, size_t capacity) {
    for (;;) {
        const ssize_t got = ::recv(fd_, buffer, capacity, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(got);
    }
}

void TcpSocket::close() {
    if (fd_ >= 0) {
        ::close(fd_);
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
