// The crews' web server over real loopback connections: its routes and
// their answers, the lock-in and the close that stop it, the ports it tries,
// requests from other sites, and the portrait's BMP.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"
#include "roster_room.hpp"

#include <crew/roster_room.hpp>

#include <content/services.hpp>
#include <quarn/notices.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using nlohmann::json;

namespace {

// A connection to the server on `port`, or -1 when nobody listens there.
int try_connect(int port) {
    // SOCK_CLOEXEC keeps the descriptor out of any program the process starts, which could
    // otherwise hold the connection open.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // On success the caller owns the socket and has to close it; after a failed connect it is
    // closed here, so -1 leaves nothing to clean up.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return socket;
    ::close(socket);
    return -1;
}

// For tests that expect a listening server. EXPECT is used because ASSERT needs a function that
// returns void; after a failure the caller still gets -1.
int connect_to(int port) {
    const int socket = try_connect(port);
    EXPECT_GE(socket, 0) << "nobody listens on port " << port;
    return socket;
}

// MSG_NOSIGNAL turns a write to a closed connection into an error that the assertion reports,
// where SIGPIPE would end the whole test program. A failed ASSERT leaves only this helper, not the
// test that called it.
void send_text(int socket, const std::string& text) {
    ASSERT_EQ(::send(socket, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// Reads until the server closes the connection or an error occurs, then closes the socket, so the
// caller must not use it again. This relies on the server ending each connection after its answer;
// one kept open would block here.
std::string read_all(int socket) {
    std::string answer;
    char chunk[4096];
    for (ssize_t n; (n = ::recv(socket, chunk, sizeof(chunk), 0)) > 0;)
        answer.append(chunk, static_cast<size_t>(n));
    ::close(socket);
    return answer;
}

// An answer cut into its parts; head includes the status line but not the blank line that ends the
// headers.
struct Reply {
    std::string status;
    std::string head;
    std::string body;
};

// For "HTTP/1.1 200 OK\r\nA: b\r\n\r\nhi" the blank line is found at 21, so the status is the
// first 15 characters, the head the first 21, and the body starts at 25. Without a blank line the
// whole text becomes both status and head, so a failed check prints it in full.
Reply split(const std::string& answer) {
    const size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos)
        return {answer, answer, ""};
    return {answer.substr(0, answer.find("\r\n")), answer.substr(0, end), answer.substr(end + 4)};
}

// Uses a new connection for each request and leaves the sending side open, so the server has to
// tell from the request itself where it ends.
Reply ask(int port, const std::string& request) {
    const int socket = connect_to(port);
    send_text(socket, request);
    return split(read_all(socket));
}

// Sends neither Host nor Origin, so these requests also show that the server answers when both are
// absent.
Reply get(int port, const std::string& target) { return ask(port, "GET " + target + " HTTP/1.1\r\n\r\n"); }

// A target with the run's token, as the page sends it.
std::string signed_target(const std::string& target) {
    // "/" becomes "/?t=..." and "/data?x=1" becomes "/data?x=1&t=...". The token is read at each
    // call, so it belongs to the run that is current then.
    return target + (target.find('?') == std::string::npos ? "?t=" : "&t=") + quarn::roster_room::token();
}

// Each test starts with no waiting status text and crews_changed false, and ends only when the
// server has stopped, since the port, the status texts and the flag are shared by the whole
// program.
class RosterRoom : public crew_test::CrewTest {
protected:
    RosterRoom() {
        set_variable("QUARN_NO_BROWSER", "1");
        quarn::ContentServices services;
        // The real status queue is connected, so the tests can read the server's messages back
        // with take_status.
        services.post_status = quarn::post_status;
        quarn::set_content_services(services);
        // Empties the queue of texts left by earlier tests; otherwise the first take_status of a
        // test could return one of those.
        while (!quarn::take_status().empty()) {
        }
        quarn::crews_changed = false;
    }
    // Stops a server that is still running through its own close route, then waits for the port to
    // read 0 before the services and teams are reset, so that no request is being served while
    // they change.
    ~RosterRoom() override {
        // A lock-in at the test's end may be stopping the server already.
        if (const int port = quarn::roster_room_port())
            if (const int socket = try_connect(port); socket >= 0) {
                // The connection may fail if the server stops between the two checks above, which
                // is why try_connect is used and no test failure is recorded.
                const std::string close = "POST " + signed_target("/close") + " HTTP/1.1\r\n\r\n";
                ::send(socket, close.data(), close.size(), MSG_NOSIGNAL);
                // Waiting for the end of the answer also closes the socket.
                read_all(socket);
            }
        EXPECT_TRUE(content_test::wait_until([] { return quarn::roster_room_port() == 0; }));
        quarn::set_content_services({});
        crew_test::franchises.clear();
    }

    // Returns the port the server listens on, or 0 when it could not start. With a server already
    // running it returns that server's port.
    int open() {
        quarn::roster_room_open();
        return quarn::roster_room_port();
    }
};

TEST_F(RosterRoom, RoutesAnswerAsTheirTableSays) {
    const int port = open();
    ASSERT_GE(port, 8780);
    ASSERT_LE(port, 8789);
    EXPECT_EQ(quarn::take_status(), "Davezi Devo: open in your browser");

    const Reply page = get(port, signed_target("/"));
    EXPECT_EQ(page.status, "HTTP/1.1 200 OK");
    // The headers are searched for as one string, so their order counts too, and the stated length
    // must equal the bytes that really arrived.
    EXPECT_NE(page.head.find("Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nContent-Length: " +
                             std::to_string(page.body.size()) + "\r\nConnection: close"),
              std::string::npos)
        << page.head;
    EXPECT_NE(page.body.find("<title>Davezi Devo</title>"), std::string::npos);
    EXPECT_NE(page.body.find("const FACE=\"\";"), std::string::npos) << "no photo service is set";

    struct Case {
        std::string request;
        std::string status;
        std::string body;
    };
    const std::string not_found = "not found";
    // Every refusal has the same status and body, whether the path, the method, the file, the
    // player or the token is at fault, so an answer does not tell which check failed.
    const Case cases[] = {
        {"GET /index.html HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /a/../x.ttf HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /a//etc/x.ttf HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /a/fonts/x.otf HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /a/ui/missing.png HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /p/ab%3acd HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /p/nobody HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /p/ HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"DELETE / HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /a/ui/%2e%2e/x.png HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /p/<script> HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        // The crews need the run's token.
        {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /?t=0123 HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /data HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"GET /data?x=" + quarn::roster_room::token() + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
        {"POST /lockin HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", "HTTP/1.1 400 Bad Request", not_found},
        {"POST /close?t= HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", not_found},
    };
    for (const Case& c : cases) {
        // The sending side is shut after the request. For the empty request this end of input is
        // all the server gets, and it can answer at once without waiting for more bytes.
        const int socket = connect_to(port);
        if (!c.request.empty())
            send_text(socket, c.request);
        ::shutdown(socket, SHUT_WR);
        const Reply reply = split(read_all(socket));
        EXPECT_EQ(reply.status, c.status) << c.request;
        EXPECT_EQ(reply.body, c.body) << c.request;
        EXPECT_NE(reply.head.find("Content-Type: text/plain"), std::string::npos) << c.request;
    }
    EXPECT_EQ(quarn::roster_room_port(), port) << "the server runs on";
}

TEST_F(RosterRoom, AssetsAndPortraitsAreServedForAnHour) {
    const std::filesystem::path ui = resources() / "assets" / "ui";
    content_test::write_text(ui / "x.svg", "<svg/>");
    content_test::write_text(ui / "logo.png", "png bytes");
    // Set before the server opens, so that asset paths lead to the test's own folder: /a/ui/x.svg
    // is the file assets/ui/x.svg in it.
    set_variable("QUARN_RESOURCES", resources().string());
    // The colon in the id makes the request below depend on percent decoding: %3A has to become
    // ":" before the player is looked up.
    players({{"ab:cd", crew_test::roster_player("Colon", "QB", "QB1", 12)}});
    const int port = open();

    const Reply svg = get(port, "/a/ui/x.svg");
    EXPECT_EQ(svg.status, "HTTP/1.1 200 OK");
    EXPECT_NE(svg.head.find("Content-Type: font/ttf\r\nCache-Control: max-age=3600"), std::string::npos) << svg.head;
    EXPECT_EQ(svg.body, "<svg/>");
    const Reply png = get(port, "/a/ui/logo.png");
    EXPECT_NE(png.head.find("Content-Type: image/png"), std::string::npos);
    EXPECT_EQ(png.body, "png bytes");

    const Reply face = get(port, "/p/ab%3Acd");
    EXPECT_EQ(face.status, "HTTP/1.1 200 OK");
    EXPECT_NE(face.head.find("Content-Type: image/bmp\r\nCache-Control: max-age=3600"), std::string::npos);
    // 54 bytes of headers and 70 rows of 288 bytes: 54 + 20160 = 20214.
    ASSERT_EQ(face.body.size(), 20214u);
    EXPECT_EQ(face.body.substr(0, 2), "BM");
}

// 96 x 70 rows of 288 bytes, the bottom row first, each pixel blue, green,
// red laid on the background 24, 40, 78 by its alpha.
TEST_F(RosterRoom, APortraitBmpStoresTheBottomRowFirst) {
    // All zero means fully transparent, so every pixel not set below must come out as the plain
    // background.
    std::vector<unsigned char> rgba(96 * 70 * 4, 0);
    // Four bytes a pixel with the top row first: (0, 69) starts at byte 69 * 96 * 4 = 26496.
    const auto pixel = [&](int x, int y) { return rgba.data() + (y * 96 + x) * 4; };
    const unsigned char top[4] = {200, 100, 50, 255};
    const unsigned char bottom[4] = {255, 255, 255, 128};
    std::copy(top, top + 4, pixel(0, 0));
    std::copy(bottom, bottom + 4, pixel(0, 69));
    const std::string out = quarn::roster_room::bmp(rgba.data(), 96, 70);
    ASSERT_EQ(out.size(), 20214u);
    // Reads a little-endian 32-bit number. Each byte goes through unsigned char first, because a
    // plain char of 0x80 or more may be negative and would fill the upper bits with ones.
    const auto word = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(out[at])) |
               static_cast<uint32_t>(static_cast<unsigned char>(out[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(out[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(out[at + 3])) << 24;
    };
    // The BMP header fields in turn: file size at 2, start of the pixels at 10, size of the info
    // header at 14, width at 18 and height at 22. The positive height is what tells a reader that
    // the bottom row comes first.
    EXPECT_EQ(word(2), 20214u);
    EXPECT_EQ(word(10), 54u);
    EXPECT_EQ(word(14), 40u);
    EXPECT_EQ(word(18), 96u);
    EXPECT_EQ(word(22), 70u);
    // Two 16-bit fields read as one word: 1 colour plane in the low half and 24 bits a pixel in
    // the high half.
    EXPECT_EQ(word(26), 1u | 24u << 16);
    // A row is 96 * 3 = 288 bytes, already a multiple of 4 as BMP requires, so no padding enters
    // the offset. Channel 0 is blue, 1 green and 2 red.
    const auto stored = [&](int row, int x, int channel) {
        return static_cast<int>(static_cast<unsigned char>(out[54 + row * 288 + x * 3 + channel]));
    };
    // Alpha 128: 255 * 128/255 + background * 127/255, whole part.
    EXPECT_EQ(stored(0, 0, 2), 139);
    // Green is 128 + 40 * 127/255 = 147.9, stored as 147; blue is 128 + 78 * 127/255 = 166.8,
    // stored as 166. Rounding to the nearest would give 148 and 167.
    EXPECT_EQ(stored(0, 0, 1), 147);
    EXPECT_EQ(stored(0, 0, 0), 166);
    // Stored row 69 is the image's top row. Its first pixel has alpha 255, so the colour stays as
    // given and only the channel order is turned round.
    EXPECT_EQ(stored(69, 0, 2), 200);
    EXPECT_EQ(stored(69, 0, 1), 100);
    EXPECT_EQ(stored(69, 0, 0), 50);
    EXPECT_EQ(stored(69, 1, 2), 24) << "a transparent pixel shows the background";
    EXPECT_EQ(stored(69, 1, 0), 78);
}

TEST_F(RosterRoom, TheDataDocumentHoldsEveryTeamsRosterLineupAndCrews) {
    {
        // With no teams set the document still has all its members, as an empty array or empty
        // objects and not as null. The server started here also answers the second request below.
        const int port = open();
        const json empty = json::parse(get(port, signed_target("/data")).body);
        EXPECT_EQ(empty["teams"], json::array());
        EXPECT_EQ(empty["live"], json::object());
        EXPECT_EQ(empty["names"], json::object());
        EXPECT_EQ(empty["players"], json::object());
    }
    crew_test::franchises = {"NYG"};
    // The teams and players change while the server runs, so the next answer shows that the
    // document is built anew for a request and not once at the start.
    players({{"q1", crew_test::roster_player("Able", "QB", "QB1", 12)},
             {"q2", crew_test::roster_player("Baker", "QB", "QB2", -1, "out")}});
    lineup("full", json{{"NYG", {"", "", "", "q1"}}});
    // The file is written behind the store's back; forget_store makes the next request read it
    // instead of using what was loaded before.
    content_test::write_text(crews_path(), R"({"NYG":{"3":"q2"},"PRO_LEFT":{"3":"q1"}})");
    forget_store();
    const Reply reply = get(quarn::roster_room_port(), signed_target("/data?x=1"));
    EXPECT_EQ(reply.status, "HTTP/1.1 200 OK");
    EXPECT_NE(reply.head.find("Content-Type: application/json\r\nCache-Control: no-store"), std::string::npos);
    const json data = json::parse(reply.body);
    // The json type keeps its members sorted by key and dump() without arguments adds no spaces,
    // so equal text proves both at once.
    EXPECT_EQ(reply.body, data.dump()) << "compact, members in key order";
    EXPECT_EQ(data["teams"], json::array({"NYG"}));
    EXPECT_EQ(data["crews"], json::parse(R"({"NYG":{"3":"q2"},"PRO_LEFT":{"3":"q1"}})"));
    ASSERT_EQ(data["players"]["NYG"].size(), 2u);
    const json first = data["players"]["NYG"][0];
    EXPECT_EQ(first.size(), 7u);
    EXPECT_TRUE(first["number"].is_number_integer());
    // The lineup above names only four slots, yet all 15 are sent: q1 stays at index 3 and an
    // unfilled slot is an empty string.
    EXPECT_EQ(data["live"]["NYG"].size(), 15u);
    EXPECT_EQ(data["live"]["NYG"][3], "q1");
    EXPECT_EQ(data["live"]["NYG"][0], "");
    EXPECT_TRUE(data["names"]["NYG"].is_string());
    EXPECT_TRUE(data["week"].is_string());
}

TEST_F(RosterRoom, ALockInMergesTheCrewsAndStopsTheServer) {
    int port = open();
    EXPECT_EQ(quarn::take_status(), "Davezi Devo: open in your browser");
    // A body that is not an object is refused and the page may try again.
    for (const std::string body : {"[1,2]", "not json"}) {
        // The stated length is that of the body, so the refusal comes from the content: one body
        // is valid JSON but an array, the other does not parse.
        const Reply refused = ask(port, "POST " + signed_target("/lockin") + " HTTP/1.1\r\nContent-Length: " +
                                            std::to_string(body.size()) + "\r\n\r\n" + body);
        EXPECT_EQ(refused.status, "HTTP/1.1 400 Bad Request") << body;
        EXPECT_EQ(refused.body, R"({"ok":false})");
        EXPECT_EQ(quarn::roster_room_port(), port);
    }
    EXPECT_FALSE(quarn::crews_changed);

    // The body comes after the headers, in a later send: the server waits
    // for the stated length before it answers.
    const std::string body = R"({"NYG":{"3":"q9"}})";
    // Done by hand instead of through ask, because the headers and the body have to leave in two
    // sends with a check between them.
    const int socket = connect_to(port);
    // The header name is in lower case here and in mixed case elsewhere; the server must take
    // both.
    send_text(socket, "POST " + signed_target("/lockin") +
                          " HTTP/1.1\r\ncontent-length: " + std::to_string(body.size()) + "\r\n\r\n");
    // poll returns 0 when 100 ms pass without an event. Both an early answer and a closed
    // connection would make the socket readable and give 1.
    pollfd early{socket, POLLIN, 0};
    EXPECT_EQ(::poll(&early, 1, 100), 0) << "no answer before the body";
    send_text(socket, body);
    const Reply locked = split(read_all(socket));
    EXPECT_EQ(locked.status, "HTTP/1.1 200 OK");
    EXPECT_EQ(locked.body, R"({"ok":true})");
    // The answer is sent before the server has fully stopped, so the port is waited for and not
    // checked just once.
    EXPECT_TRUE(content_test::wait_until([] { return quarn::roster_room_port() == 0; }));
    EXPECT_TRUE(quarn::crews_changed);
    EXPECT_EQ(quarn::take_status(), "Davezi Devo: crews locked in for the next game");
    EXPECT_EQ(saved_file(), json::parse(body));

    // A new open starts a new server; "{}" locks in no team.
    port = open();
    ASSERT_NE(port, 0);
    // An empty object is a valid lock-in, and like any other accepted one it stops the server.
    const Reply empty = ask(port, "POST " + signed_target("/lockin") + " HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
    EXPECT_EQ(empty.body, R"({"ok":true})");
    EXPECT_TRUE(content_test::wait_until([] { return quarn::roster_room_port() == 0; }));
}

// Each is refused while the server serves on; nothing is stored.
TEST_F(RosterRoom, HostileLockInsAreRefused) {
    const int port = open();
    const std::string lock_in = "POST " + signed_target("/lockin") + " HTTP/1.1\r\n";
    // Balanced brackets 200 levels deep in only 400 bytes, so neither the size nor a missing end
    // is the reason for refusing it.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const std::string nested = R"({"NYG":)" + std::string(199, '{') + std::string(199, '}') + "}";
    // 5 MiB of spaces between two braces is still an empty JSON object, which would be accepted
    // when short; here the stated 5242882 bytes are what is refused.
    const std::string huge(5 * 1024 * 1024, ' ');
    // The first length does not fit in 64 bits and the second is negative, so both test the
    // reading of the number before any body counts.
    const std::string cases[] = {
        lock_in + "Content-Length: 99999999999999999999\r\n\r\n" + "{\"NYG\":",
        lock_in + "Content-Length: -5\r\n\r\n" + "[1]",
        lock_in + "Content-Length: " + std::to_string(huge.size() + 2) + "\r\n\r\n{" + huge + "}",
        lock_in + "Content-Length: " + std::to_string(deep.size()) + "\r\n\r\n" + deep,
        lock_in + "Content-Length: " + std::to_string(nested.size()) + "\r\n\r\n" + nested,
    };
    for (const std::string& request : cases) {
        const int socket = connect_to(port);
        // A peer that stops reading must not end the program either.
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
        ::shutdown(socket, SHUT_WR);
        // The server may answer and close before it has taken the whole body, so the result of the
        // send is not checked and the answer alone decides.
        const Reply reply = split(read_all(socket));
        EXPECT_EQ(reply.status, "HTTP/1.1 400 Bad Request") << request.substr(0, 80);
        EXPECT_EQ(quarn::roster_room_port(), port);
    }
    EXPECT_FALSE(std::filesystem::exists(crews_path()));
    EXPECT_FALSE(quarn::crews_changed);
}

// One byte a second never completes a request: the connection is answered
// at the deadline and the server serves the next one.
TEST_F(RosterRoom, ATricklingClientIsCutOffAtTheDeadline) {
    const int port = open();
    const int socket = connect_to(port);
    // 28 bytes, so at up to a second for each the loop lasts no longer than about 28 seconds; the
    // refusal has to arrive before the last byte completes the request.
    const std::string request = "GET /a/ui/x.svg HTTP/1.1\r\n\r\n";
    std::string answer;
    for (size_t sent = 0; sent < request.size() && answer.empty(); ++sent) {
        ::send(socket, request.data() + sent, 1, MSG_NOSIGNAL);
        // The poll sets the pace and also watches for the answer: it waits the full second while
        // the server is silent and returns at once when there is something to read.
        pollfd readable{socket, POLLIN, 0};
        if (::poll(&readable, 1, 1000) > 0)
            answer = read_all(socket);
    }
    if (answer.empty())
        ::close(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400 Bad Request")) << answer;
    // A normal request right after the cut-off shows that the slow client did not stop the server.
    EXPECT_EQ(get(port, signed_target("/data")).status, "HTTP/1.1 200 OK");
}

TEST_F(RosterRoom, ACloseStopsTheServerAndAnotherOpenStartsAgain) {
    const int port = open();
    ASSERT_NE(port, 0);
    // The port stays the same and the first server goes on; only the status text is posted a
    // second time.
    EXPECT_EQ(open(), port) << "a second open starts nothing";
    EXPECT_EQ(quarn::take_status(), "Davezi Devo: open in your browser") << "and tells the address again";
    const Reply closed = ask(port, "POST " + signed_target("/close") + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(closed.body, R"({"ok":true})");
    EXPECT_TRUE(content_test::wait_until([] { return quarn::roster_room_port() == 0; }));
    // Closing is not a lock-in, so the flag for changed crews must stay false.
    EXPECT_FALSE(quarn::crews_changed);
    EXPECT_EQ(open(), port) << "the stopped run has freed its port";
}

// A page of another site, or a name that merely points at this machine,
// changes nothing: the browser says where the request comes from.
TEST_F(RosterRoom, RequestsFromAnotherSiteAreRefused) {
    const int port = open();
    const std::string self = "127.0.0.1:" + std::to_string(port);
    const std::string body = R"({"NYG":{"3":"q9"}})";
    // Token, length and body are right in every call, so the headers passed in are the only
    // possible reason for a refusal.
    const auto lock_in = [&](const std::string& headers) {
        return ask(port, "POST " + signed_target("/lockin") + " HTTP/1.1\r\n" + headers +
                             "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    };
    // Three separate reasons: a foreign Origin, a foreign Host with the right port, and the right
    // Host with the Origin "null", which browsers send for pages without an origin of their own.
    const std::vector<std::string> elsewhere = {"Origin: http://elsewhere.example\r\n",
                                                "Host: rebound.example:" + std::to_string(port) + "\r\n",
                                                "Host: " + self + "\r\nOrigin: null\r\n"};
    for (const std::string& headers : elsewhere) {
        EXPECT_EQ(lock_in(headers).status, "HTTP/1.1 400 Bad Request") << headers;
        EXPECT_EQ(get(port, signed_target("/data")).status, "HTTP/1.1 200 OK");
    }
    EXPECT_FALSE(std::filesystem::exists(crews_path()));
    // The same lock-in with the server's own address in both headers is accepted, which proves
    // that the refusals above were not caused by the token or the body.
    EXPECT_EQ(lock_in("Host: " + self + "\r\nOrigin: http://" + self + "\r\n").body, R"({"ok":true})");
}

// With every port of the range taken the server does not start.
TEST_F(RosterRoom, WithAllTenPortsTakenTheServerDoesNotStart) {
    // The sockets stay open until the end of the test, since closing one would free its port for
    // the server.
    std::vector<int> held;
    for (int port = 8780; port <= 8789; ++port) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Ports whose connections of earlier tests are closing count too.
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        // A bind or listen that fails means that the port is in use elsewhere, so it needs no
        // socket of ours; either way the server finds it taken.
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(socket, 1) == 0)
            held.push_back(socket);
        else
            ::close(socket);
    }
    // Port 0 tells the caller that nothing was started, and the status text tells the user.
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(quarn::take_status(), "Davezi Devo couldn't start");
    // Gives the ports back, or later tests in the same program could not open the server.
    for (const int socket : held)
        ::close(socket);
}

} // namespace
