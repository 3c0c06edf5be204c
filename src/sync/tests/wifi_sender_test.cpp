// The sending side of Sync over Wi-Fi on loopback: the receiver gets the
// saves by code, by discovery and at a typed address; clients that stall,
// hang up mid-body or try wrong codes get what the sender promises.
#include "wifi_peer.hpp"

#include <sync/wifi_code.hpp>
#include <sync/wifi_receive.hpp>
#include <sync/wifi_send.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>

namespace {

namespace wifi = quarn::savesync::wifi;
using quarn::savesync::Bytes;

class WifiSender : public testing::Test {
protected:
    void TearDown() override { wifi::stop_sending(); }

    // Serves `bundle` on loopback; the code's port is the one it took.
    void sends(const Bytes& bundle) {
        std::string error;
        ASSERT_TRUE(wifi::start_sending(bundle, "127.0.0.1", code_, error)) << error;
        ASSERT_TRUE(wifi::parse_code(code_, parsed_));
        id_ = wifi::derive(code_).value().id;
    }
    std::string request_for(const std::string& path) { return "GET " + path + " HTTP/1.0\r\n\r\n"; }
    // A whole exchange of a raw client.
    std::string ask(const std::string& request) {
        const int socket = wifi_test::connect_to(parsed_.port);
        wifi_test::say(socket, request);
        std::string answer = wifi_test::read_all(socket);
        wifi_test::close_peer(socket);
        return answer;
    }
    void probe(const std::string& id) {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<uint16_t>(parsed_.port));
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string message = wifi::probe_message(id);
        ::sendto(socket, message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&where), sizeof where);
        ::close(socket);
    }

    std::string code_;
    wifi::Code parsed_;
    std::string id_;
};

TEST_F(WifiSender, TheReceiverGetsTheSavesByCodeDiscoveryAndAddress) {
    const Bytes bundle(5000, 'q');
    sends(bundle);
    EXPECT_EQ(wifi::send_state(), wifi::open);
    EXPECT_EQ(wifi::sending_address(), "127.0.0.1");
    EXPECT_GT(wifi::seconds_left(), 590);
    EXPECT_LE(wifi::seconds_left(), 600);

    const wifi::Got at = wifi::fetch_at(code_, "127.0.0.1");
    ASSERT_TRUE(at.ok) << at.error;
    EXPECT_EQ(at.bundle, bundle);
    // Counted once the sender saw its last byte go: a moment after the
    // receiver has it.
    EXPECT_TRUE(velmor_test::wait_until([] { return wifi::send_state() == wifi::sent; }));
    const wifi::Got direct = wifi::fetch(code_, "127.0.0.99");
    ASSERT_TRUE(direct.ok) << direct.error << " (the code's last two bytes are 0.1)";
    EXPECT_TRUE(velmor_test::wait_until([] { return wifi::times_fetched() == 2; }));
    EXPECT_EQ(wifi::discover(parsed_, "127.0.0.1", 1500), "127.0.0.1");

    wifi::stop_sending();
    EXPECT_EQ(wifi::send_state(), wifi::off);
    EXPECT_EQ(wifi::sending_address(), "");
    EXPECT_EQ(wifi::seconds_left(), 0);
}

TEST_F(WifiSender, TheFirstFreePortIsTakenAndNoLanAddressIsRefused) {
    struct Held {
        std::vector<int> sockets;
        ~Held() {
            for (const int socket : sockets)
                ::close(socket);
        }
    } held;
    std::vector<int>& taken = held.sockets;
    for (int port = 8780; port <= 8782; ++port) {
        // Listening, so that no other socket may bind there even with
        // SO_REUSEADDR; ports the earlier tests left in TIME_WAIT are fine.
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<uint16_t>(port));
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        taken.push_back(socket);
        ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&where), sizeof where), 0)
            << port << ": " << std::strerror(errno);
        ASSERT_EQ(::listen(socket, 1), 0);
    }
    sends(Bytes(10, 1));
    EXPECT_EQ(parsed_.port, 8783);

    for (const char* address : {"", "10.0.0", "10.0.0.1 "}) {
        std::string code;
        std::string error;
        EXPECT_FALSE(wifi::start_sending(Bytes(10, 1), address, code, error)) << address;
        EXPECT_EQ(error, "This device isn't on a network. Join the same Wi-Fi as the other device.");
    }
}

TEST_F(WifiSender, AStallingClientIsCutAtItsDeadlineAndTheNextIsServed) {
    sends(Bytes(100, 2));
    const int stalling = wifi_test::connect_to(parsed_.port);
    wifi_test::say(stalling, "G");
    auto fetched = std::async(std::launch::async, [this] { return wifi::fetch_at(code_, "127.0.0.1"); });
    // The stalling client sends its next byte four seconds later.
    std::thread trickle([stalling] {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        ::send(stalling, "E", 1, MSG_NOSIGNAL);
    });
    const std::string answer = wifi_test::read_all(stalling);
    trickle.join();
    wifi_test::close_peer(stalling);
    EXPECT_TRUE(answer.starts_with("HTTP/1.0 404 Not Found\r\n")) << answer;
    const wifi::Got got = fetched.get();
    EXPECT_TRUE(got.ok) << got.error;
    EXPECT_TRUE(velmor_test::wait_until([] { return wifi::times_fetched() == 1; }));
}

// Anyone on the local network can connect and say nothing. More idle
// connections than the sender keeps open at once, then the device being
// paired: it gets the saves well within its own time, and the idle ones
// get nothing.
TEST_F(WifiSender, IdlePeersDoNotStarveTheDeviceBeingPaired) {
    sends(Bytes(3000, 5));
    struct Idle {
        std::vector<int> sockets;
        ~Idle() {
            for (const int socket : sockets)
                wifi_test::close_peer(socket);
        }
    } idle;
    for (int i = 0; i < 20; ++i) {
        const int socket = wifi_test::connect_to(parsed_.port);
        ASSERT_GE(socket, 0);
        idle.sockets.push_back(socket);
    }
    const wifi::Got got = wifi::fetch_at(code_, "127.0.0.1");
    ASSERT_TRUE(got.ok) << got.error;
    EXPECT_EQ(got.bundle, Bytes(3000, 5));
    EXPECT_TRUE(velmor_test::wait_until([] { return wifi::times_fetched() == 1; }));
}

TEST_F(WifiSender, AClientHangingUpMidBodyCountsForNothing) {
    sends(Bytes(16 << 20, 3));
    const int leaving = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;
    ::setsockopt(leaving, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(parsed_.port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(leaving, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    wifi_test::say(leaving, request_for(wifi::bundle_path(id_)));
    char some[100];
    ASSERT_GT(::recv(leaving, some, sizeof some, 0), 0);
    const linger abrupt{1, 0};
    ::setsockopt(leaving, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    ::close(leaving);

    // Served beside the one that hung up, which counts for nothing.
    const std::string whole = ask(request_for(wifi::bundle_path(id_)));
    EXPECT_TRUE(whole.starts_with("HTTP/1.0 200 OK\r\n"));
    EXPECT_TRUE(velmor_test::wait_until([] { return wifi::send_state() == wifi::sent; }));
    // Stopping waits for the server thread, so both connections are done.
    wifi::stop_sending();
    EXPECT_EQ(wifi::times_fetched(), 1);
}

TEST_F(WifiSender, TwentyWrongCodesStopTheSend) {
    sends(Bytes(100, 4));
    const std::string wrong_id(32, 'f');
    struct Case {
        std::string request;
        bool counts;
    };
    const std::vector<Case> cases = {
        {request_for("/other"), false},
        {"POST " + wifi::bundle_path(wrong_id) + " HTTP/1.0\r\n\r\n", false},
        {"GET " + wifi::bundle_path(id_) + "\r\n\r\n", true},
        {request_for(wifi::bundle_path(wrong_id)), true},
    };
    int counted = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(ask(c.request).starts_with("HTTP/1.0 404 Not Found\r\n")) << c.request;
        counted += c.counts ? 1 : 0;
    }
    for (int wrong = counted; wrong < 10; ++wrong)
        ask(request_for(wifi::bundle_path(wrong_id)));
    for (int wrong = 0; wrong < 9; ++wrong)
        probe(wrong_id);
    probe(id_);
    ASSERT_TRUE(velmor_test::wait_until([this] { return wifi::discover(parsed_, "127.0.0.1", 300) == "127.0.0.1"; }));
    ASSERT_TRUE(ask("GET " + wifi::bundle_path(id_) + " HTTP/1.1\r\n\r\n").starts_with("HTTP/1.0 200 OK\r\n"))
        << "nineteen wrong codes, mixed with right ones, leave it open";
    EXPECT_TRUE(velmor_test::wait_until([] { return wifi::send_state() == wifi::sent; }));
    probe(wrong_id);
    ASSERT_TRUE(velmor_test::wait_until([] { return wifi::send_state() == wifi::wrong_codes; }));
    EXPECT_FALSE(wifi::fetch_at(code_, "127.0.0.1").ok);
    wifi::stop_sending();
    EXPECT_EQ(wifi::send_state(), wifi::wrong_codes) << "the screen can still say why";
}

} // namespace
