/*
 * Serves HTTPS on the loopback address from a background thread and answers a small sync protocol
 * from memory. Each request is recorded, offered to the test's interceptor if there is one, and
 * otherwise routed by its path to stored slots with revisions or to pairing offers that can be
 * fetched once. The test and the server's threads share this state, so both sides reach it under
 * one mutex. Expiry and rate limits read a clock that the test can move forward, so no test has to
 * sleep.
 */
#include "cloud_sync_test_server.hpp"

#include <httplib.h>

#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace velmor_test {
namespace {

constexpr size_t token_size = 32;
// Token, proof and blob in one body of 149 bytes; pair_call cuts it at 32 and 64.
constexpr size_t offer_size = 32 + 32 + 85;
constexpr auto lookup_window = std::chrono::minutes(10);

// Revision 0 means nothing stored: the first write makes it 1, and a missing slot is also reported
// as 0.
struct Slot {
    uint64_t rev = 0;
    std::string token;
    std::string blob;
};

// The token belongs to whoever made the offer and is needed to query, cancel or replace it. The
// proof is what the other side must show to fetch the blob.
struct Offer {
    std::string token;
    std::string proof;
    std::string blob;
    std::chrono::steady_clock::time_point ends;
};

// Exactly 64 lower-case hex digits, the length of 32 bytes in hex; capitals are refused.
bool is_name(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Unsigned, because a negative char would index outside the digits. The byte 0xAF becomes
    // "af".
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// Starts behind the leading slash: "/v1/pair/x" gives "v1", "pair" and "x". A trailing slash gives
// an empty last part, which the callers treat like no action.
std::vector<std::string> parts_of(const std::string& path) {
    std::vector<std::string> parts;
    size_t at = 1;
    while (at <= path.size()) {
        const size_t end = path.find('/', at);
        parts.push_back(path.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return parts;
}

} // namespace

struct CloudSyncTestServer::Impl {
    explicit Impl(Certificate certificate)
        : server(certificate == Certificate::loopback ? LOOPBACK_CERTIFICATE : OTHER_HOST_CERTIFICATE,
                 certificate == Certificate::loopback ? LOOPBACK_KEY : OTHER_HOST_KEY) {}

    httplib::SSLServer server;
    std::thread thread;
    int port = 0;
    // Mutable so that the const accessors can lock it too.
    mutable std::mutex mutex;
    std::function<std::optional<CloudReply>(const CloudCall&)> answer;
    std::vector<CloudCall> calls;
    std::chrono::steady_clock::duration moved{};
    std::map<std::string, Slot> slots;
    std::map<std::string, Offer> offers;
    // Times of failure in the order they happened, so the oldest are removed from the front.
    std::deque<std::chrono::steady_clock::time_point> failed_lookups;

    std::chrono::steady_clock::time_point now() const { return std::chrono::steady_clock::now() + moved; }

    void drop_expired() {
        // An offer is already gone at the very moment it ends.
        std::erase_if(offers, [this](const auto& entry) { return entry.second.ends <= now(); });
    }

    CloudReply slot_call(const httplib::Request& request, const std::string& id, const std::string& action) {
        // Asks contains() first, since operator[] alone would create an empty slot for each id
        // that is merely read.
        Slot* slot = slots.contains(id) ? &slots[id] : nullptr;
        if (request.method == "GET" && action == "rev")
            return {200, "{\"rev\": " + std::to_string(slot ? slot->rev : 0) + "}"};
        if (request.method == "GET" && action.empty())
            return slot ? CloudReply{200, slot->blob} : CloudReply{404, ""};
        // Every POST to a slot, a delete included, starts with the token.
        if (request.method != "POST" || request.body.size() < token_size)
            return {400, ""};
        const std::string token = request.body.substr(0, token_size);
        // The first write sets the slot's token and later ones must repeat it. A slot that does
        // not exist accepts any token, so deleting one twice gives 200 both times.
        if (slot != nullptr && slot->token != token)
            return {403, ""};
        if (action == "delete") {
            slots.erase(id);
            return {200, ""};
        }
        if (!action.empty() || !request.has_param("if_match"))
            return {400, ""};
        // The limit applies to the blob alone, without the token before it.
        if (request.body.size() - token_size > blob_limit)
            return {413, ""};
        const std::string if_match = request.get_param_value("if_match");
        if (if_match.empty() || if_match.find_first_not_of("0123456789") != std::string::npos)
            return {400, ""};
        // Compared as text, so a long number cannot overflow and "07" does not match revision 7.
        // Writing with 0 succeeds only while the slot is missing; a client with an outdated
        // revision gets 412 and changes nothing.
        if (if_match != std::to_string(slot ? slot->rev : 0))
            return {412, ""};
        // Must be noted before operator[] below creates the slot.
        const bool created = slot == nullptr;
        Slot& stored = slots[id];
        // The right side is built from the old revision before it is assigned: a new slot goes
        // from 0 to 1.
        stored = {stored.rev + 1, token, request.body.substr(token_size)};
        return {created ? 201 : 200, ""};
    }

    // Failed lookups are counted together, as the real server counts them
    // per connection: every test call comes from this machine.
    CloudReply lookup(const std::string& id, const std::string& authorization) {
        // A failure stops counting once it is ten minutes old.
        while (!failed_lookups.empty() && failed_lookups.front() + lookup_window <= now())
            failed_lookups.pop_front();
        // Checked before the offer is looked at, so at the limit even the right proof gets 429.
        if (failed_lookups.size() >= failed_lookup_limit)
            return {429, ""};
        const auto offer = offers.find(id);
        // An unknown id and a wrong proof get the same answer and both count as failures.
        if (offer == offers.end() || authorization != "Bearer " + hex(offer->second.proof)) {
            failed_lookups.push_back(now());
            return {404, ""};
        }
        // Copied out first, because erasing destroys the offer. A second lookup of the same id
        // then finds nothing.
        const std::string blob = offer->second.blob;
        offers.erase(offer);
        return {200, blob};
    }

    CloudReply pair_call(const httplib::Request& request, const std::string& id, const std::string& action) {
        // Has to come before the find, since it could remove the very offer that the iterator
        // points to. From here on an expired offer looks like one that was never made.
        drop_expired();
        const auto offer = offers.find(id);
        const std::string authorization = request.get_header_value("Authorization");
        if (request.method == "GET" && action.empty())
            return lookup(id, authorization);
        if (request.method == "GET" && action == "status") {
            // A missing offer is a normal answer that needs no token; a live one is confirmed only
            // to the holder of its token.
            if (offer == offers.end())
                return {200, "{\"live\": false}"};
            if (authorization != "Bearer " + hex(offer->second.token))
                return {403, ""};
            return {200, "{\"live\": true}"};
        }
        if (request.method == "POST" && action == "cancel") {
            // The body is the raw token here, not the hex form used in the Authorization header.
            if (offer == offers.end() || request.body != offer->second.token)
                return {404, ""};
            offers.erase(offer);
            return {200, ""};
        }
        if (request.method != "POST" || !action.empty() || request.body.size() != offer_size)
            return {400, ""};
        if (offer != offers.end())
            return {409, ""};
        const std::string token = request.body.substr(0, 32);
        const std::string replaces = request.get_param_value("replaces");
        const auto old = offers.find(replaces);
        // The old offer goes only if the new one carries the same token; otherwise it stays and
        // the new one is still stored. Without the parameter nothing matches, since stored ids
        // have 64 characters.
        if (old != offers.end() && old->second.token == token)
            offers.erase(old);
        offers[id] = {token, request.body.substr(32, 32), request.body.substr(64), now() + offer_life};
        return {201, ""};
    }

    CloudReply protocol(const httplib::Request& request) {
        const std::vector<std::string> parts = parts_of(request.path);
        if (parts.size() < 2 || parts[0] != "v1")
            return {404, ""};
        // "pair" cannot be mistaken for a slot, whose name has 64 characters.
        // "/v1/pair/<id>/status" has four parts, the last being the action; with three parts the
        // action is empty.
        if (parts[1] == "pair" && parts.size() >= 3 && parts.size() <= 4 && is_name(parts[2]))
            return pair_call(request, parts[2], parts.size() == 4 ? parts[3] : "");
        if (is_name(parts[1]) && parts.size() <= 3)
            return slot_call(request, parts[1], parts.size() == 3 ? parts[2] : "");
        return {404, ""};
    }

    void handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        const CloudCall call{request.method, request.target, request.path, request.get_header_value("Authorization"),
                             request.body};
        // Recorded before it is answered, so an interceptor that reads calls() finds the current
        // one in it.
        calls.push_back(call);
        std::optional<CloudReply> reply;
        if (answer) {
            // The interceptor runs from a copy and without the lock, so it may call advance(),
            // store() or intercept() itself; with the lock held those would deadlock.
            const auto answering = answer;
            lock.unlock();
            reply = answering(call);
            lock.lock();
        }
        // An interceptor that returns no reply lets the request through to the normal protocol.
        if (!reply)
            reply = protocol(request);
        response.status = reply->status;
        if (reply->filler == 0) {
            response.set_content(reply->body, "application/octet-stream");
            return;
        }
        // Produces a large body piece by piece without holding it in memory. The library calls
        // again until the length is reached: 100,000 bytes go out as 65,536 and then 34,464.
        response.set_content_provider(reply->filler, "application/octet-stream",
                                      [](size_t offset, size_t length, httplib::DataSink& sink) {
                                          static const std::string chunk(65536, 'x');
                                          static_cast<void>(offset);
                                          return sink.write(chunk.data(), std::min(length, chunk.size()));
                                      });
    }
};

CloudSyncTestServer::CloudSyncTestServer(Certificate certificate) : impl_(std::make_unique<Impl>(certificate)) {
    // Thrown before the thread starts, since the destructor that joins it does not run for a
    // constructor that failed.
    if (!impl_->server.is_valid())
        throw std::runtime_error("the test certificate did not load");
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->handle(request, response);
    };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    // Bound here and not in the thread, so that base() knows the port as soon as the constructor
    // returns.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
}

CloudSyncTestServer::~CloudSyncTestServer() {
    // stop() has no effect on a server that is not running yet; the thread would then start
    // listening afterwards and the join would never end.
    while (!impl_->server.is_running())
        std::this_thread::yield();
    impl_->server.stop();
    impl_->thread.join();
}

std::string CloudSyncTestServer::base() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

// Replaces the earlier interceptor; an empty function brings the plain protocol back.
void CloudSyncTestServer::intercept(std::function<std::optional<CloudReply>(const CloudCall&)> answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->answer = std::move(answer);
}

std::vector<CloudCall> CloudSyncTestServer::calls() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->calls;
}

// Adds to earlier moves. Offers and failed lookups age by the same amount, as both are measured
// with now().
void CloudSyncTestServer::advance(std::chrono::seconds time) {
    std::lock_guard lock(impl_->mutex);
    impl_->moved += time;
}

uint64_t CloudSyncTestServer::revision(const std::string& id) const {
    std::lock_guard lock(impl_->mutex);
    // Uses find, so asking about an unknown id does not create a slot.
    const auto slot = impl_->slots.find(id);
    return slot == impl_->slots.end() ? 0 : slot->second.rev;
}

std::string CloudSyncTestServer::blob(const std::string& id) const {
    std::lock_guard lock(impl_->mutex);
    const auto slot = impl_->slots.find(id);
    return slot == impl_->slots.end() ? std::string() : slot->second.blob;
}

// Writes as another device might, without the checks for token, revision and size. The revision
// still rises by one, so a client holding the previous one gets 412, and the slot's token is
// replaced as well.
void CloudSyncTestServer::store(const std::string& id, const std::string& token, const std::string& blob) {
    std::lock_guard lock(impl_->mutex);
    Slot& slot = impl_->slots[id];
    slot = {slot.rev + 1, token, blob};
}

const char* CloudSyncTestServer::trust_file() { return CLOUD_TRUST_FILE; }

} // namespace velmor_test
