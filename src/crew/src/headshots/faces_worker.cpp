#include "face_decode.hpp"
#include "faces.hpp"
#include "flow_state.hpp"

#include <content/season_server.hpp>

#include <quarn/platform.hpp>

#include <dideve/files.hpp>

#include <cstdio>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace quarn::crew {

namespace {

// A headshot is a 96 x 70 JPEG of a few kilobytes.
constexpr size_t headshot_body_limit = 1024 * 1024;

// Drops stale entries from the front of the tier's queue and tells whether a
// current one remains. The caller holds `faces_lock`.
bool tier_has(Faces& state, int tier) {
    std::deque<std::string>& queue = state.queue[tier];
    while (!queue.empty()) {
        if (state.face_state[queue.front()] == tier)
            return true;
        queue.pop_front();
    }
    return false;
}

// Picks the next id under the lock, waiting while nothing may be taken.
std::string take_next(Faces& state, std::unique_lock<std::mutex>& lock) {
    for (;;) {
        int tier = -1;
        if (tier_has(state, 0)) {
            tier = 0;
        } else if (tier_has(state, 1)) {
            tier = 1;
        } else if (tier_has(state, 2)) {
            const auto now = std::chrono::steady_clock::now();
            if (!preload_go) {
                state.wake.wait_for(lock, 500ms);
                continue;
            }
            if (now < state.next_slow) {
                state.wake.wait_until(lock, state.next_slow);
                continue;
            }
            // The preload is spread out so that it never competes with the
            // game for the network.
            state.next_slow = now + 250ms;
            tier = 2;
        } else {
            state.wake.wait(lock);
            continue;
        }
        std::string id = std::move(state.queue[tier].front());
        state.queue[tier].pop_front();
        state.face_state[id] = face_fetching;
        return id;
    }
}

// Writes the photo beside its final name and moves it there, so that a
// cached file is always whole. A body that is not a headshot (an error page
// sent with status 200) is never cached: it would stand for the player's
// photo for good.
bool keep_photo(const std::string& id, const std::string& body) {
    const fs::path path = face_file(id);
    fs::path part = path;
    part += ".part";
    std::error_code error;
    if (!decode_face(body)) {
        std::fprintf(stderr, "[crew] no headshot for %s (not an image): his Quarn portrait\n", id.c_str());
        return false;
    }
    fs::create_directories(path.parent_path(), error);
    if (!dideve::write_new_file(part, body, false))
        return false;
    fs::rename(part, path, error);
    if (error) {
        fs::remove(part, error);
        return false;
    }
    return true;
}

bool fetch_photo(const std::string& id) {
    if (face_on_disk(id))
        return true;
    const std::string server = headshot_server();
    if (!headshots_allowed() || server.empty())
        return false;
    const std::string url = headshot_address(server, id);
    std::string body;
    int status = 0;
    if (!http_get_limited(url, "", "", body, status, headshot_body_limit) || body.size() <= 100) {
        std::fprintf(stderr, "[crew] no headshot for %s (HTTP %d): his Quarn portrait\n", id.c_str(), status);
        return false;
    }
    return keep_photo(id, body);
}

void finish(Faces& state, const std::string& id, bool photo) {
    state.face_state[id] = face_finished;
    if (!photo)
        state.no_photo.insert(id);
    if (state.wanted.contains(id))
        (photo ? state.ready : state.missing).push_back(id);
    const auto counted = state.batch_of.find(id);
    if (counted == state.batch_of.end())
        return;
    Batch& batch = state.batch[counted->second];
    state.batch_of.erase(counted);
    ++batch.finished;
    ++(photo ? batch.fetched : batch.without_photo);
    if (batch.running())
        return;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - batch.start;
    std::fprintf(stderr, "[crew] %s: prefetched %d headshots in %.1f s (%d from cache, %d without a photo)\n",
                 batch.caption.c_str(), batch.fetched + batch.cached, took.count(), batch.cached, batch.without_photo);
    batch = Batch{};
}

} // namespace

// Never returns: the workers serve the run to its end. A finished id is not
// fetched again in the run, whatever went wrong.
void faces_worker() {
    Faces& state = faces();
    for (;;) {
        std::unique_lock lock(state.faces_lock);
        const std::string id = take_next(state, lock);
        lock.unlock();
        const bool photo = fetch_photo(id);
        lock.lock();
        finish(state, id, photo);
    }
}

} // namespace quarn::crew
