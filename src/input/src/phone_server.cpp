/*
 * Runs the server that phones connect to: it opens the listeners, accepts peers on one thread and
 * gives each a detached thread that runs handle. phone_pads_enable starts and stops it. Connection
 * threads are not joined; they end by comparing their start's epoch with the current one, so the
 * state they read sits behind mutexes in an object that is never destroyed. A book of open
 * connections caps their number and wakes a waiting accept when one leaves.
 */
#include "phone_server.hpp"

#include <detached_thread/start_detached.hpp>
#include <input/phone_pads.hpp>
#include <quarn/platform.hpp>
#include <quarn/sockets.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace quarn::phone {

std::atomic<bool> running{false};
std::atomic<int> http_port{0};
std::atomic<uint32_t> epoch{0};

namespace {

constexpr int listen_backlog = 8;
// How long a new peer waits for a pushed-out one to let go of its thread.
constexpr auto eviction_wait = std::chrono::seconds(1);

struct Connection {
    std::chrono::steady_clock::time_point started;
    bool upgraded = false;
};

// Read by detached connection threads, which may outlive the program's
// static data: made once and never destroyed.
struct Shared {
    // A restart sets these while the last start's connections may still
    // read them.
    std::mutex address_mutex;
    std::string game_id;
    std::string lan_address;
    std::mutex connections_mutex;
    std::condition_variable connection_gone;
    // Keyed by socket number, which the system may hand out again as soon as the socket is closed.
    std::map<int, Connection> connections;
};
Shared& shared() {
    static auto* state = new Shared;
    return *state;
}

// Needs no lock: filled before the accept thread starts and cleared after it is joined.
std::vector<int> listen_sockets;
net::Waker waker;
// Never destroyed: a joinable thread left at exit would end the process.
std::thread* accept_thread = nullptr;

std::string random_game_id() {
    // The standard library's device reads the system's entropy source.
    std::random_device device;
    // Two 32-bit words of eight hex digits each fill 16 characters, and the terminator takes the
    // 17th.
    const uint32_t words[2] = {device(), device()};
    char text[17];
    std::snprintf(text, sizeof(text), "%08x%08x", words[0], words[1]);
    return text;
}

int listen_on(const std::string& address, int port) {
    const int socket = net::open_socket(SOCK_STREAM);
    if (socket < 0)
        return -1;
    net::allow_quick_rebind(socket);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0 ||
        ::listen(socket, listen_backlog) != 0) {
        net::close_socket(socket);
        return -1;
    }
    return socket;
}

void close_listeners() {
    for (int socket : listen_sockets)
        net::close_socket(socket);
    listen_sockets.clear();
}

// Loopback for this device's own browser, and the one local network
// address the page's address names: never every interface.
bool open_listeners(const std::string& lan) {
    std::vector<std::string> addresses = {"127.0.0.1"};
    if (!lan.empty())
        addresses.push_back(lan);
    // All addresses must share one port, since http_port holds a single number. If loopback opens
    // on 8770 but the local address does not, both are given up and 8771 is tried.
    for (int port = first_port; port <= last_port; port++) {
        for (const std::string& address : addresses) {
            const int socket = listen_on(address, port);
            if (socket < 0)
                break;
            listen_sockets.push_back(socket);
        }
        if (listen_sockets.size() == addresses.size()) {
            http_port = port;
            return true;
        }
        close_listeners();
    }
    return false;
}

void run_connection(int socket, uint32_t started_in) {
    // An exception that left the thread's function would end the whole process.
    try {
        handle(socket, started_in);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[phones] a connection failed: %s\n", error.what());
    }
    // Must come before the close. Otherwise a new peer could be given the same number, and this
    // call would erase its entry.
    forget_connection(socket);
    net::close_socket(socket);
}

// Owns the socket until a thread takes it over; if it is not admitted or no thread starts, the
// socket is closed here.
void serve_new(int socket, uint32_t started_in) {
    if (!admit_connection(socket)) {
        net::close_socket(socket);
        return;
    }
    try {
        detached_thread::start_detached([socket, started_in] { run_connection(socket, started_in); });
    } catch (const std::system_error&) {
        forget_connection(socket);
        net::close_socket(socket);
    }
}

void server_main(uint32_t started_in) {
    std::vector<pollfd> waiting;
    for (int socket : listen_sockets)
        waiting.push_back(net::watch(socket, POLLIN));
    // Kept last, which the loop below relies on to tell the waker from the listeners.
    waiting.push_back(net::watch(waker.watched, POLLIN));
    while (serving(started_in)) {
        // Waits without a time limit, so stop has to wake it. The pause keeps a lasting error from
        // spinning the thread.
        if (net::wait_for(waiting.data(), waiting.size(), -1) < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (waiting.back().revents != 0)
            return;
        for (size_t i = 0; i + 1 < waiting.size(); i++) {
            if (waiting[i].revents == 0)
                continue;
            const int socket = net::accept_connection(static_cast<int>(waiting[i].fd));
            if (socket < 0) {
                // The peer that could not be accepted may still be queued, so the next wait would
                // return at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            serve_new(socket, started_in);
        }
    }
}

// The listeners and the waker must exist before the thread that watches them, and a failure before
// that point leaves running false, so a later enable tries again.
void start() {
    Shared& state = shared();
    const std::string lan = net::local_address();
    if (!open_listeners(lan)) {
        std::fprintf(stderr, "[phones] couldn't open a port for phone controllers\n");
        return;
    }
    waker = net::open_waker();
    if (waker.watched < 0) {
        close_listeners();
        std::fprintf(stderr, "[phones] couldn't open a port for phone controllers\n");
        return;
    }
    {
        std::lock_guard lock(state.address_mutex);
        state.lan_address = lan;
        state.game_id = random_game_id();
    }
    // Both must be set before the thread starts, because server_main leaves its loop as soon as
    // serving is false.
    const uint32_t started_in = ++epoch;
    running = true;
    accept_thread = new std::thread(server_main, started_in);
    // The game id is the phones' key to the game: it is shown only in the
    // address the settings draw, never written to the log.
    const std::string shown =
        lan.empty() ? std::string() : "http://" + lan + ":" + std::to_string(http_port.load()) + "/";
    std::fprintf(stderr, "[phones] phone controllers at %s\n", shown.c_str());
}

// The accept thread is joined before the listeners and the waker are closed, as it still uses
// them. Connections are not waited for. With the first start at epoch 1, this makes it 2 and the
// next start 3, so a connection that holds 1 stops being served either way.
void stop() {
    running = false;
    ++epoch;
    net::wake(waker);
    accept_thread->join();
    delete accept_thread;
    accept_thread = nullptr;
    close_listeners();
    net::close_waker(waker);
    http_port = 0;
    std::fprintf(stderr, "[phones] phone controllers off\n");
}

} // namespace

std::string session_id() {
    std::lock_guard lock(shared().address_mutex);
    return shared().game_id;
}

std::string lan_address() {
    std::lock_guard lock(shared().address_mutex);
    return shared().lan_address;
}

// Called from the accept thread, so the wait for a pushed-out peer also delays other new peers, by
// a second at most. False leaves the socket to the caller.
bool admit_connection(int socket) {
    Shared& state = shared();
    std::map<int, Connection>& connections = state.connections;
    std::unique_lock lock(state.connections_mutex);
    if (connections.size() >= max_connections) {
        const Connection* oldest = nullptr;
        int oldest_socket = -1;
        for (const auto& [candidate, connection] : connections) {
            if (!connection.upgraded && (oldest == nullptr || connection.started < oldest->started)) {
                oldest = &connection;
                oldest_socket = candidate;
            }
        }
        // Every place is held by an open WebSocket, and those are not pushed out.
        if (oldest == nullptr)
            return false;
        // Only shut down, not closed: the thread that serves it still owns the number. Its reads
        // and sends now fail, so it returns and calls forget_connection.
        net::shut_down(oldest_socket);
        // Releases the mutex while it waits, which lets forget_connection erase the entry. After
        // this, oldest may point to an erased connection.
        if (!state.connection_gone.wait_for(lock, eviction_wait,
                                            [&connections] { return connections.size() < max_connections; }))
            return false;
    }
    connections[socket] = {std::chrono::steady_clock::now(), false};
    return true;
}

void connection_upgraded(int socket) {
    std::lock_guard lock(shared().connections_mutex);
    shared().connections[socket].upgraded = true;
}

int connection_count() {
    std::lock_guard lock(shared().connections_mutex);
    return static_cast<int>(shared().connections.size());
}

void forget_connection(int socket) {
    Shared& state = shared();
    {
        std::lock_guard lock(state.connections_mutex);
        state.connections.erase(socket);
    }
    // Signalled after the mutex is released, so the woken thread can take it at once.
    state.connection_gone.notify_all();
}

} // namespace quarn::phone

void quarn::phone_pads_enable(bool on) {
    // Makes start and stop alternate, so stop can count on an accept thread to join.
    if (on == phone::running)
        return;
    if (on)
        phone::start();
    else
        phone::stop();
}

std::string quarn::phone_pads_url() {
    const std::string lan = phone::lan_address();
    // stop leaves the last address in place, so running has to be checked as well.
    if (!phone::running || lan.empty())
        return {};
    return "http://" + lan + ":" + std::to_string(phone::http_port.load()) + "/?g=" + phone::session_id();
}
