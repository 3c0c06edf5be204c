/*
 * Exercises quarn::http_get and quarn::http_post against a LoopbackHttpServer that each test
 * starts for itself. The expected statuses and bodies mirror the answers the server ties to its
 * paths, so the two must change together. The deadlines are the one setting changed here that
 * outlasts a test, so the test that shortens them puts them back.
 */
#include <quarn/platform.hpp>

#include "loopback_http_server.hpp"

#include <gtest/gtest.h>

namespace {

struct GetCase {
    const char* path;
    bool answer;
    int status;
    const char* body;
};

TEST(WindowsHttp, GetAnswersTrueOnlyFor200AndKeepsTheBodyOnlyThen) {
    const LoopbackHttpServer server;
    const GetCase cases[] = {
        {"/ok", true, 200, "fine"},
        {"/empty", false, 204, ""},
        {"/missing", false, 404, ""},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts non-empty, so a body the call leaves alone fails the check. "/missing" does send
        // "not here", yet the caller must get an empty string.
        std::string body = "left over";
        int status = -1;
        EXPECT_EQ(quarn::http_get(server.base_url() + c.path, "", "", body, status), c.answer);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(body, c.body);
    }
}

// "/echo" sends back the request head as it arrived, so the body searched here is what the client
// itself sent.
TEST(WindowsHttp, GetSendsPathAndQueryTogetherWithTheHeaders) {
    const LoopbackHttpServer server;
    std::string body;
    int status = 0;
    ASSERT_TRUE(
        quarn::http_get(server.base_url() + "/echo/list?page=2&size=10", "t0ken", "application/json", body, status));
    EXPECT_TRUE(body.starts_with("GET /echo/list?page=2&size=10 HTTP/1.1\r\n")) << body;
    EXPECT_NE(body.find("User-Agent: Tessaly\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find("Accept: application/json\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find("Authorization: Bearer t0ken\r\n"), std::string::npos) << body;
}

TEST(WindowsHttp, WithoutAServerTheStatusIsZero) {
    // A port that was free a moment ago: nothing listens there.
    std::string free_url;
    {
        const LoopbackHttpServer closed;
        free_url = closed.base_url();
    }
    std::string body;
    int status = -1;
    // The server is gone by the end of the block above, so this connection is refused.
    EXPECT_FALSE(quarn::http_get(free_url + "/ok", "", "", body, status));
    EXPECT_EQ(status, 0);
}

TEST(WindowsHttp, ATokenIsNeverSentInTheClearToAnotherMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const LoopbackHttpServer server;
    const std::string port = server.base_url().substr(server.base_url().rfind(':'));
    const Case cases[] = {
        // Refused before any name is looked up, so no answer comes.
        {"http://sync.example.com/ok", false},
        {"http://10.0.0.5/ok", false},
        {"not a url", false},
        {"ftp://127.0.0.1/ok", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string body;
        int status = -1;
        EXPECT_FALSE(quarn::http_get(c.url, "secret", "", body, status));
        EXPECT_EQ(status, 0);
    }
    for (const char* host : {"http://127.0.0.1", "http://localhost"}) {
        SCOPED_TRACE(host);
        std::string body;
        int status = 0;
        EXPECT_TRUE(quarn::http_get(host + port + "/ok", "secret", "", body, status));
        EXPECT_EQ(status, 200);
    }
}

TEST(WindowsHttp, PostAnswersTrueForEvery2xxStatus) {
    const LoopbackHttpServer server;
    // The body column is not compared here, since http_post hands back only a status.
    const GetCase cases[] = {
        {"/ok", true, 200, ""},
        {"/empty", true, 204, ""},
        {"/missing", false, 404, ""},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.path);
        int status = -1;
        EXPECT_EQ(quarn::http_post(server.base_url() + c.path, "application/json", "{\"a\":1}", status), c.answer);
        EXPECT_EQ(status, c.status);
    }
}

// Only a deadline for the whole exchange lets a caller go from a server that
// trickles its answer; the deadlines are shortened here and put back.
TEST(WindowsHttp, AServerThatTricklesItsAnswerIsLeftAtTheDeadline) {
    const quarn::HttpDeadlines kept = quarn::http_deadlines();
    EXPECT_EQ(kept.get_ms, 15000);
    EXPECT_EQ(kept.post_ms, 20000);
    // The server sends a byte every 500 ms, so a 700 ms limit on each read would not run out; only
    // a limit on the whole exchange does.
    quarn::set_http_deadlines({700, 700});
    const LoopbackHttpServer server;
    std::string body;
    int status = -1;
    EXPECT_FALSE(quarn::http_get(server.base_url() + "/slow", "", "", body, status));
    // Zero, although the head with status 200 had already arrived.
    EXPECT_EQ(status, 0);
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    // An ASSERT there could leave 700 ms in force for later tests.
    quarn::set_http_deadlines(kept);
}

} // namespace
