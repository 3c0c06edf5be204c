/*
 * Runs a one-shot server on its own thread: it accepts a single connection, gathers bytes until
 * the peer closes or an error ends the reading, closes the socket and only then passes the whole
 * payload to the callback.
 */
#include "loopback.hpp"

namespace devices_test {

PayloadLoader::PayloadLoader(std::function<void(const std::string&)> on_payload) {
    // The listener must exist before the thread starts, because the thread reads listener_ at
    // once.
    listener_ = loopback_listener(port_);
    thread_ = std::thread([this, on_payload = std::move(on_payload)] {
        const int connection = accept_connection(listener_);
        // The listener was stopped before anyone connected, so the callback is not run at all.
        if (connection < 0) {
            return;
        }
        std::string payload;
        char block[4096];
        for (long got; (got = receive_bytes(connection, block, sizeof block)) > 0;) {
            payload.append(block, static_cast<size_t>(got));
        }
        close_socket(connection);
        on_payload(payload);
    });
}

// A loader nobody connected to is woken by closing its listener.
PayloadLoader::~PayloadLoader() { close_listener(listener_, thread_); }

} // namespace devices_test
