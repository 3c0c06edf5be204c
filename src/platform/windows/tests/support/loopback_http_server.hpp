// A small HTTP/1.1 server on 127.0.0.1 for the client's tests, on a thread
// of its own. Each connection gets one answer chosen by the request path:
//   /ok      200 with the body "fine"
//   /empty   204 with no body
//   /missing 404 with the body "not here"
//   /echo... 200 with the request line and headers as the body
//   /slow    200 with a body that comes at two bytes a second
// and the connection is closed after it.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <winsock2.h>

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string base_url() const;

private:
    void serve();
    void trickle(SOCKET client);

    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
