/*
 * Serves one accepted connection from its first request to its end. handle reads the request and
 * answers with the page, the logo or a WebSocket. open_websocket checks the request, claims a slot
 * and hands over to run_session, which alternates between applying the phone's messages to its
 * slot and sending back what changed. Ordinary failures surface as false or an early return, and
 * the session ends with the slot released.
 */
#include "http_request.hpp"
#include "phone_messages.hpp"
#include "phone_page.hpp"
#include "phone_server.hpp"
#include "phone_slots.hpp"
#include "websocket_frames.hpp"

#include <input/controllers.hpp>
#include <input/game_moment.hpp>
#include <input/services.hpp>

#include <quarn/sockets.hpp>

#include <cstdio>

namespace quarn::phone {
namespace {

using namespace std::chrono_literals;

// The whole request must arrive within this, and any answer but a
// WebSocket's go out within the second: a slow peer cannot keep a thread.
constexpr auto request_time = 5s;
// Counted from the accept, like request_time: a request that took 4 seconds to arrive leaves 6 for
// the answer.
constexpr auto answer_time = 10s;
// Each send of an open WebSocket, as the socket's send time-out.
constexpr auto send_time = 5s;
// The phone's page sends its input every 100 ms: a WebSocket this quiet
// is gone.
constexpr auto silence_limit = 10s;
// Also bounds how late an idle session notices a new status, a lost slot or a stopped server.
constexpr int receive_wait_ms = 100;

const std::string forbidden = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
const std::string unavailable = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n";

// Head and body share one deadline, and the body is skipped when the head did not go out.
void send_response(int socket, const std::string& type, const std::string& cache, std::string_view body,
                   Clock::time_point deadline) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nCache-Control: " + cache +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (send_all(socket, head, deadline))
        send_all(socket, body, deadline);
}

bool send_text(int socket, std::string_view text) {
    return send_all(socket, text_frame(text), Clock::now() + send_time);
}

// Browsers always send an Origin, which must be this server as the page
// was loaded from it; the host must name this server too, so that a page
// of another site cannot reach it by a name that resolves here.
bool trusted_origin(const std::string& origin, const std::string& host) {
    const std::string port = ":" + std::to_string(http_port.load());
    const std::string lan = lan_address();
    const bool own_host =
        host == "127.0.0.1" + port || host == "localhost" + port || (!lan.empty() && host == lan + port);
    return origin.empty() || (own_host && origin == "http://" + host);
}

// What the phone was last told. Rumble is sent as 0 or 1, so the initial -1 makes the first pass
// send it.
struct Sent {
    int player = -1;
    int rumble = -1;
    int moment = -1;
    uint32_t status_serial = 0;
};

// Each value is recorded only after its send succeeded; false means that the socket failed and the
// session must end.
bool send_changes(int socket, const Phone& phone, Sent& sent) {
    // Read once, so that the number, the rumble and the moment of one pass belong to the same
    // player.
    const int player = phone.player;
    if (player != sent.player) {
        if (!send_text(socket, "p " + std::to_string(player)))
            return false;
        sent.player = player;
    }
    // Players count from 1 and ports from 0, so player 1 reads port 0. Below 1 there is no port to
    // ask, and the phone is told 0.
    const int rumble = player >= 1 && port_rumbling(player - 1) ? 1 : 0;
    if (rumble != sent.rumble) {
        if (!send_text(socket, "r " + std::to_string(rumble)))
            return false;
        sent.rumble = rumble;
    }
    const GameMoment moment = moment_for(player - 1);
    if (static_cast<int>(moment) != sent.moment) {
        if (!send_text(socket, std::string("m ") + moment_text(moment).key))
            return false;
        sent.moment = static_cast<int>(moment);
    }
    std::string status;
    const uint32_t serial = input_services().latest_status(status);
    // The serial decides, not the text: the same words under a new serial are sent again.
    if (serial != sent.status_serial) {
        if (!send_text(socket, "t " + status))
            return false;
        sent.status_serial = serial;
    }
    return true;
}

// False when the connection must end.
bool act_on(int socket, const Frame& frame, Phone& phone) {
    switch (frame.opcode) {
    case opcode_text: {
        const PhoneMessage message = parse_phone_message(frame.payload);
        if (message.kind == PhoneMessage::input_message)
            phone.input = message.input_word;
        else if (message.kind == PhoneMessage::command_message)
            phone.command = message.command;
        return true;
    }
    case opcode_close:
        return false;
    case opcode_ping:
        // A final pong frame with an empty payload. The explicit size keeps the zero byte, at
        // which a plain C string would end.
        return send_all(socket, std::string("\x8a\x00", 2), Clock::now() + send_time);
    default:
        return true;
    }
}

// Each pass waits for input at most receive_wait_ms, acts on what arrived, then sends changes. The
// loop condition ends the session when the server stops or restarts, or when the slot no longer
// belongs to this claim.
void run_session(int socket, const Claim& claim, uint32_t started_in) {
    Phone& phone = phones()[claim.slot];
    Sent sent;
    std::string ignored;
    // Starts from the current serial, so a phone that joins now is not shown a status from before.
    sent.status_serial = input_services().latest_status(ignored);
    FrameReader reader;
    // Any received bytes renew this, even part of a frame. The limit is tested only on passes
    // where the wait found nothing to read.
    auto heard_at = Clock::now();
    while (serving(started_in) && owns_slot(claim)) {
        pollfd waiting = net::watch(socket, POLLIN);
        const int ready = net::wait_for(&waiting, 1, receive_wait_ms);
        if (ready < 0)
            return;
        if (ready > 0) {
            uint8_t bytes[max_payload];
            const long long received = net::receive_some_now(socket, bytes, sizeof(bytes));
            // Zero means that the peer closed. A call that would block is only a false wake-up,
            // and the session goes on.
            if (received == 0 || (received < 0 && !net::last_call_would_wait()))
                return;
            if (received > 0) {
                heard_at = Clock::now();
                reader.feed(bytes, static_cast<size_t>(received));
                Frame frame;
                FrameStatus status;
                // One read can bring several frames, or only part of one. The reader lives outside
                // the outer loop, so a frame may be completed by a later read.
                while ((status = reader.next(frame)) == FrameStatus::frame) {
                    if (!act_on(socket, frame, phone))
                        return;
                }
                if (status == FrameStatus::bad)
                    return;
            }
        } else if (Clock::now() - heard_at > silence_limit) {
            return;
        }
        if (!send_changes(socket, phone, sent))
            return;
    }
}

// Refusals with an HTTP status must come before the handshake, because after it the peer expects
// only WebSocket frames. That is why the slot is claimed first and the handshake sent second.
void open_websocket(int socket, const RequestHead& request, uint32_t started_in, Clock::time_point deadline) {
    const std::string key = header_value(request.head, "sec-websocket-key");
    const std::string origin = header_value(request.head, "origin");
    const std::string host = header_value(request.head, "host");
    const std::string game = query_value(request.request_line, "g");
    // The game id is the key the program shows with its address: without
    // it nobody joins.
    if (key.empty() || game.empty() || !trusted_origin(origin, host)) {
        send_all(socket, forbidden, deadline);
        return;
    }
    const std::string handshake = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
                                  "Upgrade\r\nSec-WebSocket-Accept: " +
                                  accept_value(key) + "\r\n\r\n";
    // A page's script cannot read the HTTP status of a refused handshake. A phone with another
    // game's id therefore gets a full handshake, the message "x other" and an empty close frame.
    if (game != session_id()) {
        if (send_all(socket, handshake, deadline) && send_text(socket, "x other"))
            send_all(socket, std::string("\x88\x00", 2), deadline);
        return;
    }
    const Claim claim = claim_slot(query_value(request.request_line, "id"));
    if (claim.slot < 0) {
        send_all(socket, unavailable, deadline);
        return;
    }
    if (send_all(socket, handshake, deadline)) {
        connect_slot(claim);
        // From here on admit_connection no longer picks this socket to be pushed out. A peer that
        // stalls before its handshake is out can still be.
        connection_upgraded(socket);
        std::fprintf(stderr, "[phones] a phone connected\n");
        if (send_text(socket, "v " + std::to_string(page_version)) && send_text(socket, "g " + session_id()))
            run_session(socket, claim, started_in);
    }
    // Reached both when the handshake failed and when the session ended, so the claim does not
    // outlive the connection.
    release_slot(claim);
}

// Without this, the system may hold small messages back to merge them.
void set_socket_options(int socket) { net::set_option(socket, IPPROTO_TCP, TCP_NODELAY, 1); }

} // namespace

// Leaves the socket open: run_connection forgets and closes it once this returns.
void handle(int socket, uint32_t started_in) {
    const auto accepted = Clock::now();
    set_socket_options(socket);
    std::string request;
    if (!read_request(socket, accepted + request_time, request))
        return;
    const RequestHead head = split_request(request);
    const Clock::time_point deadline = accepted + answer_time;
    // A prefix match, since the query with the game and phone ids follows the path. A request that
    // matches neither this nor the logo gets the controller page, whatever its path.
    if (request.starts_with("GET /ws")) {
        open_websocket(socket, head, started_in, deadline);
    } else if (request.size() >= 13 && request.starts_with("GET /logo.png")) {
        send_response(socket, "image/png", "max-age=3600",
                      std::string_view(reinterpret_cast<const char*>(wide_logo_bytes), wide_logo_bytes_size), deadline);
    } else {
        send_response(socket, "text/html; charset=utf-8", "no-store", controller_page(), deadline);
    }
}

} // namespace quarn::phone
