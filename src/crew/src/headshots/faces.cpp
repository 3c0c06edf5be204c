/*
 * Serves headshots to the UI from disk when it can and otherwise puts their ids in tiered queues
 * for the worker threads. show_face tries queue_face first and then queue 0, while prefetch fills
 * the tier it is given and keeps that tier's batch counts for the log. Queues, states, results and
 * batches live in one Faces under faces_lock; faces_queued has no lock and stays on the UI thread.
 * An id's face_state decides which queue entry counts, so a move between tiers leaves the old
 * entry behind.
 */
#include "faces.hpp"

#include "face_decode.hpp"
#include "flow_state.hpp"
#include "pak_files.hpp"
#include "roster_state.hpp"

#include <detached_thread/start_detached.hpp>
#include <content/rosters.hpp>
#include <content/season_server.hpp>

#include <dideveui/file.hpp>
#include <dideveui/ui_state.hpp>

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::crew {

namespace {

// Up to four workers, started as requests come and never stopped. The
// caller holds `faces_lock`.
void start_workers(Faces& state) {
    // The count goes up under the caller's lock before the thread starts, so two requests cannot
    // both start the fourth worker.
    while (state.workers < 4) {
        ++state.workers;
        detached_thread::start_detached(faces_worker);
    }
}

} // namespace

Faces& faces() {
    static Faces& state = *new Faces;
    return state;
}

std::map<std::string, int> faces_queued;

bool usable_face_id(const std::string& id) {
    // Slashes, dots and the empty id fail, so an id cannot lead a path out of the faces folder.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

fs::path face_file(const std::string& id) { return rosters_dir() / "faces" / (id + ".jpg"); }

fs::path bundled_face(const std::string& id) {
    return dideveui::file::get_program_path() / "rosters" / "faces" / (id + ".jpg");
}

std::string face_src(const std::string& id) { return "?/crew/" + id; }

bool face_on_disk(const std::string& id) {
    // With an error code, exists answers false on a failure instead of throwing.
    std::error_code error;
    return fs::exists(face_file(id), error) || fs::exists(bundled_face(id), error);
}

std::string headshot_server() { return setting_file("headshots"); }

std::string headshot_address(const std::string& server, const std::string& id) {
    return server + "/combiner/i?img=/i/headshots/ostrel/players/full/" + id + ".png&w=96&h=70&format=jpg";
}

bool queue_face(const std::string& id) {
    // A portrait queued by faces_drain counts too. This test comes first, so an image already
    // handed over still counts if headshots are later disallowed.
    if (faces_queued.contains(id))
        return true;
    if (!usable_face_id(id) || !headshots_allowed())
        return false;
    // The copy in the rosters folder wins; the bundled one is read when the first gives no bytes.
    std::string bytes = read_file(face_file(id));
    if (bytes.empty())
        bytes = read_file(bundled_face(id));
    if (bytes.size() < 100)
        return false;
    const std::optional<FacePixels> face = decode_face(bytes);
    if (!face)
        return false;
    dideveui::queue_image_from_bytes_rgba32(face_src(id), face->rgba, static_cast<uint32_t>(face->width),
                                            static_cast<uint32_t>(face->height));
    faces_queued[id] = ui_tick;
    return true;
}

void show_face(const std::string& id) {
    if (queue_face(id))
        return;
    const bool fetchable = headshots_allowed() && usable_face_id(id);
    Faces& state = faces();
    std::lock_guard lock(state.faces_lock);
    // An earlier request is still being served; its result comes through
    // `ready` or `missing`.
    if (!state.wanted.insert(id).second)
        return;
    // An id that cannot be fetched is recorded as finished without a photo, so the branch below
    // puts it in `missing` and faces_drain can give it a portrait.
    if (!fetchable && !state.face_state.contains(id)) {
        state.face_state[id] = face_finished;
        state.no_photo.insert(id);
    }
    if (const auto known = state.face_state.find(id); known != state.face_state.end()) {
        // The worker's finish() will find the id in `wanted` and report it, so nothing is queued
        // here.
        if (known->second == face_fetching)
            return;
        if (known->second == face_finished) {
            (state.no_photo.contains(id) ? state.missing : state.ready).push_back(id);
            return;
        }
    }
    // Waiting in a slower queue: it moves to the first, and its old entry
    // goes stale.
    state.face_state[id] = 0;
    state.queue[0].push_back(id);
    start_workers(state);
    state.wake.notify_all();
}

void prefetch(const std::vector<std::string>& ids, int tier, const std::string& label) {
    std::vector<std::string> downloads;
    std::set<std::string> seen;
    int cached = 0;
    for (const std::string& id : ids) {
        // Duplicates go before the disk check, so a player listed twice counts once.
        if (!usable_face_id(id) || !seen.insert(id).second)
            continue;
        if (face_on_disk(id))
            ++cached;
        else
            downloads.push_back(id);
    }
    // The disk checks above run without the lock, which the workers need to take or finish an id.
    Faces& state = faces();
    std::lock_guard lock(state.faces_lock);
    Batch& batch = state.batch[tier];
    // A finished batch starts afresh; a running one absorbs this request and keeps its start time.
    if (!batch.running()) {
        batch = Batch{};
        batch.caption = label;
        batch.start = std::chrono::steady_clock::now();
    } else if (batch.caption.find(label) == std::string::npos) {
        batch.caption += ", " + label;
    }
    batch.cached += cached;
    bool queued = false;
    for (const std::string& id : downloads) {
        // Waiting at this tier or a more urgent one, being fetched or done:
        // only a slower queue's id moves up.
        const auto known = state.face_state.find(id);
        // For tier 1, a state of 2 moves up, while 0, 1, 10 (fetching) and 11 (finished) are
        // skipped.
        if (known != state.face_state.end() && !(known->second < tier_count && known->second > tier))
            continue;
        state.face_state[id] = tier;
        state.queue[tier].push_back(id);
        queued = true;
        // An id that moves up stays counted in its first batch, so finish() credits it once.
        if (state.batch_of.emplace(id, tier).second)
            ++batch.total;
    }
    if (batch.running()) {
        if (queued) {
            start_workers(state);
            state.wake.notify_all();
        }
        return;
    }
    std::fprintf(stderr, "[crew] %s: all %d headshots already here\n", batch.caption.c_str(), batch.cached);
    batch = Batch{};
}

} // namespace quarn::crew
