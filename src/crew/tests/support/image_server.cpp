/*
 * Serves headshot requests from a table of answers, on a thread of its own. One mutex guards the
 * table, the hold state and the counters, and one condition variable signals their changes both to
 * held handlers and to waiting tests.
 */
#include "image_server.hpp"

#include <velmor_test/waits.hpp>

#include <httplib.h>

namespace crew_test {

ImageServer::ImageServer() : server_(std::make_unique<httplib::Server>()) {
    // A held request keeps its worker thread, so twelve can be open at once; with fewer threads
    // the pool itself could cap most_at_once().
    server_->new_task_queue = [] { return new httplib::ThreadPool(12); };
    server_->Get("/combiner/i", [this](const httplib::Request& request, httplib::Response& response) {
        // img=/i/headshots/ostrel/players/full/<id>.png
        const std::string image = request.get_param_value("img");
        const std::string prefix = "/i/headshots/ostrel/players/full/";
        // "/i/headshots/ostrel/players/full/12.png" becomes "12"; a path without the prefix is
        // kept whole apart from its ending.
        std::string id = image.rfind(prefix, 0) == 0 ? image.substr(prefix.size()) : image;
        if (id.size() > 4 && id.compare(id.size() - 4, 4, ".png") == 0)
            id.resize(id.size() - 4);
        std::unique_lock lock(mutex_);
        arrived_.push_back(id);
        most_ = std::max(most_, ++open_);
        changed_.notify_all();
        // Waiting gives up the mutex, so other requests can arrive and be counted meanwhile.
        changed_.wait(lock, [this] { return !holding_ || releases_ > 0; });
        // Each request let through while holding uses up one release; releases left over stay for
        // later requests.
        if (holding_)
            --releases_;
        const auto found = answers_.find(id);
        // A known id asked for in another size or format also gets 404.
        const bool sized = request.get_param_value("w") == "96" && request.get_param_value("h") == "70" &&
                           request.get_param_value("format") == "jpg";
        if (found != answers_.end() && sized) {
            response.status = found->second.first;
            response.set_content(found->second.second, "image/jpeg");
        } else {
            response.status = 404;
        }
        // Counts the handler as done, although the response is sent only after it returns.
        --open_;
        changed_.notify_all();
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Listening starts on the thread; requests before it would be refused.
    velmor_test::wait_until([this] { return server_->is_running(); });
}

ImageServer::~ImageServer() {
    {
        std::lock_guard lock(mutex_);
        // Held handlers must be let go before the stop, or their threads would never finish and
        // the join would hang.
        holding_ = false;
        changed_.notify_all();
    }
    server_->stop();
    thread_.join();
}

std::string ImageServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ImageServer::answer(const std::string& id, int status, const std::string& body) {
    std::lock_guard lock(mutex_);
    answers_[id] = {status, body};
}

void ImageServer::hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void ImageServer::release(int count) {
    std::lock_guard lock(mutex_);
    releases_ += count;
    changed_.notify_all();
}

std::vector<std::string> ImageServer::arrived() const {
    std::lock_guard lock(mutex_);
    return arrived_;
}

int ImageServer::most_at_once() const {
    std::lock_guard lock(mutex_);
    return most_;
}

bool ImageServer::wait_for_arrivals(size_t count) const {
    std::unique_lock lock(mutex_);
    // False means the time ran out first.
    return changed_.wait_for(lock, velmor_test::patient_timeout, [&] { return arrived_.size() >= count; });
}

// Also true at once when nothing has arrived yet, so wait for the arrivals first.
bool ImageServer::wait_until_idle() const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, velmor_test::patient_timeout, [&] { return open_ == 0; });
}

} // namespace crew_test
