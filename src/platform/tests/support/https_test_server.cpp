/*
 * Runs an httplib server on its own thread and answers GET and POST requests from settings that a
 * test may change while the server is up. Requests pass through Impl::handle on httplib's worker
 * threads: it records the request, then looks for an answer tied to the path, and only then uses
 * the general one, which is a fixed body, a trickle or a flood. One mutex guards the settings and
 * the record, since the test's thread and the workers share them. The constructor binds before it
 * starts the thread, and the destructor stops the loop before it joins.
 */
#include "https_test_server.hpp"

#include <httplib.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <utility>
#include <thread>

namespace velmor_test {

namespace {

constexpr size_t endless_chunk = 64 * 1024;
// At 64 KiB a chunk this is 4096 chunks, after which the provider ends the body itself.
constexpr size_t endless_limit = 256u * 1024u * 1024u;

std::unique_ptr<httplib::Server> make_server(HttpsTestServer::Scheme scheme) {
    if (scheme == HttpsTestServer::Scheme::http)
        return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>(LOOPBACK_CERTIFICATE, LOOPBACK_KEY);
}

} // namespace

struct HttpsTestServer::Impl {
    explicit Impl(Scheme scheme_) : scheme(scheme_), server(make_server(scheme_)) {}

    const Scheme scheme;
    const std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    int status = 200;
    bool endless = false;
    bool slow = false;
    std::string answer_body;
    std::map<std::string, std::pair<int, std::string>> path_answers;
    std::vector<ReceivedRequest> requests;

    // The lock covers the recording and the choice of answer. httplib calls the content providers
    // after this has returned, so they run without the lock and capture nothing from Impl; a slow
    // or endless body therefore holds up neither `answer()` nor `received()`.
    void handle(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        requests.push_back({request.method, request.target, request.path, request.get_header_value("Content-Type"),
                            request.get_header_value("User-Agent"), request.get_header_value("Accept"),
                            request.get_header_value("Authorization"), request.body});
        // The path is compared without its query, so "/a?x=1" gets the answer set for "/a". It
        // wins over the slow and endless modes too.
        if (const auto path_answer = path_answers.find(request.path); path_answer != path_answers.end()) {
            response.status = path_answer->second.first;
            response.set_content(path_answer->second.second, "application/octet-stream");
            return;
        }
        response.status = status;
        if (slow) {
            // The announced length is 1 MiB, but at two bytes a second it would take about six
            // days, so a client without a time limit of its own just hangs.
            response.set_content_provider(1024 * 1024, "application/octet-stream",
                                          [](size_t, size_t, httplib::DataSink& sink) {
                                              std::this_thread::sleep_for(std::chrono::milliseconds(500));
                                              return sink.write("s", 1);
                                          });
            return;
        }
        if (!endless) {
            response.set_content(answer_body, "application/octet-stream");
            return;
        }
        // Chunked transfer announces no length, so a client can notice an oversized body only by
        // counting what it reads.
        response.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= endless_limit) {
                sink.done();
                return true;
            }
            static const std::string chunk(endless_chunk, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    }
};

HttpsTestServer::HttpsTestServer(Scheme scheme) : impl_(std::make_unique<Impl>(scheme)) {
    // Thrown before the thread starts: the destructor does not run for a half-built object, and a
    // joinable thread would end the process.
    if (!impl_->server->is_valid())
        throw std::runtime_error("the test certificate did not load");
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->handle(request, response);
    };
    impl_->server->Get(".*", handler);
    impl_->server->Post(".*", handler);
    // The system picks a free port. It is stored before the thread exists and never changes, so
    // `port()` and `base()` read it without the lock.
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    // The socket listens from the bind on, so connections wait for the loop.
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
}

HttpsTestServer::~HttpsTestServer() {
    // A stop before the loop runs would be missed by it.
    while (!impl_->server->is_running())
        std::this_thread::yield();
    impl_->server->stop();
    impl_->thread.join();
}

std::string HttpsTestServer::base() const {
    const char* scheme = impl_->scheme == Scheme::https ? "https" : "http";
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(impl_->port);
}

int HttpsTestServer::port() const { return impl_->port; }

// Clears both other modes, so the last of the three general calls decides. Answers set for single
// paths stay in force.
void HttpsTestServer::answer(int status, const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    impl_->status = status;
    impl_->endless = false;
    impl_->slow = false;
    impl_->answer_body = body;
}

void HttpsTestServer::answer_endlessly(int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->status = status;
    impl_->endless = true;
    impl_->slow = false;
}

void HttpsTestServer::answer_slowly(int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->status = status;
    impl_->slow = true;
    impl_->endless = false;
}

void HttpsTestServer::answer_path(const std::string& path, int status, const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    impl_->path_answers[path] = {status, body};
}

// Returns a copy, which the test can walk through while further requests arrive.
std::vector<ReceivedRequest> HttpsTestServer::received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

const char* HttpsTestServer::certificate_file() { return LOOPBACK_CERTIFICATE; }

} // namespace velmor_test
