// The HTTP client against a real HTTPS server on loopback.
#include <quarn/http.hpp>

#include <https_test_server.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using velmor_test::HttpsTestServer;

// A port nothing listens on: bound once by a server that is gone again.
std::string closed_base() {
    std::string base;
    {
        HttpsTestServer gone;
        base = gone.base();
    }
    return base;
}

class HttpClient : public testing::Test {
protected:
    void SetUp() override { ::setenv("SSL_CERT_FILE", HttpsTestServer::certificate_file(), 1); }
    void TearDown() override { ::unsetenv("SSL_CERT_FILE"); }
    HttpsTestServer server;
};

TEST_F(HttpClient, GetSendsItsHeadersAndKeepsTheBodyOnlyFor200) {
    server.answer(200, "roster data");
    std::string body = "before";
    int status = 0;
    EXPECT_TRUE(quarn::http_get(server.base() + "/rosters", "t0ken", "application/json", body, status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "roster data");
    ASSERT_EQ(server.received().size(), 1u);
    const velmor_test::ReceivedRequest got = server.received()[0];
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "/rosters");
    EXPECT_EQ(got.user_agent, "Tessaly");
    EXPECT_EQ(got.accept, "application/json");
    EXPECT_EQ(got.authorization, "Bearer t0ken");

    server.answer(404, "not here");
    body = "before";
    EXPECT_FALSE(quarn::http_get(server.base() + "/none", "", "", body, status));
    EXPECT_EQ(status, 404);
    EXPECT_EQ(body, "before");
    EXPECT_EQ(server.received()[1].authorization, "") << "no credential, no header";
    EXPECT_EQ(server.received()[1].accept.find("application/json"), std::string::npos);
}

TEST_F(HttpClient, GetWithoutAnAnswerLeavesTheStatus) {
    std::string body = "before";
    int status = 7;
    EXPECT_FALSE(quarn::http_get(closed_base() + "/x", "", "", body, status));
    EXPECT_EQ(status, 7);
    EXPECT_FALSE(quarn::http_get("not a url", "", "", body, status));
    EXPECT_EQ(status, 7);
    EXPECT_EQ(body, "before");
}

TEST_F(HttpClient, PostIsTrueForEvery2xxAnswer) {
    struct Case {
        int answer;
        bool sent;
    };
    for (const Case& c : {Case{200, true}, Case{201, true}, Case{299, true}, Case{302, false}, Case{500, false}}) {
        server.answer(c.answer);
        int status = -1;
        EXPECT_EQ(quarn::http_post(server.base() + "/reports/crash", "text/plain; charset=utf-8", "a report\n", status),
                  c.sent)
            << c.answer;
        EXPECT_EQ(status, c.answer);
    }
    const velmor_test::ReceivedRequest got = server.received().back();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/reports/crash");
    EXPECT_EQ(got.content_type, "text/plain; charset=utf-8");
    EXPECT_EQ(got.user_agent, "Tessaly");
    EXPECT_EQ(got.body, "a report\n");
}

TEST_F(HttpClient, PostWithoutAnAnswerGivesStatus0) {
    int status = -1;
    EXPECT_FALSE(quarn::http_post(closed_base() + "/reports/crash", "text/plain", "x", status));
    EXPECT_EQ(status, 0);
}

TEST_F(HttpClient, AServerWhoseCertificateIsNotTrustedGetsNothing) {
    ::unsetenv("SSL_CERT_FILE");
    int status = -1;
    EXPECT_FALSE(quarn::http_post(server.base() + "/reports/crash", "text/plain", "secret", status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(server.received().empty());
}

} // namespace
