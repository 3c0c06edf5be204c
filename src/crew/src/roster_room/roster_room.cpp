#include "roster_room.hpp"

#include <detached_thread/start_detached.hpp>
#include <crew/roster_room.hpp>

#include <content/services.hpp>

#include <SDL.h>

#include <quarn/sockets.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

std::atomic<bool> quarn::crews_changed{false};

namespace quarn::roster_room {
namespace {

constexpr int first_port = 8780;
constexpr int last_port = 8789;
constexpr int backlog = 8;
constexpr size_t read_size = 8192;
constexpr int connection_seconds = 10;

std::atomic<bool> running{false};
std::atomic<int> port{0};
// Two opens at the same moment end in one server.
std::mutex start_mutex;
// Written by a start before its server thread begins, read by that thread.
std::string run_token;

void post(const std::string& text) {
    if (const auto post_status = content_services().post_status)
        post_status(text);
}

// A peer that has gone must not end the program with a signal.
void send_all(int connection, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const long long n = net::send_some(connection, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

void set_limit(int connection, int option, std::chrono::steady_clock::duration left) {
    net::set_wait_limit(connection, option, std::chrono::duration_cast<std::chrono::microseconds>(left));
}

// A client that trickles its request is cut off at the same limit as one
// that sends nothing: the request must arrive whole within it.
Request read_request(int connection) {
    Request request;
    char chunk[read_size];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(connection_seconds);
    while (!request.complete()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(1))
            break;
        set_limit(connection, SO_RCVTIMEO, left);
        const long long n = net::receive_some(connection, chunk, sizeof(chunk));
        if (n <= 0)
            break;
        request.buffer.append(chunk, static_cast<size_t>(n));
        request.find_header();
    }
    return request;
}

// Ends the run that listens on `socket`. The run reads as stopped only once
// its socket is closed, so that an open right after it finds its port free
// and a later run is never touched by this one.
void stop(int socket) {
    std::lock_guard lock(start_mutex);
    net::shut_down(socket);
    net::close_socket(socket);
    running = false;
}

// An accept that keeps failing (no descriptors left, say) would otherwise
// spin a core: each failure in a row waits twice as long as the one before,
// from 10 ms up to a second, and a stop is still seen within that second.
void back_off(int failures_before) {
    const int delay_ms = 10 << std::min(failures_before, 7);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(delay_ms, 1000)));
}

// Serves one connection after another until a lock-in or a close stops the
// server; the game runs on meanwhile.
void serve(int socket) {
    int failed_accepts = 0;
    for (;;) {
        const int connection = net::accept_connection(socket);
        if (connection < 0) {
            back_off(failed_accepts++);
            continue;
        }
        failed_accepts = 0;
        set_limit(connection, SO_SNDTIMEO, std::chrono::seconds(connection_seconds));
        const Answer reply = answer(read_request(connection), port, run_token);
        send_all(connection, reply.bytes);
        net::close_socket(connection);
        if (reply.stop) {
            stop(socket);
            return;
        }
    }
}

std::string new_token() {
    // The standard library's device reads the system's entropy source.
    unsigned char bytes[16] = {};
    std::random_device source;
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(source());
    std::string hex;
    for (const unsigned char byte : bytes) {
        constexpr char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// The socket is the loopback address's only: nobody else on the network
// reaches the crews. A port whose connections have just closed is free to
// listen on again.
bool start() {
    const int socket = net::open_socket(SOCK_STREAM);
    if (socket < 0)
        return false;
    net::allow_quick_rebind(socket);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int bound = first_port;
    for (;; ++bound) {
        address.sin_port = htons(static_cast<uint16_t>(bound));
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            break;
        if (bound == last_port) {
            bound = 0;
            break;
        }
    }
    if (bound == 0 || ::listen(socket, backlog) != 0) {
        net::close_socket(socket);
        post("Davezi Devo couldn't start");
        return false;
    }
    run_token = new_token();
    port = bound;
    running = true;
    detached_thread::start_detached([socket] { serve(socket); });
    std::fprintf(stderr, "[roster-room] http://127.0.0.1:%d/\n", bound);
    return true;
}

} // namespace
} // namespace quarn::roster_room

void quarn::roster_room_open() {
    using namespace roster_room;
    {
        std::lock_guard lock(start_mutex);
        if (!running && !start())
            return;
    }
    // The address carries the run's token; the log names the port alone.
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/?t=" + run_token;
    if (std::getenv("QUARN_NO_BROWSER") == nullptr)
        SDL_OpenURL(address.c_str());
    post("Davezi Devo: open in your browser");
}

const std::string& quarn::roster_room::token() { return run_token; }

int quarn::roster_room_port() { return roster_room::running ? roster_room::port.load() : 0; }
