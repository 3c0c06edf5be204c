#include "save_and_resume.hpp"

#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/threads.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace match_test {
namespace {

namespace savestate = quarn::savestate;

constexpr int32_t slot = 1;

enum class Stage { none, saving, loading };

// What the save states report when they are done with a request: the
// save's from the thread that writes its file, the load's from the game's
// tick.
struct Outcome {
    std::mutex mutex;
    std::condition_variable told;
    std::optional<bool> ok;
};

// Never destroyed: a writer thread may report while the process ends.
Outcome& saved = *new Outcome;
Outcome& loaded = *new Outcome;

// Only the controller thread touches these.
Stage stage = Stage::none;
int resumed = 0;

void listen(Outcome& outcome) {
    {
        std::lock_guard lock(outcome.mutex);
        outcome.ok.reset();
    }
    savestate::DoneHook& hook = savestate::done_hook();
    std::lock_guard lock(hook.done_mutex);
    hook.on_done = [&outcome](bool ok) {
        std::lock_guard told(outcome.mutex);
        outcome.ok = ok;
        outcome.told.notify_all();
    };
    hook.on_done_slot = slot + 1;
}

[[noreturn]] void stop(const char* what) {
    std::fprintf(stderr, "[headless] stopped: %s (state %d)\n", what, resumed + 1);
    std::fflush(stderr);
    std::_Exit(4);
}

// The save was taken on the pass before this read: the load starts once
// its file is complete, from the file, not from the state kept in memory.
void load_from_the_file() {
    {
        std::unique_lock lock(saved.mutex);
        saved.told.wait(lock, [] { return saved.ok.has_value(); });
        if (!*saved.ok)
            stop("the save state was refused or not written to its file");
    }
    {
        std::lock_guard lock(quarn::threads_mutex());
        savestate::snap() = quarn::Snapshot{};
    }
    listen(loaded);
    quarn_savestate_request(static_cast<int32_t>(savestate::kind_load));
    stage = Stage::loading;
}

bool loaded_back() {
    std::lock_guard lock(loaded.mutex);
    if (loaded.ok && !*loaded.ok)
        stop("the save state was not loaded from its file");
    return loaded.ok.has_value();
}

} // namespace

void save_and_resume() {
    if (stage != Stage::none)
        return;
    savestate::current_slot = slot;
    listen(saved);
    quarn_savestate_request(static_cast<int32_t>(savestate::kind_save));
    stage = Stage::saving;
}

bool save_state_under_way() { return stage != Stage::none; }

int states_resumed() { return resumed; }

bool script_may_step() {
    switch (stage) {
    case Stage::none:
        return true;
    case Stage::saving:
        // The tick takes the request back once it has taken the state; till
        // then the game runs on as the script says.
        if (savestate::request != 0)
            return true;
        load_from_the_file();
        return false;
    case Stage::loading:
        // Till the tick has put the state back, the frames run are undone.
        if (!loaded_back())
            return false;
        stage = Stage::none;
        ++resumed;
        std::fprintf(stderr, "[headless] state %d resumed from its file\n", resumed);
        return true;
    }
    return true;
}

} // namespace match_test
