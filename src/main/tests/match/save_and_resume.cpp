#include "save_and_resume.hpp"

#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/state_file.hpp>
#include <resumable/threads.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace match_test {
namespace {

namespace savestate = quarn::savestate;

constexpr int32_t slot = 1;

enum class Stage { none, saving, loading, keeping };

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
int32_t kept_slot = 0;
std::filesystem::path kept_file;

void listen(Outcome& outcome, int32_t heard_slot = slot) {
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
    hook.on_done_slot = static_cast<uint8_t>(heard_slot + 1);
}

[[noreturn]] void stop(const char* what) {
    std::fprintf(stderr, "[headless] stopped: %s (state %d)\n", what, resumed + 1);
    std::fflush(stderr);
    std::_Exit(4);
}

void wait_for_the_file() {
    std::unique_lock lock(saved.mutex);
    saved.told.wait(lock, [] { return saved.ok.has_value(); });
    if (!*saved.ok)
        stop("the save state was refused or not written to its file");
}

// The save was taken on the pass before this read: the load starts once
// its file is complete, from the file, not from the state kept in memory.
void load_from_the_file() {
    wait_for_the_file();
    {
        std::lock_guard lock(resumable::threads_mutex());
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

void keep_state(int32_t slot_kept, const std::filesystem::path& kept) {
    if (stage != Stage::none)
        return;
    kept_slot = slot_kept;
    kept_file = kept;
    savestate::current_slot = slot_kept;
    listen(saved, slot_kept);
    quarn_savestate_request(static_cast<int32_t>(savestate::kind_save));
    stage = Stage::keeping;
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
    case Stage::keeping: {
        if (savestate::request != 0)
            return true;
        wait_for_the_file();
        std::error_code error;
        std::filesystem::create_directories(kept_file.parent_path(), error);
        std::filesystem::copy_file(quarn::state_file(kept_slot), kept_file,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            stop("the save state's file could not be kept");
        stage = Stage::none;
        std::fprintf(stderr, "[headless] state of slot %d kept in %s\n", kept_slot, kept_file.c_str());
        return true;
    }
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
