// The phone-pad server with real peers on loopback: the page and logo, the
// WebSocket handshake and protocol, who is let in, and peers that are slow
// or break off.
#include "phone_fixture.hpp"
#include "phone_server.hpp"
#include "phone_slots.hpp"

#include <input/controllers.hpp>
#include <input/phone_pads.hpp>
#include <input/port_input.hpp>
#include <quarn/platform.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using phone_test::PhoneServer;
using phone_test::WebSocketClient;

namespace {

// Binary mode and the whole stream buffer keep the bytes as they are, zeros included, for an exact
// comparison with a response body.
std::string file_bytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A listening socket on 127.0.0.1, as another program holds a port.
int hold_port(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Ports that earlier connections left waiting are free to take.
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Listening matters as well as binding: on Linux, two sockets with SO_REUSEADDR can share a
    // port as long as neither listens.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0 || ::listen(socket, 1) != 0) {
        ::close(socket);
        // The port is already in use; the caller moves on to the next.
        return -1;
    }
    return socket;
}

} // namespace

TEST_F(PhoneServer, ServesThePageOnEveryPathAndTheLogo) {
    // The root, an address with a game id that is not this start's, and a path of no page get the
    // same answer.
    for (const char* path : {"/", "/?g=abc", "/favicon.ico"}) {
        const std::string response = phone_test::http_get(port, path);
        EXPECT_TRUE(response.starts_with("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                                         "Cache-Control: no-store\r\n"))
            << path;
        const std::string page = phone_test::body_of(response);
        // The body is read until the server closes, so a wrong length in the head would show
        // against its real size.
        EXPECT_NE(response.find("Content-Length: " + std::to_string(page.size()) + "\r\n"), std::string::npos);
        EXPECT_NE(page.find("<title>Quarn Controller</title>"), std::string::npos);
        // The same number the server sends first over the WebSocket, as "v 9".
        EXPECT_NE(page.find("const VERSION = \"9\";"), std::string::npos);
        EXPECT_NE(page.find("const LABELS = {\n  menu: { mode: \"Menus\""), std::string::npos);
        EXPECT_NE(page.find("<img src=\"/logo.png\" alt=\"Quarn '27\">"), std::string::npos);
        EXPECT_EQ(page.find("__"), std::string::npos) << "every placeholder filled";
    }
    const std::string logo = phone_test::http_get(port, "/logo.png");
    EXPECT_TRUE(logo.starts_with("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=3600\r\n"));
    EXPECT_EQ(phone_test::body_of(logo), file_bytes(WIDE_LOGO_PNG));
}

TEST_F(PhoneServer, StartsOnceStopsOnceAndTakesANewGameIdEachStart) {
    const std::string game = quarn::phone::session_id();
    EXPECT_EQ(game.size(), 16u);
    EXPECT_EQ(game.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Turning it on while it runs must change neither the port nor the game id, or pages already
    // open would lose their game.
    quarn::phone_pads_enable(true);
    EXPECT_EQ(quarn::phone::http_port, port);
    EXPECT_EQ(quarn::phone::session_id(), game);
    const std::string lan = quarn::net::local_address();
    // Without a local network address there is no URL to show, though the server still runs on
    // loopback.
    EXPECT_EQ(quarn::phone_pads_url(), lan.empty() ? "" : "http://" + lan + ":" + std::to_string(port) + "/?g=" + game);
    // The second call finds it already off and has to do no harm.
    quarn::phone_pads_enable(false);
    quarn::phone_pads_enable(false);
    EXPECT_EQ(quarn::phone_pads_url(), "");
    EXPECT_LT(phone_test::connect_loopback(port), 0) << "nothing listens once it is off";
    // Restarts in a row leave one server that answers.
    for (int start = 0; start < 10; start++) {
        quarn::phone_pads_enable(true);
        quarn::phone_pads_enable(false);
    }
    quarn::phone_pads_enable(true);
    EXPECT_NE(quarn::phone::session_id(), game);
    // A restart may land on another port, so the fixture's copy is read again before it is used.
    port = quarn::phone::http_port;
    EXPECT_TRUE(phone_test::http_get(port, "/").starts_with("HTTP/1.1 200 OK"));
}

TEST_F(PhoneServer, PortsTakenByOthersArePassedOver) {
    // The fixture's server is stopped first; its own port would otherwise be one that cannot be
    // held.
    quarn::phone_pads_enable(false);
    std::vector<int> held;
    // Takes the three lowest ports that are free. One already used by another program is skipped,
    // but it is just as taken for the server.
    for (int candidate = quarn::phone::first_port; candidate <= quarn::phone::last_port && held.size() < 3;
         candidate++) {
        const int socket = hold_port(candidate);
        if (socket >= 0)
            held.push_back(socket);
    }
    ASSERT_EQ(held.size(), 3u);
    sockaddr_in where{};
    socklen_t size = sizeof(where);
    ::getsockname(held.back(), reinterpret_cast<sockaddr*>(&where), &size);
    // The third port need not be first_port + 2, so the socket is asked. If the second candidate
    // was busy, the first, third and fourth are held.
    const int last_held = ntohs(where.sin_port);
    quarn::phone_pads_enable(true);
    port = quarn::phone::http_port;
    // Each candidate up to last_held is in use, by this test or by another program, so the server
    // must land above it.
    EXPECT_GT(port, last_held);
    EXPECT_TRUE(phone_test::http_get(port, "/").starts_with("HTTP/1.1 200 OK"));
    for (int socket : held)
        ::close(socket);
}

TEST_F(PhoneServer, APhoneConnectsAndHearsItsPlayerMomentRumbleAndStatus) {
    // Posted before the phone is there, this status must not reach it: no "t" message appears
    // among the ones read below.
    neighbours.post_status("Before the phone");
    WebSocketClient phone(port, socket_path("phoneProtocol01"), browser_headers());
    ASSERT_TRUE(phone.upgraded()) << phone.answer();
    EXPECT_NE(phone.answer().find("Sec-WebSocket-Accept: " + quarn::phone::accept_value(phone.key()) + "\r\n"),
              std::string::npos)
        << phone.answer();
    // The greeting comes in this fixed order and without a UI tick. "p 0" means no player yet,
    // since a port is given out during ticks.
    EXPECT_EQ(phone.next_text(), "v 9");
    EXPECT_EQ(phone.next_text(), "g " + quarn::phone::session_id());
    EXPECT_EQ(phone.next_text(), "p 0");
    EXPECT_EQ(phone.next_text(), "r 0");
    EXPECT_EQ(phone.next_text(), "m menu");
    EXPECT_EQ(quarn::phone_count(), 1);

    using phone_test::next_text_ticking;
    // From here the waits run the tick, which gives the phone its controller; port 0 is told to
    // the phone as player 1.
    EXPECT_EQ(next_text_ticking(phone), "p 1") << "its controller took port 0";
    quarn::port_set_rumble(0, true);
    EXPECT_EQ(next_text_ticking(phone), "r 1");
    quarn::port_set_rumble(0, false);
    EXPECT_EQ(next_text_ticking(phone), "r 0");
    // The port's side equals the side with the ball, so the moment is offense.
    neighbours.play_mode = 2;
    neighbours.port_side[0] = 1;
    neighbours.offense_side = 1;
    EXPECT_EQ(next_text_ticking(phone), "m offense");
    // 200 characters are cut to 123. With "t " in front the payload is 125 bytes, the most that a
    // frame's one-byte length can state.
    neighbours.post_status(std::string(200, 'x'));
    EXPECT_EQ(next_text_ticking(phone), "t " + std::string(123, 'x'));

    // Stick and buttons reach the phone's controller on port 1.
    phone.send_text("s 32768 1.000 0.000");
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
    ASSERT_TRUE(phone_test::tick_until([&] {
        quarn::port_input(0, &buttons, &x, &y);
        return buttons == 0x8000;
    }));
    EXPECT_NEAR(x, 1.0f, 1e-3);
    // The page states its whole input each time, so zero buttons and a centred stick are the
    // release.
    phone.send_text("s 0 0.000 0.000");
    ASSERT_TRUE(phone_test::tick_until([&] {
        quarn::port_input(0, &buttons, &x, &y);
        return buttons == 0 && x == 0;
    }));

    // 0x89 is a final ping frame. The pong is awaited without ticks, so it must come from the
    // server's own work.
    phone.send_raw(phone_test::masked_frame(0x89, "ping"));
    const auto pong = phone.next_frame();
    ASSERT_TRUE(pong.has_value());
    EXPECT_EQ(pong->opcode, quarn::phone::opcode_pong);
    EXPECT_EQ(pong->payload, "");
    // 0x88 is a final close frame, here with no status code.
    phone.send_raw(phone_test::masked_frame(0x88, ""));
    EXPECT_TRUE(phone.closed_by_server()) << "a close frame ends it without an answer";
    EXPECT_TRUE(phone_test::tick_until([] { return quarn::phone_count() == 0; }));
}

TEST_F(PhoneServer, OnlyPagesOfThisStartWithTheirOwnOriginGetIn) {
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    // Each case breaks one thing. The first has proper headers but no game id, the second the
    // right host with another origin. In the third, host and origin agree with each other, which
    // must not be enough: the host has to be this server's own.
    const struct {
        const char* what;
        std::string path;
        std::string headers;
    } refused[] = {
        {"no game id", "/ws?id=phoneNoToken", browser_headers()},
        {"a foreign origin", socket_path("phoneForeign"), host + "Origin: http://evil.example\r\n"},
        {"a host that is not this server", socket_path("phoneRebound"),
         "Host: evil.example:" + std::to_string(port) + "\r\nOrigin: http://evil.example:" + std::to_string(port) +
             "\r\n"},
    };
    for (const auto& c : refused) {
        WebSocketClient phone(port, c.path, c.headers);
        // The whole answer is compared, so nothing about the reason may leak into it.
        EXPECT_EQ(phone.answer(), "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n") << c.what;
    }
    // A plain request with the right game id and headers, but without the upgrade and its key.
    const std::string no_key = phone_test::http_exchange(port, "GET " + socket_path("phoneNoKey") + " HTTP/1.1\r\n" +
                                                                   browser_headers() + "\r\n");
    EXPECT_EQ(no_key, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(quarn::phone_count(), 0);

    // A page of an earlier start hears that it belongs to another game.
    WebSocketClient stale(port, "/ws?id=phoneStale&g=0123456789abcdef", browser_headers());
    // The upgrade is granted on purpose: a page's script cannot read the status of a refused
    // WebSocket, but it can read a message.
    ASSERT_TRUE(stale.upgraded());
    EXPECT_EQ(stale.next_text(), "x other");
    // The order is the message, a close frame, then the end of the connection.
    const auto close = stale.next_frame();
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->opcode, quarn::phone::opcode_close);
    EXPECT_TRUE(stale.closed_by_server());
    EXPECT_EQ(quarn::phone_count(), 0) << "no slot for it";

    // A client without an Origin (not a browser) with the game id is let in.
    WebSocketClient tool(port, socket_path("phoneNoOrigin"), host);
    EXPECT_TRUE(tool.upgraded()) << tool.answer();
}

TEST_F(PhoneServer, AFifthPhoneWaitsAndBrokenFramesEndAConnection) {
    // The clients cannot be copied or moved, so they are held by pointer; they must stay connected
    // for their four ids to fill the slots.
    std::vector<std::unique_ptr<WebSocketClient>> phones;
    for (int phone = 0; phone < 4; phone++) {
        phones.push_back(std::make_unique<WebSocketClient>(port, socket_path("phoneFull" + std::to_string(phone)),
                                                           browser_headers()));
        ASSERT_TRUE(phones.back()->upgraded()) << phone;
    }
    WebSocketClient fifth(port, socket_path("phoneFull4"), browser_headers());
    // The refusal takes the place of the upgrade, and the count below stays at four.
    EXPECT_EQ(fifth.answer(), "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(quarn::phone_count(), 4);

    // 4097 is the smallest size over the limit.
    phones[0]->send_raw(phone_test::masked_frame(0x81, std::string(4097, 's')));
    EXPECT_TRUE(phones[0]->closed_by_server()) << "a payload over 4096 bytes";
    // 0xFF is the mask bit with 127, which announces an eight-byte length, here just 5. So the
    // form is refused, not the size, and from the header alone, as no mask or payload follows. The
    // explicit 10 keeps the zero bytes in the string.
    phones[1]->send_raw(std::string("\x81\xFF\x00\x00\x00\x00\x00\x00\x00\x05", 10));
    EXPECT_TRUE(phones[1]->closed_by_server()) << "a 64-bit length";
    // 0x83 is a final frame with opcode 3, which the protocol leaves undefined.
    phones[2]->send_raw(phone_test::masked_frame(0x83, "x"));
    EXPECT_TRUE(phones[2]->closed_by_server()) << "a reserved opcode";
    // Three of the four are gone; the last phone, which sent nothing wrong, keeps its slot.
    EXPECT_TRUE(phone_test::tick_until([] { return quarn::phone_count() == 1; })) << "their slots are released";
}

// Sixteen peers that connect and say nothing, peers that send half a
// request and stop, and peers that break off at every step: none of them
// keeps a page from loading or a phone from joining.
TEST_F(PhoneServer, SlowAndAbruptPeersCannotLockOthersOut) {
    std::vector<int> silent;
    for (int peer = 0; peer < 16; peer++)
        silent.push_back(phone_test::connect_loopback(port));
    std::vector<int> slow;
    for (int peer = 0; peer < 8; peer++) {
        const int socket = phone_test::connect_loopback(port);
        ::send(socket, "GET / HTTP/1.1\r\nHo", 18, MSG_NOSIGNAL);
        // The request stops in the middle of a header's name and the socket stays open, so the
        // server cannot tell it from a slow peer.
        slow.push_back(socket);
    }
    for (int peer = 0; peer < 20; peer++) {
        const int socket = phone_test::connect_loopback(port);
        // In turn: nothing at all, a request line cut short, and the first three bytes of a frame
        // sent with no handshake before it. Over 20 peers that makes 7, 7 and 6.
        const std::string half[] = {"", "GET /ws?id=x", phone_test::masked_frame(0x81, "s 1 0 0").substr(0, 3)};
        ::send(socket, half[peer % 3].data(), half[peer % 3].size(), MSG_NOSIGNAL);
        // Lingering for zero seconds makes close send a reset instead of an orderly end, so the
        // server meets a read or write error.
        linger abrupt{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abrupt, sizeof(abrupt));
        ::close(socket);
    }
    // One limit covers the page, the handshake and the first message together, while the silent
    // and slow peers are still connected.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(phone_test::http_get(port, "/").starts_with("HTTP/1.1 200 OK"));
    WebSocketClient phone(port, socket_path("phoneUnderLoad"), browser_headers());
    EXPECT_TRUE(phone.upgraded()) << phone.answer();
    EXPECT_EQ(phone.next_text(), "v 9");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // The slow ones are cut off by the request deadline.
    for (int socket : slow) {
        char byte;
        // Zero is an orderly close by the server; a reset would give -1. The read blocks, so it
        // returns when the server gives up on the request.
        EXPECT_EQ(::recv(socket, &byte, 1, 0), 0);
        ::close(socket);
    }
    for (int socket : silent)
        ::close(socket);
    // The server still answers after all those peers have gone.
    EXPECT_TRUE(phone_test::http_get(port, "/logo.png").starts_with("HTTP/1.1 200 OK"));
}
