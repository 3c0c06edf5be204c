#include "https_test_server.hpp"

#include <httplib.h>

#include <stdexcept>
#include <thread>

namespace velmor_test {

struct HttpsTestServer::Impl {
    httplib::SSLServer server{LOOPBACK_CERTIFICATE, LOOPBACK_KEY};
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    int status = 200;
    std::string answer_body;
    std::vector<ReceivedRequest> requests;

    void handle(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        requests.push_back({request.method, request.path, request.get_header_value("Content-Type"),
                            request.get_header_value("User-Agent"), request.get_header_value("Accept"),
                            request.get_header_value("Authorization"), request.body});
        response.status = status;
        response.set_content(answer_body, "text/plain");
    }
};

HttpsTestServer::HttpsTestServer() : impl_(std::make_unique<Impl>()) {
    if (!impl_->server.is_valid())
        throw std::runtime_error("the test certificate did not load");
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->handle(request, response);
    };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    // The socket listens from the bind on, so connections wait for the loop.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
}

HttpsTestServer::~HttpsTestServer() {
    // A stop before the loop runs would be missed by it.
    while (!impl_->server.is_running())
        std::this_thread::yield();
    impl_->server.stop();
    impl_->thread.join();
}

std::string HttpsTestServer::base() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

void HttpsTestServer::answer(int status, const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    impl_->status = status;
    impl_->answer_body = body;
}

std::vector<ReceivedRequest> HttpsTestServer::received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

const char* HttpsTestServer::certificate_file() { return LOOPBACK_CERTIFICATE; }

} // namespace velmor_test
