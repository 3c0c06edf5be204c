// The HTTP client against real servers on loopback.
#include <quarn/platform.hpp>

#include <environment_override.hpp>
#include <https_test_server.hpp>

#include <gtest/gtest.h>
#include <velmor_test/waits.hpp>

#include <future>
#include <thread>

namespace {

using lantern_test::EnvironmentOverride;
using velmor_test::HttpsTestServer;

constexpr size_t body_cap = quarn::http_body_limit;

// A port nothing listens on: bound once by a server that is gone again.
std::string closed_base() {
    std::string base;
    {
        HttpsTestServer gone;
        base = gone.base();
    }
    return base;
}

// Points the client's trust at the test server's certificate and overrides the proxy variables.
// The overrides are declared before the server, so they are in place when it starts and are undone
// only after it is gone.
class HttpClient : public testing::Test {
protected:
    EnvironmentOverride trust_{"SSL_CERT_FILE", HttpsTestServer::certificate_file()};
    EnvironmentOverride proxy_{"http_proxy", nullptr};
    EnvironmentOverride no_proxy_{"no_proxy", nullptr};
    HttpsTestServer server;
};

TEST_F(HttpClient, GetSendsItsHeaders) {
    server.answer(200, "roster data");
    std::string body;
    // No HTTP status is -1, so the check below also proves that the call wrote its result.
    int status = -1;
    EXPECT_TRUE(
        quarn::http_get(server.base() + "/rosters?week=3", "t0ken", "application/vnd.github.raw", body, status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "roster data");
    ASSERT_EQ(server.received().size(), 1u);
    const velmor_test::ReceivedRequest got = server.received()[0];
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.target, "/rosters?week=3");
    EXPECT_EQ(got.user_agent, "Tessaly");
    EXPECT_EQ(got.accept, "application/vnd.github.raw");
    EXPECT_EQ(got.authorization, "Bearer t0ken");

    // The server keeps every request it received, so this second one is found at index 1.
    EXPECT_TRUE(quarn::http_get(server.base() + "/catalog.json", "", "", body, status));
    EXPECT_EQ(server.received()[1].authorization, "") << "no token, no header";
    // An empty accept argument leaves the header's value open; the test asks only that the type of
    // the previous request is not carried over.
    EXPECT_EQ(server.received()[1].accept.find("vnd.github"), std::string::npos);
    EXPECT_EQ(server.received()[1].user_agent, "Tessaly");
}

TEST_F(HttpClient, OnlyStatus200IsAGetAndEvery2xxAPost) {
    // One status the server answers with, and whether http_get and http_post are to count it as
    // success.
    struct Case {
        int answer;
        bool got;
        bool posted;
    };
    for (const Case& c : {Case{200, true, true}, Case{201, false, true}, Case{204, false, true}, Case{299, false, true},
                          Case{302, false, false}, Case{404, false, false}, Case{500, false, false}}) {
        // A 204 answer has no body by the rules of HTTP.
        server.answer(c.answer, c.answer == 204 ? "" : "text");
        std::string body;
        int status = -1;
        EXPECT_EQ(quarn::http_get(server.base() + "/x", "", "", body, status), c.got) << c.answer;
        // The status is handed over even when the call returns false, so a caller can tell a 404
        // from no answer at all, which gives 0.
        EXPECT_EQ(status, c.answer);
        status = -1;
        EXPECT_EQ(quarn::http_post(server.base() + "/reports/crash", "text/plain; charset=utf-8", "a report\n", status),
                  c.posted)
            << c.answer;
        EXPECT_EQ(status, c.answer);
    }
    // The last request is the POST of the round that answered 500.
    const velmor_test::ReceivedRequest got = server.received().back();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/reports/crash");
    EXPECT_EQ(got.content_type, "text/plain; charset=utf-8");
    EXPECT_EQ(got.user_agent, "Tessaly");
    EXPECT_EQ(got.body, "a report\n");
}

TEST_F(HttpClient, BodiesComeAndGoByteForByte) {
    // 5 MiB and 3 bytes make 5242883, which is no multiple of a round buffer size, so the last
    // piece read is a partial one. Every seventh byte gets the low byte of its index (index 259
    // gives 3) and the rest stay zero, so lost or shifted pieces show.
    std::string large(5u * 1024u * 1024u + 3u, '\0');
    for (size_t i = 0; i < large.size(); i += 7)
        large[i] = static_cast<char>(i);
    server.answer(200, large);
    std::string body;
    int status = 0;
    ASSERT_TRUE(quarn::http_get(server.base() + "/season2026.qzpak", "", "", body, status));
    // Compared inside EXPECT_TRUE, so that a mismatch prints the size and not megabytes of data.
    EXPECT_TRUE(body == large) << body.size() << " bytes came";

    // The length is given because the text starts with a zero byte: without it the string would
    // end there and be empty. The 10 bytes are three unprintable ones, the six letters and a
    // closing zero.
    const std::string sealed("\0\x01\xFFsealed\0", 10);
    EXPECT_TRUE(quarn::http_post(server.base() + "/blob", "application/octet-stream", sealed, status));
    EXPECT_EQ(server.received().back().body, sealed);
}

TEST_F(HttpClient, NothingIsSentForAUrlThatIsNotHttp) {
    const std::string port = std::to_string(server.port());
    // The entries that carry the live server's port would show up in received() if the client sent
    // them despite their scheme or the lack of one.
    const std::string urls[] = {"not a url",
                                "",
                                "ftp://127.0.0.1:" + port + "/x",
                                "file:///etc/hostname",
                                "https://",
                                "127.0.0.1:" + port + "/x"};
    for (const std::string& url : urls) {
        std::string body = "before";
        // Starts at a value the call has to replace with 0.
        int status = 7;
        EXPECT_FALSE(quarn::http_get(url, "", "", body, status)) << url;
        EXPECT_EQ(status, 0) << url;
        status = 7;
        EXPECT_FALSE(quarn::http_post(url, "text/plain", "x", status)) << url;
        EXPECT_EQ(status, 0) << url;
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpClient, NoAnswerGivesStatus0) {
    std::string body;
    int status = 7;
    EXPECT_FALSE(quarn::http_get(closed_base() + "/x", "", "", body, status));
    EXPECT_EQ(status, 0);
    status = 7;
    EXPECT_FALSE(quarn::http_post(closed_base() + "/reports/crash", "text/plain", "x", status));
    EXPECT_EQ(status, 0);
}

TEST_F(HttpClient, AServerWhoseCertificateIsNotTrustedGetsNothing) {
    // Replaces the fixture's trust setting until the end of this test.
    const EnvironmentOverride untrusted("SSL_CERT_FILE", nullptr);
    std::string body;
    int status = -1;
    EXPECT_FALSE(quarn::http_post(server.base() + "/reports/crash", "text/plain", "secret", status));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(quarn::http_get(server.base() + "/rosters", "t0ken", "", body, status));
    EXPECT_EQ(status, 0);
    // The handshake fails before any request is written, so neither the token nor the report's
    // text leaves the client.
    EXPECT_TRUE(server.received().empty());
}

// A plain-HTTP proxy on loopback sees what would have left the machine: a
// request to a name under ".invalid" reaches it without a lookup.
TEST_F(HttpClient, ATokenTravelsOnlyOverHttpsOrToThisMachine) {
    // This server plays two parts: the proxy for outside names and the target of the loopback
    // addresses.
    HttpsTestServer plain(HttpsTestServer::Scheme::http);
    plain.answer(200, "plain");
    const EnvironmentOverride proxy("http_proxy", plain.base().c_str());
    const std::string port = std::to_string(plain.port());
    struct Case {
        std::string url;
        std::string token;
        bool sent;
    };
    // The first two cases differ only in the token, which shows that the token is what holds the
    // request back, not the name or the proxy.
    const Case cases[] = {
        {"http://roster-hub.invalid/week3.json", "t0ken", false},
        {"http://roster-hub.invalid/week3.json", "", true},
        {"http://127.0.0.1:" + port + "/local", "t0ken", true},
        {"http://localhost:" + port + "/local", "t0ken", true},
    };
    for (const Case& c : cases) {
        const size_t before = plain.received().size();
        std::string body;
        int status = -1;
        // The return value is left aside, since the test is about whether a request went out.
        quarn::http_get(c.url, c.token, "", body, status);
        const bool sent = plain.received().size() > before;
        EXPECT_EQ(sent, c.sent) << c.url << " token '" << c.token << "'";
        if (!sent) {
            EXPECT_EQ(status, 0) << c.url;
            continue;
        }
        EXPECT_EQ(plain.received().back().authorization, c.token.empty() ? "" : "Bearer " + c.token);
    }
    // The proxy was asked only for the name under ".invalid": loopback
    // addresses are reached directly.
    ASSERT_GE(plain.received().size(), 1u);
    // The first case sent nothing, so index 0 belongs to the second. A client gives a proxy the
    // whole URL as the target, but gives a server it reaches directly just the path, as in
    // "/local".
    EXPECT_EQ(plain.received()[0].target, "http://roster-hub.invalid/week3.json");
    EXPECT_EQ(plain.received()[1].target, "/local");
}

TEST_F(HttpClient, ABodyPastTheCapIsRefused) {
    // The cap is inclusive: a body of exactly that size is accepted, and one byte more is refused.
    server.answer(200, std::string(body_cap, 'b'));
    std::string body;
    int status = 0;
    EXPECT_TRUE(quarn::http_get(server.base() + "/season2026.qzpak", "", "", body, status));
    EXPECT_EQ(body.size(), body_cap);

    server.answer(200, std::string(body_cap + 1, 'b'));
    EXPECT_FALSE(quarn::http_get(server.base() + "/season2026.qzpak", "", "", body, status));
    EXPECT_EQ(status, 200);

    // This answer has no end, so the client has to give up while it is still receiving. Status 200
    // shows that the cap ended the exchange, since the deadline would have left 0.
    server.answer_endlessly(200);
    EXPECT_FALSE(quarn::http_get(server.base() + "/endless", "", "", body, status));
    EXPECT_EQ(status, 200);
}

TEST_F(HttpClient, ACallerNamesASmallerCap) {
    constexpr size_t small = 1024;
    server.answer(200, std::string(small, 's'));
    std::string body;
    int status = 0;
    EXPECT_TRUE(quarn::http_get_limited(server.base() + "/v1/slot", "", "", body, status, small));
    EXPECT_EQ(body.size(), small);

    server.answer(200, std::string(small + 1, 's'));
    EXPECT_FALSE(quarn::http_get_limited(server.base() + "/v1/slot", "", "", body, status, small));
    server.answer_endlessly(200);
    EXPECT_FALSE(quarn::http_get_limited(server.base() + "/v1/slot", "", "", body, status, small));
    EXPECT_LE(body.size(), small) << "nothing past the cap is kept";
}

// The deadlines are shortened for these tests and put back after them.
class HttpDeadline : public HttpClient {
protected:
    // Long enough for a loopback exchange to begin, short enough to wait out in a test.
    HttpDeadline() { quarn::set_http_deadlines({700, 700}); }
    // The deadlines and the stop flag belong to the whole process, so tests that run later would
    // inherit whatever is left here.
    ~HttpDeadline() override {
        quarn::set_http_deadlines(kept_);
        quarn::http_set_stopped(false);
    }
    // Member initialisers run before the constructor's body, so this reads the deadlines before
    // they are shortened to 700 ms.
    const quarn::HttpDeadlines kept_ = quarn::http_deadlines();
};

TEST_F(HttpDeadline, TheRequestsAreFifteenAndTwentySecondsUnlessShortened) {
    // Reads what the fixture saved, so it holds only while every earlier test has put the
    // deadlines back.
    EXPECT_EQ(kept_.get_ms, 15000);
    EXPECT_EQ(kept_.post_ms, 20000);
}

// A server answering at 2 bytes a second passes any low-speed limit; only
// a deadline for the whole exchange lets the caller go.
TEST_F(HttpDeadline, AServerThatTricklesItsAnswerIsLeftAtTheDeadline) {
    // HttpClock grants one extra second for each full 262144 bytes, so a trickle of a few bytes
    // earns none and the 700 ms stand.
    server.answer_slowly(200);
    std::string body;
    int status = -1;
    EXPECT_FALSE(quarn::http_get(server.base() + "/catalog.json", "", "", body, status));
    // An exchange cut off by the deadline reports 0, although the server was set to answer 200.
    EXPECT_EQ(status, 0);
    status = -1;
    EXPECT_FALSE(quarn::http_post(server.base() + "/v1/slot", "application/json", "{}", status));
    EXPECT_EQ(status, 0);
}

// At quit every exchange under way ends, and none starts.
TEST_F(HttpDeadline, StoppingEndsExchangesUnderWayAndRefusesNewOnes) {
    // Ten minutes, so that only the stop can be what ends the slow exchange.
    quarn::set_http_deadlines({600000, 600000});
    server.answer_slowly(200);
    std::promise<bool> answered;
    std::thread caller([&] {
        std::string body;
        int status = 0;
        answered.set_value(quarn::http_get(server.base() + "/slow", "", "", body, status));
    });
    // Waits until the request has arrived, since stopping earlier would test the refusal of a new
    // exchange instead of the end of a running one.
    const bool reached = velmor_test::wait_until([&] { return !server.received().empty(); });
    quarn::http_set_stopped(true);
    std::future<bool> result = answered.get_future();
    caller.join();
    // Checked only after the join, because a failed ASSERT returns at once and destroying a thread
    // that is still joinable ends the program.
    ASSERT_TRUE(reached) << "the request never reached the server";
    EXPECT_FALSE(result.get());
    server.answer(200, "fine");
    std::string body;
    int status = -1;
    EXPECT_FALSE(quarn::http_get(server.base() + "/fine", "", "", body, status));
    // The one request counted is the slow one from before the stop.
    EXPECT_EQ(server.received().size(), 1u) << "nothing was sent while stopped";
}

} // namespace
