// The tests' own servers on loopback, on either platform's sockets: a
// listener on a free port, a port with nothing behind it, and the few
// socket calls the scripted servers make. Sockets are ints, as the
// program's own connections hold them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace devices_test {

// A socket listening on a free loopback port, which `port` receives.
int loopback_listener(int& port);
// A loopback port with nothing listening on it.
int closed_port();
// The next connection, or -1 once the listener has been stopped.
int accept_connection(int listener);
// Bytes received, 0 when the peer closed, negative on an error.
long receive_bytes(int socket, char* buffer, size_t capacity);
// A peer that has gone never ends the test process.
void send_text(int socket, const std::string& text);
void close_socket(int socket);
// Wakes `waiter` if it waits in accept_connection on the listener, waits
// for it to end and closes the listener.
void close_listener(int listener, std::thread& waiter);

// Takes one connection and keeps every byte until it closes; `on_payload`
// then runs with them, on the loader's thread.
class PayloadLoader {
public:
    explicit PayloadLoader(std::function<void(const std::string&)> on_payload);
    ~PayloadLoader();
    PayloadLoader(const PayloadLoader&) = delete;
    PayloadLoader& operator=(const PayloadLoader&) = delete;

    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

} // namespace devices_test
