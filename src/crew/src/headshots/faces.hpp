// Player headshots: photos fetched in the background by up to four workers
// from three queues (cards on screen, teams hovered on team select, the
// preload of every team's offense), cached as JPEG files beside the rosters
// and handed to the UI as images named "?/crew/<id>". A player without a
// photo gets the game's own portrait.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace quarn::crew {

// Progress of one tier's prefetches, for the log.
struct Batch {
    std::string caption;
    std::chrono::steady_clock::time_point start;
    int total = 0;
    int finished = 0;
    int fetched = 0;
    int cached = 0;
    int without_photo = 0;

    bool running() const { return finished < total; }
};

// Face states besides the tiers 0 to 2 of a waiting id.
inline constexpr int face_fetching = 10;
inline constexpr int face_finished = 11;
inline constexpr int tier_count = 3;

struct Faces {
    std::mutex faces_lock;
    std::condition_variable wake;
    // An entry is current while the id's state equals the queue's tier.
    std::deque<std::string> queue[tier_count];
    std::map<std::string, int> face_state;
    std::set<std::string> wanted;
    std::set<std::string> no_photo;
    std::vector<std::string> ready;
    std::vector<std::string> missing;
    int workers = 0;
    std::chrono::steady_clock::time_point next_slow;
    Batch batch[tier_count];
    std::map<std::string, int> batch_of;
};

// Never destroyed: the workers run until the process ends.
Faces& faces();

// Ids of ASCII letters and digits alone: only those name files and URLs.
bool usable_face_id(const std::string& id);
std::filesystem::path face_file(const std::string& id);
std::filesystem::path bundled_face(const std::string& id);
std::string face_src(const std::string& id);
bool face_on_disk(const std::string& id);
// The image service's address from the rosters' "headshots" setting; empty
// means no downloads.
std::string headshot_server();
// Where the service keeps a player's 96 x 70 photo.
std::string headshot_address(const std::string& server, const std::string& id);

// UI thread: when each id's image was queued to the UI, by `ui_tick`.
extern std::map<std::string, int> faces_queued;

// UI thread: a card needs the face.
void show_face(const std::string& id);
// UI thread: true when the id has an image in the UI, queuing it now from a
// file on disk if there is one.
bool queue_face(const std::string& id);
void prefetch(const std::vector<std::string>& ids, int tier, const std::string& label);

// The body of a worker thread; never returns.
void faces_worker();

// Ids of every card of a team's crew page, offense rows only or all rows.
std::vector<std::string> crew_card_ids(const std::string& team, bool offense_only);
bool prefetch_wanted();
// One step of the background preload, once per crew update.
void faces_tick();
// While the crew page is open: queues the faces finished since the last
// update, photos or portraits.
void faces_drain();

} // namespace quarn::crew
