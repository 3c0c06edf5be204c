/*
 * Offers one sealed bundle to the local network until it is stopped, the time is up or too many
 * wrong codes came in. start_sending binds a port, makes the code, fills the shared values and
 * starts a thread in serve_loop, which answers discovery probes and hands connections to Peers.
 * The mutex guards the bundle and its names, while the flags and counters are atomics so both
 * threads can use them without it. stop_sending joins the thread before clearing anything, and
 * start_sending calls it first, so no two servers overlap.
 */
#include <sync/cloud_codes.hpp>
#include <sync/wifi_code.hpp>
#include <sync/wifi_send.hpp>

#include "cloud_crypto.hpp"
#include "wifi_peers.hpp"
#include "wifi_socket.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace quarn::savesync::wifi {

namespace {

// The log texts say ten minutes in their own words and don't follow this value.
constexpr std::chrono::seconds send_time{600};
// The longest single wait, and so about how long stop_sending may have to wait for the loop to see
// that `running` is false.
constexpr int loop_wait_ms = 250;
constexpr int wrong_code_limit = 20;

std::mutex mutex;
Bytes served;
std::string served_path;
std::string served_id;
std::string served_address;
Clock::time_point until;
std::thread server;
std::atomic<int> listen_fd{-1};
std::atomic<int> udp_fd{-1};
std::atomic<bool> running{false};
std::atomic<int> state{off};
std::atomic<int> fetched{0};
std::atomic<int> wrong{0};

void close_sockets() {
    // exchange hands each descriptor to one caller only, so the loop's end and stop_sending can
    // both come here without closing a socket twice.
    close_socket(listen_fd.exchange(-1));
    close_socket(udp_fd.exchange(-1));
}

// Must not lock the mutex: answer_for calls it with the lock held. It only clears `running`, since
// calling stop_sending here would make the server thread join itself.
void count_wrong_code() {
    // fetch_add gives the count before this one, so the twentieth wrong code makes 19 + 1 = 20 and
    // stops the send.
    if (wrong.fetch_add(1) + 1 < wrong_code_limit)
        return;
    std::fprintf(stderr, "[wifi sync] %d wrong codes: stopped\n", wrong.load());
    state = wrong_codes;
    running = false;
}

Bytes answer_bytes(const char* status, const Bytes& body) {
    const std::string head = std::string("HTTP/1.0 ") + status +
                             "\r\nContent-Type: application/octet-stream\r\nCache-Control: no-store\r\n"
                             "Content-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    Bytes bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

void answer_probe(int socket) {
    char datagram[255];
    sockaddr_in source{};
    const long long got = net::receive_datagram_now(socket, datagram, sizeof datagram, source);
    if (got <= 0)
        return;
    std::string id;
    {
        // The identifier is copied so that the lock isn't held while the reply is sent.
        std::lock_guard lock(mutex);
        id = served_id;
    }
    const std::string message(datagram, static_cast<size_t>(got));
    if (message == probe_message(id)) {
        const std::string reply = answer_message(id);
        net::send_datagram(socket, reply.data(), reply.size(), source);
        std::fprintf(stderr, "[wifi sync] answered a device looking for these saves\n");
    } else if (message.starts_with(probe_message(""))) {
        count_wrong_code();
    }
}

// The bundle for its own path, a 404 (and a wrong code counted, for a
// guess at another bundle) for anything else.
PeerAnswer answer_for(const std::string& request) {
    // Peers also passes on requests that were cut short. Without a line end, find gives npos and
    // the whole text is taken as the line.
    const std::string line = request.substr(0, request.find("\r\n"));
    PeerAnswer answer;
    std::lock_guard lock(mutex);
    // The space after the path makes it match as a whole, so a longer path that merely begins with
    // it gets the 404.
    if (line.starts_with("GET " + served_path + " ")) {
        answer.bytes = answer_bytes("200 OK", served);
        answer.fetch = true;
        return answer;
    }
    answer.bytes = answer_bytes("404 Not Found", {});
    if (line.starts_with("GET /qzsave/"))
        count_wrong_code();
    return answer;
}

// The listening socket, discovery and every open connection are watched
// together, so that no connection waits for another.
void serve_loop() {
    Peers peers(answer_for);
    std::vector<pollfd> waiting;
    while (running) {
        // Read without the lock: start_sending sets `until` before this thread exists, and joins
        // the old thread before setting it again.
        if (Clock::now() > until) {
            state = time_up;
            running = false;
            std::fprintf(stderr, "[wifi sync] ten minutes up: stopped\n");
            break;
        }
        const int listening = listen_fd.load();
        const int discovery = udp_fd.load();
        if (listening < 0)
            break;
        // Without a discovery socket its entry watches the listening socket
        // for nothing, which keeps the connections' entries in place.
        waiting = {net::watch(listening, POLLIN),
                   discovery >= 0 ? net::watch(discovery, POLLIN) : net::watch(listening, 0)};
        peers.watch(waiting);
        // The wait is shortened to the nearest connection deadline, so a connection that says
        // nothing is still dealt with on time.
        if (net::wait_for(waiting.data(), waiting.size(), peers.wait_ms(loop_wait_ms)) < 0)
            continue;
        if (discovery >= 0 && (waiting[1].revents & POLLIN) != 0)
            answer_probe(discovery);
        // The first two entries are the listening and discovery sockets; from the third on there
        // is one for each connection, in the order of the table.
        const int fetches = peers.move_on(waiting.data() + 2);
        if (fetches > 0) {
            // A fetch doesn't end the send: the same code can be used again until the time is up.
            fetched += fetches;
            state = sent;
            std::fprintf(stderr, "[wifi sync] the saves were fetched\n");
        }
        // Accepting comes after move_on because a new connection has no entry in `waiting` yet;
        // taken earlier, it would shift the table against the entries. `running` is asked again
        // since a wrong code in this pass may have ended the send.
        if ((waiting[0].revents & POLLIN) != 0 && running)
            peers.accept(listening);
    }
    close_sockets();
}

// The first of the sixteen ports that binds, or 0.
int bind_port(int socket, const std::string& address) {
    for (int port = first_port; port < first_port + port_count; ++port) {
        sockaddr_in where{};
        socket_address(address, port, where);
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0)
            return port;
    }
    return 0;
}

// Discovery's broadcasts reach only a socket on the wildcard address.
int open_discovery(int port) {
    const int socket = open_socket(SOCK_DGRAM);
    sockaddr_in where{};
    socket_address("0.0.0.0", port, where);
    if (socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0)
        return socket;
    close_socket(socket);
    return -1;
}

} // namespace

bool start_sending(const Bytes& bundle, const std::string& address, std::string& code, std::string& error) {
    stop_sending();
    uint8_t bytes[4];
    if (!read_address(address, bytes)) {
        error = "This device isn't on a network. Join the same Wi-Fi as the other device.";
        return false;
    }
    const int socket = open_socket(SOCK_STREAM);
    if (socket < 0) {
        error = "Couldn't open a connection.";
        return false;
    }
    net::allow_quick_rebind(socket);
    // Only this device's LAN address: the saves are for the local network.
    const int port = bind_port(socket, address);
    // The port is bound first because the code has to carry it. Devices that connect before the
    // thread runs wait in the listen queue.
    if (port == 0 || ::listen(socket, static_cast<int>(Peers::most)) != 0) {
        close_socket(socket);
        error = "Couldn't open a port for the other device.";
        return false;
    }
    const std::string made = make_code(bytes[2], bytes[3], port);
    std::optional<cloud::Keys> derived = derive(made);
    if (!derived) {
        close_socket(socket);
        error = no_memory_for_code;
        return false;
    }
    cloud::Keys& keys = *derived;
    code = made;
    // Discovery may fail without ending the send: the loop copes with -1, and a receiver can still
    // connect directly to the address from the code.
    udp_fd = open_discovery(port);
    {
        std::lock_guard lock(mutex);
        served_id = keys.id;
        served_address = address;
        served = cloud::seal(keys, 0, bundle);
        served_path = bundle_path(keys.id);
        until = Clock::now() + send_time;
    }
    // Wiped once the bundle is sealed and the identifier copied; the server thread needs neither
    // the key nor the plain bundle.
    cloud::wipe(keys.key.data(), keys.key.size());
    fetched = 0;
    wrong = 0;
    listen_fd = socket;
    state = open;
    // Set before the thread starts, as serve_loop would otherwise find it false and leave at once.
    running = true;
    try {
        server = std::thread(serve_loop);
    } catch (const std::system_error&) {
        running = false;
        // Without a thread there is nothing to join, but this still closes both sockets and wipes
        // the bundle.
        stop_sending();
        error = "Couldn't open a connection.";
        return false;
    }
    std::fprintf(stderr, "[wifi sync] serving %zu bytes on port %d for %d minutes\n", bundle.size(), port, 10);
    return true;
}

void stop_sending() {
    running = false;
    // Joined before the mutex is taken: the server thread locks it to answer, so joining with the
    // lock held could wait forever.
    if (server.joinable())
        server.join();
    close_sockets();
    std::lock_guard lock(mutex);
    served_id.clear();
    cloud::wipe(served.data(), served.size());
    served.clear();
    served_path.clear();
    int was = state.load();
    // Only a send that was still open or fetched becomes off. After time_up or wrong_codes the
    // state stays, so the reason can still be read.
    if (was == open || was == sent)
        state.compare_exchange_strong(was, off);
}

int send_state() { return state; }

int times_fetched() { return fetched; }

int seconds_left() {
    if (!running)
        return 0;
    std::lock_guard lock(mutex);
    // Rounded down to whole seconds: 59.9 seconds left gives 59.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(until - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

std::string sending_address() {
    if (!running)
        return {};
    std::lock_guard lock(mutex);
    return served_address;
}

} // namespace quarn::savesync::wifi
