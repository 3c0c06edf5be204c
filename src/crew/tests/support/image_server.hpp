// A plain HTTP server on loopback standing in for the headshot service: it
// answers each player's path as the test chose, can hold every answer until
// the test lets it go, and records the order of requests and how many were
// open at once.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace crew_test {

class ImageServer {
public:
    ImageServer();
    ~ImageServer();

    std::string base() const;
    // The answer for a player's id; any other id gets 404.
    void answer(const std::string& id, int status, const std::string& body);
    // While held, requests wait; `release(n)` lets n of them through.
    void hold();
    void release(int count);
    // Ids in the order their requests arrived.
    std::vector<std::string> arrived() const;
    int most_at_once() const;
    // Waits until `count` requests have arrived.
    bool wait_for_arrivals(size_t count) const;
    // Waits until no request is open.
    bool wait_until_idle() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::vector<std::string> arrived_;
    bool holding_ = false;
    int releases_ = 0;
    int open_ = 0;
    int most_ = 0;
};

} // namespace crew_test
