// A Cloud Sync server on loopback for the tests of the sync client: protocol
// version 1 over HTTPS, holding one sealed blob per slot name with its
// revision and write token, and pairing offers that last two minutes, work
// once and are guarded by a limit on failed lookups. A test can answer any
// call itself in place of the protocol, and moves the server's clock on
// rather than waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmor_test {

struct CloudCall {
    std::string method;
    // Path and query as the request line gave them.
    std::string target;
    std::string path;
    std::string authorization;
    std::string body;
};

struct CloudReply {
    int status = 200;
    std::string body;
    // When not 0, the body is this many bytes of filler, streamed with its
    // length announced.
    size_t filler = 0;
};

class CloudSyncTestServer {
public:
    // A certificate for this machine, or one made for another host name.
    enum class Certificate { loopback, another_host };

    static constexpr auto offer_life = std::chrono::minutes(2);
    static constexpr int failed_lookup_limit = 5;
    static constexpr size_t blob_limit = 1048576;

    explicit CloudSyncTestServer(Certificate certificate = Certificate::loopback);
    ~CloudSyncTestServer();
    CloudSyncTestServer(const CloudSyncTestServer&) = delete;
    CloudSyncTestServer& operator=(const CloudSyncTestServer&) = delete;

    // "https://127.0.0.1:<port>".
    std::string base() const;
    // Calls for which the function gives a reply are answered with it.
    void intercept(std::function<std::optional<CloudReply>(const CloudCall&)> answer);
    std::vector<CloudCall> calls() const;
    void advance(std::chrono::seconds time);
    // The slot's revision, 0 when nothing is stored.
    uint64_t revision(const std::string& id) const;
    std::string blob(const std::string& id) const;
    // Stores a blob as an upload with that token would.
    void store(const std::string& id, const std::string& token, const std::string& blob);

    // Both certificates, for the client's trust.
    static const char* trust_file();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace velmor_test
