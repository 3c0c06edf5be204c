// Save-state requests: one atomic word that any thread may set and that the
// game thread's tick carries out between two frames, with the state that the
// quit save, the freeze rescue and the start-up resume share with it.
#pragma once

#include <saves/snapshot.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace quarn::savestate {

// The request word: slot << 4 | kind; 0 when idle. Slot 0 is the quit save,
// 1 to 4 the player's slots, 100 and up the marks.
inline constexpr uint32_t kind_save = 1;
inline constexpr uint32_t kind_load = 2;
constexpr uint32_t request_word(int32_t slot, uint32_t kind) { return static_cast<uint32_t>(slot) << 4 | kind; }
constexpr int32_t request_slot(uint32_t request) { return static_cast<int32_t>(request >> 4); }
constexpr uint32_t request_kind(uint32_t request) { return request & 0xF; }
// Requests of slot 0 (values 1 to 15) are never replaced by another.
constexpr bool quit_slot_request(uint32_t request) { return request >= 1 && request <= 15; }

extern std::atomic<uint32_t> request;
extern std::atomic<int32_t> current_slot; // 1 to 4
extern std::atomic<bool> quiet;           // no status texts while set
// Steady-clock milliseconds, 0 for none: the warm-up after a load, the last load.
extern std::atomic<uint64_t> warm_from_ms;
extern std::atomic<uint64_t> loaded_at_ms;
// A load request the player confirmed after its question.
extern std::atomic<uint32_t> load_confirmed;
// Outcomes of a resume of the quit save, for the start-up resume guard.
extern std::atomic<bool> guard_failed;
extern std::atomic<bool> guard_restored;
extern std::atomic<bool> ask_resume_again;
// A set-aside game chosen again: the next offer is taken without asking.
extern std::atomic<bool> pick_up_without_asking;
// The game's mode, and whether team select is up, as console RAM held them
// when the last tick read it.
extern std::atomic<bool> in_game;
extern std::atomic<bool> in_menus;
extern std::atomic<bool> team_select_up;
// A mark slot whose pending request is to be dropped, -1 none.
extern std::atomic<int32_t> cancel_slot;

// The completion callback that the quit save registers for one slot.
struct DoneHook {
    std::mutex done_mutex;
    std::function<void(bool)> on_done;
    uint8_t on_done_slot = 0; // slot + 1, 0 none
};
DoneHook& done_hook();

// A load that needs the player's answer first.
struct LoadQuestion {
    std::mutex question_mutex;
    std::string question_text; // without its leading "?"
    uint32_t question_request = 0;
};
LoadQuestion& load_question();

// Ends a request: a failure marks the slot's status failed, and the
// callback registered for the slot, if any, hears the outcome once.
void finish(bool ok, int32_t slot);

// The state last saved or loaded; guarded by threads_mutex.
Snapshot& snap();

// The match as it stands, described at every tick of the game thread
// while a match is on (empty otherwise); any thread may read it.
void store_scoreline(uint8_t* rdram);
std::string live_scoreline();

// Status texts of the save states; none while quiet.
void status(const std::string& text);
void status_held(const std::string& text);

uint64_t steady_ms();

} // namespace quarn::savestate
