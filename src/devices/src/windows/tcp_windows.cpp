#include "../tcp.hpp"

#include <quarn/platform.hpp>
#include <winsock_start.hpp>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cerrno>

namespace quarn::devices {
namespace {

SOCKET handle_of(int fd) { return static_cast<SOCKET>(fd); }

void set_timeout(int fd, int option, int ms) {
    const DWORD limit = static_cast<DWORD>(ms);
    ::setsockopt(handle_of(fd), SOL_SOCKET, option, reinterpret_cast<const char*>(&limit), sizeof limit);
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

// Windows' socket handles are small kernel handles: they keep their value
// in an int, as the shared code holds descriptors. A socket is never
// inherited by a started program, and it is overlapped, as socket() makes
// them: only such a socket keeps the time-outs set on it, so a console that
// stops reading cannot hold a send for ever.
int TcpSocket::connect(const std::string& host, int port, int timeout_ms) {
    close();
    uint32_t address = 0;
    if (!parse_ipv4(host, address)) {
        return bad_address_error;
    }
    if (!net::start_winsock()) {
        return EIO;
    }
    const SOCKET handle =
        ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (handle == INVALID_SOCKET) {
        return EIO;
    }
    const int fd = static_cast<int>(handle);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(address);
    const int result = quarn::net::connect_within(fd, where, timeout_ms);
    if (result != 0) {
        ::closesocket(handle);
        return result;
    }
    fd_ = fd;
    return 0;
}

void TcpSocket::set_timeouts(int send_ms, int receive_ms) {
    set_timeout(fd_, SO_SNDTIMEO, send_ms);
    set_timeout(fd_, SO_RCVTIMEO, receive_ms);
}

// Windows raises no signal for a closed peer: a send just fails.
bool TcpSocket::send_all(const void* bytes, size_t count, int& error) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const int chunk = count > (1u << 30) ? (1 << 30) : static_cast<int>(count);
        const int sent = ::send(handle_of(fd_), next, chunk, 0);
        if (sent <= 0) {
            const int code = ::WSAGetLastError();
            error = sent == 0 ? EPIPE : code == WSAETIMEDOUT ? ETIMEDOUT : code == WSAECONNRESET ? ECONNRESET : EPIPE;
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
    const int room = capacity > (1u << 30) ? (1 << 30) : static_cast<int>(capacity);
    return ::recv(handle_of(fd_), static_cast<char*>(buffer), room, 0);
}

void TcpSocket::close() {
    if (fd_ >= 0) {
        ::closesocket(handle_of(fd_));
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
