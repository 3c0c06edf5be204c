// A real HTTPS server on loopback for the tests of the HTTP clients, or a
// plain HTTP one where a test needs that: it answers every GET and POST with
// the status the test chose, or a path with its own answer, and records what
// arrived. Its certificate is
// made for "localhost" and 127.0.0.1 by the build; `certificate_file()`
// names it for the client's trust.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmor_test {

struct ReceivedRequest {
    std::string method;
    // As the request line gave it: a path, or a whole URL when the server
    // was asked as a proxy.
    std::string target;
    std::string path;
    std::string content_type;
    std::string user_agent;
    std::string accept;
    std::string authorization;
    std::string body;
};

class HttpsTestServer {
public:
    enum class Scheme { https, http };

    explicit HttpsTestServer(Scheme scheme = Scheme::https);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // "https://127.0.0.1:<port>" (or "http://...").
    std::string base() const;
    int port() const;
    void answer(int status, const std::string& body = "");
    // Answers with a body that goes on until the client stops reading, or
    // until 256 MiB have gone out.
    void answer_endlessly(int status);
    // Answers with a 1 MiB body of which one byte goes out every half
    // second, until the client stops reading or the server ends.
    void answer_slowly(int status);
    // Requests for this path (as "/a/b") get this answer instead.
    void answer_path(const std::string& path, int status, const std::string& body = "");
    std::vector<ReceivedRequest> received() const;

    static const char* certificate_file();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace velmor_test
