// The receiving side of Sync over Wi-Fi against senders that answer what
// the test scripts: the saves arrive from a good one, and each bad answer
// ends in its sentence, within the receiver's deadline.
#include "wifi_peer.hpp"

#include <sync/cloud_codes.hpp>
#include <sync/wifi_code.hpp>
#include <sync/wifi_receive.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

namespace wifi = quarn::savesync::wifi;
using quarn::savesync::Bytes;
using wifi_test::ScriptedSender;

constexpr const char* cut_off = "The other device's answer was cut off. Try again.";
constexpr const char* not_whole = "The saves didn't arrive whole. Try again.";

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Answered {
    wifi::Got got;
    std::string request;
    std::string id;
};

// A code for 127.0.0.1 on the scripted sender's port, fetched there.
Answered fetch_from_script(const std::function<std::string(const std::string& code)>& reply) {
    // Declared before the sender, so it outlives the thread that reads it by reference. It can
    // only be filled in afterwards, because the sender's port goes into the code; the reply runs
    // once a request arrives, and by then the code is set.
    std::string code;
    ScriptedSender sender([&](int socket) { wifi_test::say(socket, reply(code)); });
    code = wifi::make_code(0, 1, sender.port());
    Answered answered;
    answered.got = wifi::fetch_at(code, "127.0.0.1");
    // Derived here separately from the fetch, so a test can compare the path the receiver asked
    // for with the id the code should give.
    answered.id = wifi::derive(code).value().id;
    answered.request = sender.request();
    return answered;
}

// Seals with the keys derived from the same code the receiver is given, so an unaltered body opens
// on the other side.
std::string sealed_for(const std::string& code, const Bytes& bundle) {
    return text_of(quarn::savesync::cloud::seal(wifi::derive(code).value(), 0, bundle));
}

TEST(WifiReceiver, TheSavesArriveFromASender) {
    // The zero byte in the middle shows that the body is carried by length and not as a C string.
    const Bytes bundle = {'P', 'K', 3, 4, 0, 9};
    const Answered answered = fetch_from_script([&](const std::string& code) {
        const std::string body = sealed_for(code, bundle);
        return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    });
    ASSERT_TRUE(answered.got.ok) << answered.got.error;
    EXPECT_EQ(answered.got.bundle, bundle);
    // The whole request is compared, so an added header, another HTTP version or a changed line
    // ending fails here.
    EXPECT_EQ(answered.request, "GET /qzsave/" + answered.id + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
}

TEST(WifiReceiver, EachBadAnswerHasItsSentence) {
    const Bytes bundle(1000, 7);
    struct Case {
        const char* what;
        std::function<std::string(const std::string& code)> reply;
        std::string error;
    };
    // The two sentences split the cases. An answer with an unusable header, or a body that ends
    // before its stated length, was cut off. A body that is too large, or that ends normally but
    // doesn't open, didn't arrive whole. The huge length counts as too large although only three
    // bytes follow it: 3145728 is 3 MiB, the same size as the case before it.
    const std::vector<Case> cases = {
        {"404", [](const std::string&) { return std::string("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n"); },
         "That code doesn't match. Check it on the other device."},
        {"garbage", [](const std::string&) { return std::string("\x01\x02 nothing like an answer"); }, cut_off},
        {"HTTP/1.1", [&](const std::string& code) { return "HTTP/1.1 200 OK\r\n\r\n" + sealed_for(code, bundle); },
         cut_off},
        {"no blank line", [](const std::string&) { return std::string("HTTP/1.0 200 OK\r\nContent-Length: 5"); },
         cut_off},
        {"3 MiB", [](const std::string&) { return "HTTP/1.0 200 OK\r\n\r\n" + std::string(3 << 20, 'x'); }, not_whole},
        {"huge length",
         [](const std::string&) { return std::string("HTTP/1.0 200 OK\r\nContent-Length: 3145728\r\n\r\nxyz"); },
         not_whole},
        {"overflowing length",
         [](const std::string&) {
             // This is 2^64 + 1. Wrapped to 64 bits it would read as 1, and the three bytes that
             // follow would seem to satisfy it.
             return std::string("HTTP/1.0 200 OK\r\nContent-Length: 18446744073709551617\r\n\r\nxyz");
         },
         cut_off},
        {"bad length",
         [](const std::string&) { return std::string("HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\n"); }, cut_off},
        {"one byte short of its length",
         [&](const std::string& code) {
             const std::string body = sealed_for(code, bundle);
             // The length is that of the full body while the first byte is dropped, so the
             // connection closes with one byte still owed.
             return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body.substr(1);
         },
         cut_off},
        {"one byte short",
         [&](const std::string& code) { return "HTTP/1.0 200 OK\r\n\r\n" + sealed_for(code, bundle).substr(1); },
         not_whole},
        {"one byte changed",
         [&](const std::string& code) {
             std::string body = sealed_for(code, bundle);
             // Flipping the lowest bit keeps the size the same, so only opening the sealed body
             // can reveal the change.
             body.back() = static_cast<char>(body.back() ^ 1);
             return "HTTP/1.0 200 OK\r\n\r\n" + body;
         },
         not_whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own sender and code, so no answer carries over into the next.
        const wifi::Got got = fetch_from_script(c.reply).got;
        EXPECT_FALSE(got.ok);
        EXPECT_EQ(got.error, c.error);
        // A failed fetch must not hand over part of a bundle.
        EXPECT_TRUE(got.bundle.empty());
    }
}

TEST(WifiReceiver, ASenderThatDribblesIsCutOffAtTheDeadline) {
    constexpr int dribbled = 20;
    // Counted on the sender's thread and read on the test's, hence atomic; declared before the
    // sender so that it is still there until the thread is joined.
    std::atomic<int> sent{0};
    std::string code;
    ScriptedSender sender([&sent](int socket) {
        wifi_test::say(socket, "HTTP/1.0 200 OK\r\n");
        // One byte every four seconds for as long as the receiver listens:
        // 80 seconds, far past the ten the whole answer has.
        for (int byte = 0; byte < dribbled; ++byte) {
            pollfd hung_up{socket, POLLIN, 0};
            // A poll result of 0 means four seconds passed with the connection quiet, and the next
            // byte goes out. Anything else, such as the receiver closing, ends the script early,
            // so the sender's destructor needn't wait out the full 80 seconds.
            if (::poll(&hung_up, 1, 4000) != 0 || ::send(socket, "x", 1, MSG_NOSIGNAL) != 1)
                return;
            sent += 1;
        }
    });
    code = wifi::make_code(0, 1, sender.port());
    const wifi::Got got = wifi::fetch_at(code, "127.0.0.1");
    EXPECT_EQ(got.error, cut_off);
    // With ten seconds allowed and a byte every four, only about two or three bytes go out.
    // Reaching 20 would mean that each arriving byte had renewed the wait.
    EXPECT_LT(sent.load(), dribbled) << "the receiver hung up at its own deadline, not at the sender's end";
}

TEST(WifiReceiver, TypedCodesAndAddressesAreChecked) {
    struct Case {
        std::string code;
        std::string address;
        std::string error;
    };
    const std::string code = wifi::make_code(0, 1, 8780);
    // No sender runs here, so the sentences come from checking the input. The first code has 11
    // characters without its dashes; the addresses have a trailing space, only three parts, and a
    // part above 255.
    const std::vector<Case> cases = {
        {"ABCD-EFGH-JKM", "127.0.0.1", "That isn't the code: it has 12 letters and numbers."},
        {code, "127.0.0.1 ", "That isn't an address: it looks like 192.168.1.20, under the code on the other device."},
        {code, "192.168.1", "That isn't an address: it looks like 192.168.1.20, under the code on the other device."},
        {code, "192.168.1.256",
         "That isn't an address: it looks like 192.168.1.20, under the code on the other device."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wifi::fetch_at(c.code, c.address).error, c.error) << c.code << " at " << c.address;
    // The second argument is this device's own address; empty stands for having no network.
    EXPECT_EQ(wifi::fetch(code, "").error, "This device isn't on a network. Join the same Wi-Fi as the other device.");
}

TEST(WifiReceiver, AConnectionRefusedLeavesTheSocketBlocking) {
    int free_port = 0;
    {
        // A port that was just free: nothing listens there now.
        ScriptedSender taken([](int) {});
        free_port = taken.port();
        // Connecting and closing at once lets the sender's thread accept, see the end of the
        // stream, run the empty reply and finish. When the block ends, the listener is closed and
        // the port refuses connections.
        const int unblock = wifi_test::connect_to(free_port);
        wifi_test::close_peer(unblock);
    }
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(free_port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The result is the errno value itself, not -1.
    EXPECT_EQ(quarn::net::connect_within(socket, where, 1000), ECONNREFUSED);
    // The non-blocking flag must be clear after a failure too, or a caller's later reads and
    // writes on this socket would return at once instead of waiting.
    EXPECT_EQ(::fcntl(socket, F_GETFL) & O_NONBLOCK, 0);
    ::close(socket);
}

} // namespace
