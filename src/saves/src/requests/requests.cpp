/*
 * Holds the shared state of save and load requests and the calls that start them and report how
 * they ended. A request packs slot and kind into one atomic word, where 0 means that none is
 * pending. When the work is over, finish hands the result to the callback waiting for that slot,
 * if there is one. Status texts pass through status and status_held, which drop them while quiet
 * is set.
 */
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>
#include <saves/slots.hpp>

#include <chrono>

namespace quarn::savestate {

std::atomic<uint32_t> request{0};
std::atomic<int32_t> current_slot{1};
std::atomic<bool> quiet{false};
std::atomic<uint64_t> warm_from_ms{0};
std::atomic<uint64_t> loaded_at_ms{0};
std::atomic<uint32_t> load_confirmed{0};
std::atomic<bool> guard_failed{false};
std::atomic<bool> guard_restored{false};
std::atomic<bool> ask_resume_again{false};
std::atomic<bool> pick_up_without_asking{false};
std::atomic<bool> in_game{false};
std::atomic<bool> in_menus{false};
std::atomic<bool> team_select_up{false};
std::atomic<int32_t> cancel_slot{-1};

// Never destroyed: writer threads may still finish while the process exits.
DoneHook& done_hook() {
    static DoneHook* hook = new DoneHook;
    return *hook;
}

LoadQuestion& load_question() {
    static LoadQuestion* question = new LoadQuestion;
    return *question;
}

Snapshot& snap() {
    static Snapshot* last = new Snapshot;
    return *last;
}

void finish(bool ok, int32_t slot) {
    if (!ok)
        set_mark_status(slot, -1);
    std::function<void(bool)> callback;
    {
        DoneHook& hook = done_hook();
        std::lock_guard lock(hook.done_mutex);
        // on_done_slot holds the slot plus one, so that 0 can mean nobody waits: slot 0 is stored
        // as 1 and slot 3 as 4.
        if (hook.on_done_slot == slot + 1) {
            callback = std::move(hook.on_done);
            hook.on_done = nullptr;
            hook.on_done_slot = 0;
        }
    }
    // Called with done_mutex released, so a callback that uses the hook again doesn't wait for a
    // lock its own thread holds.
    if (callback)
        callback(ok);
}

void status(const std::string& text) {
    if (!quiet)
        savestate_services().post_status(text);
}

void status_held(const std::string& text) {
    if (!quiet)
        savestate_services().post_status_held(text);
}

uint64_t steady_ms() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace quarn::savestate

using namespace quarn::savestate;

// A request of the quit slot stays; any other pending one is replaced.
extern "C" void quarn_savestate_request(int32_t kind) {
    if (kind != static_cast<int32_t>(kind_save) && kind != static_cast<int32_t>(kind_load))
        return;
    uint32_t pending = request.load();
    do {
        // A failed exchange loads the new value into pending, so a quit slot request that arrives
        // in between is still found here.
        if (quit_slot_request(pending))
            return;
    } while (!request.compare_exchange_weak(pending, request_word(current_slot, static_cast<uint32_t>(kind))));
    if (static_cast<uint32_t>(kind) == kind_load)
        status_held("Loading: a few seconds...");
}

extern "C" bool quarn_savestate_busy() { return request != 0; }

extern "C" bool quarn_savestate_settling() {
    constexpr uint64_t settle_ms = 10000;
    const uint64_t loaded = loaded_at_ms;
    // A zero time means unset. With a load at 50000 ms this holds up to 59999 and ends at 60000.
    return warm_from_ms != 0 || (loaded != 0 && steady_ms() - loaded < settle_ms) ||
           quarn::savestate_services().settings_hold_settling();
}

extern "C" void quarn_savestate_quiet(bool on) { quiet = on; }
