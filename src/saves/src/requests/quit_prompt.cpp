/*
 * Asks before a quit during a match, saves slot 0, then quits. The save's hook only sets
 * `quit_now` or `quit_save_failed`; `quit_watch_step`, called repeatedly, acts on them by quitting
 * or by opening the failure prompt, and gives up on a save that takes too long. A game that
 * stopped responding gets a prompt of its own, without a save. The load question is opened from
 * here too.
 */
#include <detached_thread/start_detached.hpp>
#include <saves/describe.hpp>
#include <saves/quit_resume.hpp>
#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/rescue.hpp>
#include <saves/services.hpp>
#include <resumable/threads.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace quarn::savestate {

std::atomic<bool> quit_saving{false};
std::atomic<uint64_t> quit_saving_ms{0};
std::atomic<bool> quit_now{false};
std::atomic<bool> quit_save_failed{false};

namespace {

constexpr uint64_t quit_save_patience_ms = 15000;
constexpr double stuck_quit_s = 2.0;
constexpr int32_t style_primary = 0;
constexpr int32_t style_neutral = 2;
constexpr int32_t style_success = 3;
constexpr int32_t style_danger = 5;
constexpr char saving_text[] = "Saving your game: a moment...";

bool match_on() { return in_game && quit_resume_services().game_started(); }

void hook_quit_slot(std::function<void(bool)> done) {
    DoneHook& hook = done_hook();
    std::lock_guard lock(hook.done_mutex);
    hook.on_done = nullptr;
    hook.on_done = std::move(done);
    // `quit_watch_step` takes 1 to mean that this hook is still waiting, and sets 0 when it
    // removes it.
    hook.on_done_slot = 1;
}

void stuck_game_prompt() {
    quit_resume_services().open_choice_prompt(
        {"Quit Velmor?",
         "The game stopped responding. Next time, Velmor offers to pick up from the start of that play.", "Quit",
         "Keep Waiting",
         [] {
             quit_resume_services().quit_app();
             start_exit_fallback("[rescue] the stuck game holds up the quit: closing the app\n");
         },
         [] {}, style_success, style_neutral, true});
}

// The match as it stands; before the game thread's first tick of the match,
// the start of its last play.
std::string newest_scoreline() {
    if (std::string now = live_scoreline(); !now.empty())
        return now;
    std::lock_guard lock(resumable::threads_mutex());
    const RedoPlay& rings = redo_play();
    return rings.redo_ring.empty() ? std::string() : describe_game(rings.redo_ring.back());
}

void failure_prompt() {
    // Cleared so that the next quit opens the prompt again instead of only repeating the saving
    // text.
    quit_saving = false;
    savestate_services().release_status();
    quit_resume_services().open_choice_prompt(
        {"Couldn't save this game",
         "Velmor couldn't save at this moment. Keep playing and quit again in a moment, or quit now without saving.",
         "Quit Anyway", "Keep Playing", quit_unsaved, [] {}, style_danger, style_neutral, false});
}

} // namespace

void quit_save_start() {
    // The hook goes in before the request, or a quick save could end with nobody told.
    hook_quit_slot([](bool ok) {
        if (ok)
            quit_now = true;
        else
            quit_save_failed = true;
    });
    // The time is set before the flag: a watcher that saw the flag with an old time would count
    // the save as overdue at once.
    quit_saving_ms = steady_ms();
    quit_saving = true;
    request = request_word(0, kind_save);
    status_held(saving_text);
}

void quit_unsaved() {
    std::fprintf(stderr, "[savestate] quitting without saving the game\n");
    quit_resume_services().checkpoint_discard_on_quit();
    const double away = frames_away;
    quit_resume_services().quit_app();
    if (away >= stuck_quit_s)
        start_exit_fallback("[savestate] the stuck game holds up the quit: closing the app\n");
}

void start_exit_fallback(const char* line) {
    // If the app closes within 3 seconds, this thread ends with it. The thread keeps only the
    // pointer, so `line` must outlive the call, as a string literal does.
    detached_thread::start_detached([line] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        std::fputs(line, stderr);
        std::fflush(stderr);
        // `_Exit` skips destructors and exit handlers, which a stuck thread could block.
        std::_Exit(0);
    });
}

void load_question_step() {
    std::string text;
    uint32_t asked = 0;
    {
        LoadQuestion& question = load_question();
        std::lock_guard lock(question.question_mutex);
        text = std::move(question.question_text);
        // A moved-from string may still hold text, and any left here would open the question again
        // at the next step.
        question.question_text.clear();
        asked = question.question_request;
    }
    if (text.empty())
        return;
    quit_resume_services().open_choice_prompt({"Load this save state?", text, "Load It", "Cancel",
                                               [asked] {
                                                   // Set before `request`, so that whoever finds the
                                                   // request also finds it confirmed.
                                                   load_confirmed = asked;
                                                   request = asked;
                                                   status_held("Loading: a few seconds...");
                                               },
                                               [] { status("Not loaded"); }, style_primary, style_neutral, true});
}

// Returns false only on the call that starts the quit.
bool quit_watch_step() {
    if (quit_now.exchange(false)) {
        quit_resume_services().checkpoint_discard_on_quit();
        quit_resume_services().quit_app();
        return false;
    }
    if (quit_saving && !quit_save_failed && steady_ms() - quit_saving_ms > quit_save_patience_ms) {
        DoneHook& hook = done_hook();
        std::unique_lock lock(hook.done_mutex);
        // With the hook removed under its lock, a save that ends late can't set `quit_now` while
        // the failure prompt is up.
        if (hook.on_done_slot == 1) {
            hook.on_done = nullptr;
            hook.on_done_slot = 0;
            lock.unlock();
            uint32_t quit_save = request_word(0, kind_save);
            // Withdraws the quit save only if it is still the waiting word; any other request
            // stays.
            request.compare_exchange_strong(quit_save, 0);
            std::fprintf(stderr, "[savestate] quit: no save after %llu s (the game isn't ticking?)\n",
                         static_cast<unsigned long long>(quit_save_patience_ms / 1000));
            quit_save_failed = true;
        }
    }
    if (quit_save_failed.exchange(false))
        failure_prompt();
    return true;
}

} // namespace quarn::savestate

namespace quarn {

// False means that no match is on and nothing was asked; true means that a prompt is open or a
// quit save is under way.
bool savestate_quit_prompt() {
    using namespace savestate;
    if (!match_on())
        return false;
    if (rescue == 2 && frames_away >= rescue_after_s()) {
        stuck_game_prompt();
        return true;
    }
    if (quit_saving) {
        status_held(saving_text);
        return true;
    }
    quit_resume_services().replay_close();
    const std::string scoreline = newest_scoreline();
    quit_resume_services().open_choice_prompt(
        {"Quit Quarn?", "Your game is saved. Next time, pick up right where you left off.", "Quit", "Keep Playing",
         quit_save_start, [] {}, style_success, style_neutral, true});
    quit_resume_services().set_prompt_scoreline(scoreline);
    return true;
}

// `done` replaces any hook still waiting, and is dropped uncalled when no match is on.
// `quit_saving` isn't set here, so the 15-second limit doesn't start for this save.
bool savestate_save_then(std::function<void(bool)> done) {
    using namespace savestate;
    if (!match_on())
        return false;
    quit_resume_services().replay_close();
    hook_quit_slot(std::move(done));
    request = request_word(0, kind_save);
    return true;
}

} // namespace quarn
