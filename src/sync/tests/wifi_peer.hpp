// A raw peer on loopback for the Wi-Fi sync tests: a TCP client that says
// and reads exactly what a test wants, when it wants, and a one-connection
// server that answers with scripted bytes.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace wifi_test {

// -1 when the connection failed.
int connect_to(int port);
void say(int socket, const std::string& text);
// Reads until the peer closes.
std::string read_all(int socket);
void close_peer(int socket);

// Takes one of the Wi-Fi ports on 127.0.0.1 and, for the first connection,
// reads the request and runs `reply` on the socket.
class ScriptedSender {
public:
    explicit ScriptedSender(std::function<void(int socket)> reply);
    ~ScriptedSender();
    int port() const { return port_; }
    const std::string& request() const { return request_; }

private:
    int listening_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

} // namespace wifi_test
