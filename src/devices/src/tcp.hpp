// Plain blocking IPv4 TCP connections for the PS5 transfer, with bounded
// waits. A peer that closes the connection never ends the program: sends
// report the failure instead of raising a signal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarn::devices {

// The error a connection reports when the address is not dotted IPv4.
inline constexpr int bad_address_error = 22;

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // 0 when connected within `timeout_ms`; else bad_address_error,
    // ETIMEDOUT, ECONNREFUSED or the socket layer's error.
    int connect(const std::string& host, int port, int timeout_ms);
    bool is_open() const { return fd_ >= 0; }
    void set_timeouts(int send_ms, int receive_ms);
    // False, with the error in `error`, unless every byte went.
    bool send_all(const void* bytes, size_t count, int& error);
    bool send_all(const std::string& bytes);
    // Bytes received, 0 when the peer closed, negative on an error or time-out.
    long receive(void* buffer, size_t capacity);
    void close();

private:
    int fd_ = -1;
};

// Four dotted decimal numbers, nothing else.
bool parse_ipv4(const std::string& text, uint32_t& address);
// A private (10/8, 172.16/12, 192.168/16), link-local (169.254/16) or
// loopback (127/8) address: where a console on the user's own network can be.
bool local_network_address(uint32_t address);

} // namespace quarn::devices
