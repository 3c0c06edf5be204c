/*
 * Accepts connections one at a time on a thread of its own, reads the request head and sends the
 * answer for its path. The constructor listens before it starts the thread, so a client may
 * connect as soon as the object exists. The destructor and the thread share stopping_ and the
 * listener, and the order in which the destructor ends them matters.
 */
#include "loopback_http_server.hpp"

#include <ws2tcpip.h>

#include <chrono>
#include <string_view>

namespace {

// TCP may split the head anywhere, so the end mark is sought in all that has come so far. If the
// client closes early, the part received is returned.
std::string read_request(SOCKET client) {
    std::string request;
    char piece[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int count = recv(client, piece, sizeof(piece), 0);
        if (count <= 0)
            break;
        request.append(piece, static_cast<size_t>(count));
    }
    return request;
}

std::string answer_for(const std::string& request) {
    // For "GET /ok HTTP/1.1" the path starts at 4 and the next space is at 7, which leaves "/ok".
    // A query stays part of the path.
    const size_t path_start = request.find(' ') + 1;
    const std::string_view path(request.data() + path_start, request.find(' ', path_start) - path_start);
    auto answer = [](const char* status, std::string_view body) {
        return std::string("HTTP/1.1 ") + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + std::string(body);
    };
    if (path == "/ok")
        return answer("200 OK", "fine");
    if (path == "/empty")
        return "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    // The + 2 keeps the line break of the last header, so tests can match each header with its
    // ending.
    if (path.starts_with("/echo"))
        return answer("200 OK", request.substr(0, request.find("\r\n\r\n") + 2));
    return answer("404 Not Found", "not here");
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    WSADATA data{};
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0, so the system picks a free one; getsockname then tells which.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    int size = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    thread_ = std::thread([this] { serve(); });
}

// Closing the listener ends the accept that the thread waits in.
LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before the close, so that the loop ends once accept fails. The join comes before
    // WSACleanup because the thread still uses sockets.
    stopping_ = true;
    closesocket(listener_);
    thread_.join();
    WSACleanup();
}

std::string LoopbackHttpServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Two bytes a second of a body that claims a mebibyte, until the client
// gives up (a send then fails) or the server ends.
void LoopbackHttpServer::trickle(SOCKET client) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\nConnection: close\r\n\r\n";
    if (send(client, head.data(), static_cast<int>(head.size()), 0) <= 0)
        return;
    // stopping_ is looked at between sends, so the destructor may wait about half a second here.
    while (!stopping_ && send(client, "s", 1, 0) == 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

void LoopbackHttpServer::serve() {
    while (!stopping_) {
        const SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        const std::string request = read_request(client);
        // The spaces on both sides make this match the whole path "/slow" only.
        if (request.find(" /slow ") != std::string::npos) {
            trickle(client);
            closesocket(client);
            continue;
        }
        const std::string answer = answer_for(request);
        send(client, answer.data(), static_cast<int>(answer.size()), 0);
        // Ends the sending side first, so the client sees the end of the answer.
        shutdown(client, SD_SEND);
        closesocket(client);
    }
}
