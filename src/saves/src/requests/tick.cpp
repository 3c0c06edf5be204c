#include "game_words.hpp"
#include "state_writer.hpp"

#include <saves/background.hpp>
#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>

#include <divederirid/pacing.hpp>
#include <divederirid/threads.hpp>

#include <SDL_events.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn::savestate {
namespace {

using dideve::memory::word;

constexpr int32_t save_wait_ticks = 600;
constexpr int32_t season_screen_wait_ticks = 20;
constexpr int32_t default_load_wait_ticks = 3600;
constexpr int32_t tally_after_ticks = 61;
constexpr uint64_t validation_report_passes = 600;
constexpr uint64_t warm_up_min_ms = 1500;
constexpr uint64_t warm_up_max_ms = 45000;
constexpr float warm_fps = 20.0f;

// The game thread's own: only the tick touches these.
bool validating = false;
int32_t waited = 0;
bool frames_held = false;
std::map<std::string, uint64_t> wait_tally;

int32_t load_wait_ticks() {
    const char* value = std::getenv("QUARN_SS_LOAD_WAIT");
    if (value == nullptr)
        return default_load_wait_ticks;
    char* end = nullptr;
    const long ticks = std::strtol(value, &end, 10);
    return end != value && *end == '\0' && ticks > 0 && ticks <= INT32_MAX ? static_cast<int32_t>(ticks)
                                                                           : default_load_wait_ticks;
}

std::string tally_text() {
    std::string text;
    for (const auto& [reason, count] : wait_tally)
        text += (text.empty() ? "" : ", ") + reason + " " + std::to_string(count);
    return text;
}

// Every change the tick makes to the request goes from the value it read,
// so a request posted meanwhile survives.
bool take_back(uint32_t read) { return request.compare_exchange_strong(read, 0); }

void first_call() {
    static std::once_flag once;
    std::call_once(once, [] {
        validating = std::getenv("QUARN_SS_VALIDATE") != nullptr;
        SDL_AddEventWatch(auto_save_watch, nullptr);
    });
}

// What the controller hooks decide from: the game's mode, and whether team
// select is up, so that B there is Back a step on no other screen, however
// rarely team select gets to draw.
void read_screen(uint8_t* rdram) {
    const uint32_t mode = word(rdram, game::game_phase);
    in_game = mode == game::mode_game;
    in_menus = mode == game::mode_menus;
    team_select_up = mode == game::mode_menus && word(rdram, game::camera_function) == game::select_camera_routine;
}

void read_game_mode(uint8_t* rdram) {
    read_screen(rdram);
    if (!in_game)
        return;
    std::lock_guard lock(resumable::threads_mutex());
    redo_play().step_ring.clear();
}

void end_warm_up() {
    const uint64_t since = warm_from_ms;
    if (since == 0)
        return;
    const uint64_t elapsed = steady_ms() - since;
    if (elapsed <= warm_up_min_ms || (savestate_services().fps_last_second() < warm_fps && elapsed <= warm_up_max_ms))
        return;
    warm_from_ms = 0;
    savestate_services().release_status();
    status("Ready");
}

void take_cancel(uint32_t read) {
    const int32_t slot = cancel_slot.exchange(-1);
    if (slot < 0)
        return;
    waited = 0;
    wait_tally.clear();
    if (slot == request_slot(read) && request_kind(read) != 0 && take_back(read))
        set_mark_status(slot, -1);
}

void completion(uint32_t read) {
    if (waited > 0) {
        const bool with_tally = waited >= tally_after_ticks;
        std::fprintf(stderr, "[savestate]   (after waiting %d ticks%s%s)\n", waited, with_tally ? ": " : "",
                     with_tally ? tally_text().c_str() : "");
    }
    take_back(read);
    waited = 0;
    wait_tally.clear();
}

bool callback_waiting() {
    DoneHook& hook = done_hook();
    std::lock_guard lock(hook.done_mutex);
    return static_cast<bool>(hook.on_done);
}

void wait(uint32_t read, Refusal refusal, const std::string& why) {
    ++wait_tally[why];
    ++waited;
    const bool loading = request_kind(read) == kind_load;
    const int32_t limit = loading                             ? load_wait_ticks()
                          : refusal == Refusal::season_screen ? season_screen_wait_ticks
                                                              : save_wait_ticks;
    if (waited < limit)
        return;
    std::fprintf(stderr, "[savestate] gave up %s after %d ticks: %s (%s)\n", loading ? "loading" : "saving", waited,
                 why.c_str(), tally_text().c_str());
    wait_tally.clear();
    const bool resuming_quit_save = read == request_word(quit_slot, kind_load);
    if (resuming_quit_save)
        ask_resume_again = true;
    savestate_services().release_status();
    if (!callback_waiting()) {
        if (!loading && refusal == Refusal::season_screen)
            status("Season screens can't be saved: save once the game starts");
        else
            status(std::string(loading ? "Can't load the state here" : "Can't save a state here") + " (" + why + ")");
    }
    take_back(read);
    waited = 0;
    if (resuming_quit_save)
        guard_failed = true;
    finish(false, request_slot(read));
}

void save(uint8_t* rdram, dideve_context* ctx, int32_t self, uint32_t read, Refusal refusal, const std::string& why) {
    if (refusal != Refusal::ok) {
        wait(read, refusal, why);
        return;
    }
    const int32_t slot = request_slot(read);
    Snapshot& state = snap();
    state = make_snapshot(rdram, ctx, self);
    std::fprintf(stderr, "[savestate] saved: %zu processes, %zu other threads\n", state.procs.size(),
                 state.threads.size());
    state.slot = slot;
    set_mark_status(slot, 1);
    if (memory_mark(slot))
        finish(true, slot);
    else
        start_state_writer(state, slot);
    completion(read);
}

// Ends a load that cannot go on: the request is taken back and the player
// reads why, unless there is nothing to say.
void refuse_load(uint32_t read, const std::string& text) {
    const int32_t slot = request_slot(read);
    savestate_services().release_status();
    status(text);
    take_back(read);
    waited = 0;
    wait_tally.clear();
    if (slot == quit_slot)
        guard_failed = true;
    finish(false, slot);
}

void ask_before_loading(uint32_t read, const std::string& question) {
    savestate_services().release_status();
    take_back(read);
    waited = 0;
    wait_tally.clear();
    {
        LoadQuestion& asked = load_question();
        std::lock_guard lock(asked.question_mutex);
        asked.question_text = question.substr(1);
        asked.question_request = read;
    }
    finish(false, request_slot(read));
}

// The modules' checks; false when the load stops here.
bool modules_accept(uint32_t read, const Snapshot& state) {
    const int32_t slot = request_slot(read);
    std::optional<bool> confirmed;
    for (const StateModule& module : state_modules()) {
        for (const ModuleBlock& block : state.modules) {
            if (block.name != module.name || !module.check)
                continue;
            const std::string text = module.check(block.data);
            if (text.empty())
                continue;
            if (text[0] != '?') {
                refuse_load(read, text);
                return false;
            }
            if (!confirmed)
                confirmed = slot == quit_slot || slot >= first_mark_slot || load_confirmed.exchange(0) == read;
            if (*confirmed)
                continue;
            ask_before_loading(read, text);
            return false;
        }
    }
    return true;
}

// A resumed quit save is used up: its file goes aside for the resume guard.
void retire_quit_save() {
    const fs::path quit = state_file(quit_slot);
    const fs::path resuming = with_suffix(quit, ".resuming");
    std::error_code ignored;
    fs::remove(resuming, ignored);
    std::error_code moved;
    fs::rename(quit, resuming, moved);
    if (moved)
        fs::remove(quit, ignored);
    fs::path text = quit;
    text.replace_extension(".txt");
    fs::remove(text, ignored);
}

void put_back(uint8_t* rdram, dideve_context* ctx, int32_t self, uint32_t read) {
    const int32_t slot = request_slot(read);
    Snapshot& state = snap();
    restore_snapshot(rdram, ctx, self, state);
    set_mark_status(slot, 2);
    if (!memory_mark(slot)) {
        redo_play().redo_ring.clear();
        warm_from_ms = steady_ms();
        if (slot >= 1)
            status_held(slot_name(slot) + ": state loaded, warming up for a moment");
    }
    if (slot == quit_slot) {
        retire_quit_save();
        guard_restored = true;
        state = Snapshot{};
        status_held("Game resumed: warming up, controls may lag for a moment");
    }
    loaded_at_ms = steady_ms();
    finish(true, slot);
    completion(read);
}

// Where a frame takes the signal processor longer than a retrace, a new
// one is under way at nearly every pass; the game builds none while a
// snapshot to take or to go back to waits on them, so theirs end. What a
// held frame would have shown belongs to the run the snapshot stops or
// replaces. Paced by the game, every task has ended and been answered
// before the next retrace, and a held pass would only meet the audio task
// each retrace starts: it goes on.
bool frames_in_the_way(Refusal refusal) {
    return (refusal == Refusal::rsp_task_in_flight || refusal == Refusal::completion_not_delivered) &&
           divederirid::get_pacing() == divederirid::Pacing::host_clock;
}

void load(uint8_t* rdram, dideve_context* ctx, int32_t self, uint32_t read, Refusal refusal, std::string why) {
    const int32_t slot = request_slot(read);
    Snapshot& state = snap();
    if (!state.valid || state.slot != slot) {
        StateFileRead file = read_state_file(state_file(slot));
        if (file.error == StateFileError::cannot_open) {
            refuse_load(read, slot == quit_slot ? "The saved game is gone" : slot_name(slot) + " is empty");
            return;
        }
        if (file.error != StateFileError::none) {
            refuse_load(read, state_file_error_text(file.error));
            return;
        }
        state = std::move(file.snapshot);
        state.slot = slot;
    }
    if (!modules_accept(read, state))
        return;
    if (refusal == Refusal::ok) {
        refusal = step_into_place(rdram, self, state, why);
        if (refusal == Refusal::ok) {
            put_back(rdram, ctx, self, read);
            return;
        }
    }
    frames_held = frames_in_the_way(refusal);
    wait(read, refusal, why);
}

void count_for_validation(Refusal refusal) {
    ReadinessStats& stats = readiness_stats();
    ++stats.passes;
    ++stats.refusals[static_cast<size_t>(refusal)];
    if (refusal == Refusal::ok)
        ++stats.possible;
    if (stats.passes % validation_report_passes != 0)
        return;
    std::fprintf(stderr,
                 "[savestate] %llu frames: snapshot possible on %llu (%.0f%%); never-started processes seen %llu\n",
                 static_cast<unsigned long long>(stats.passes), static_cast<unsigned long long>(stats.possible),
                 100.0 * static_cast<double>(stats.possible) / static_cast<double>(stats.passes),
                 static_cast<unsigned long long>(stats.never_started));
    for (size_t code = 1; code < refusal_count; ++code) {
        if (stats.refusals[code] != 0)
            std::fprintf(stderr, "[savestate]   %s: %llu\n", refusal_names[code],
                         static_cast<unsigned long long>(stats.refusals[code]));
    }
}

// The pass's request, with the game's threads held still.
void carry_out(uint8_t* rdram, dideve_context* ctx, uint32_t read, uint32_t kind) {
    std::lock_guard lock(resumable::threads_mutex());
    const int32_t self = divederirid::this_thread();
    Refusal refusal = snapshot_refusal(rdram, self, validating);
    const bool takes_snapshot = kind == kind_save || (kind == 0 && !redo_request && (redo_capture || step_capture));
    if (refusal == Refusal::ok && takes_snapshot)
        refusal = settle_for_snapshot(rdram, self);
    const std::string why = refusal_text(refusal);
    if (kind == 0) {
        redo_play_work(rdram, ctx, self, refusal, why);
        // A menu step not taken in time would leave Back a step to go back
        // two screens, to the step before.
        frames_held = (step_capture || redo_request) && frames_in_the_way(refusal);
    } else if (kind == kind_load)
        load(rdram, ctx, self, read, refusal, why);
    else if (kind == kind_save)
        save(rdram, ctx, self, read, refusal, why);
    if (validating)
        count_for_validation(refusal);
}

} // namespace
} // namespace quarn::savestate

using namespace quarn;
using namespace quarn::savestate;

extern "C" void quarn_savestate_tick(uint8_t* rdram, dideve_context* ctx) {
    first_call();
    read_game_mode(rdram);
    store_sides(rdram);
    store_scoreline(rdram);

    frames_held = false;
    uint32_t read = request;
    if (read == 0 && hold_after_save.exchange(false))
        background_hold = true;
    end_warm_up();
    auto_slot_countdown();
    read = request;
    take_cancel(read);
    read = request;

    const uint32_t kind = request_kind(read);
    if (!validating && kind == 0 && !redo_capture && !redo_request && !step_capture)
        return;
    carry_out(rdram, ctx, read, kind);
    // A state put back shows another screen: the next press is decided by it.
    read_screen(rdram);
}

extern "C" bool quarn_savestate_holds_frames() { return frames_held; }
