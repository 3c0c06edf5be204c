// Peers of the phone-pad server on loopback: plain HTTP requests and a
// WebSocket client that speaks as a phone's page does, plus the lock that
// keeps the test programs' servers off each other's ports.
#pragma once

#include "websocket_frames.hpp"

#include <velmor_test/waits.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace phone_test {

// Held for a test's whole run: one server in the ports at a time across
// every test program running at once.
class PortLock {
public:
    PortLock();
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;
    ~PortLock();

private:
    int file_;
};

// A connected TCP socket to 127.0.0.1, or -1.
int connect_loopback(int port);
// Sends the request and reads until the server closes (or five seconds
// pass).
std::string http_exchange(int port, const std::string& request);
std::string http_get(int port, const std::string& path);
// The body after the head.
std::string body_of(const std::string& response);

class WebSocketClient {
public:
    // The handshake; `extra_headers` end with "\r\n" each.
    WebSocketClient(int port, const std::string& path, const std::string& extra_headers);
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;
    ~WebSocketClient();

    // The server's answer to the upgrade request, head only.
    const std::string& answer() const { return answer_; }
    bool upgraded() const { return answer_.starts_with("HTTP/1.1 101"); }
    const std::string& key() const { return key_; }

    void send_text(const std::string& text);
    void send_raw(const std::string& bytes);
    // The next frame within the time, or none.
    std::optional<quarn::phone::Frame> next_frame(std::chrono::milliseconds wait = velmor_test::patient_timeout);
    // The next text frame's payload, skipping nothing.
    std::string next_text();
    // True when the server closes the connection within the time.
    bool closed_by_server(std::chrono::milliseconds wait = velmor_test::patient_timeout);

private:
    int socket_ = -1;
    std::string key_;
    std::string answer_;
    quarn::phone::FrameReader reader_;
};

// A masked frame as a browser sends it.
std::string masked_frame(uint8_t first, const std::string& payload);

} // namespace phone_test
