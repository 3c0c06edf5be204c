#include "winsock_start.hpp"

#include <winsock2.h>

bool quarn::net::start_winsock() {
    // Never cleaned up: sockets may be in use until the process ends.
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
