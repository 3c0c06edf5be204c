// The quit save and the pick-up at the next start: the quit prompt that
// saves a match into the quit slot, the UI-tick step that waits for that
// save, asks the load questions and offers the saved game at the next
// start, and the freeze rescue that keeps the start of the current play
// when the game stops producing frames. The prompts, toasts and the app's
// quit belong to higher layers, which the program hands in at start-up.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace quarn {

// A modal prompt with two buttons; the chosen one runs its action.
struct ChoicePrompt {
    std::string title;
    std::string text;
    std::string confirm_label;
    std::string cancel_label;
    std::function<void()> confirm_action;
    std::function<void()> cancel_action;
    int32_t confirm_style = 0; // the toolkit's button styles: 0 primary, 2 neutral, 3 success, 5 danger
    int32_t cancel_style = 2;
    bool focus_confirm = true;
};

// The pick-up toast: a heading, the game's title and detail, a note, one
// button (with its controller glyph) and a time-out.
struct OfferToast {
    std::string heading;
    std::string title;
    std::string detail;
    std::string note;
    std::string button_label;
    std::string button_glyph;
    double timeout_s = 0;
    std::function<void()> accept;
};

struct QuitResumeServices {
    void (*open_choice_prompt)(ChoicePrompt prompt) = nullptr;
    void (*set_prompt_scoreline)(const std::string& scoreline) = nullptr;
    void (*replay_close)() = nullptr;
    void (*checkpoint_discard_on_quit)() = nullptr;
    // The runtime's quit, and whether the game has started.
    void (*quit_app)() = nullptr;
    bool (*game_started)() = nullptr;
    // The UI tick's step name, and the game frames presented so far.
    void (*ui_step)(const char* name) = nullptr;
    uint64_t (*game_frames)() = nullptr;
    void (*toast_offer)(OfferToast toast) = nullptr;
    bool (*toast_offer_up)() = nullptr;
    void (*toast_offer_accept)() = nullptr;
    void (*toast_offer_close)() = nullptr;
    // Holds of the game other than the background: development input and
    // the settings; and the renderer's keep-presenting flag.
    bool (*dev_holding)() = nullptr;
    bool (*settings_holding)() = nullptr;
    void (*keep_presenting)(bool on) = nullptr;
};

// Null entries are replaced by inert ones (no prompts or toasts shown,
// nothing held, no game started).
void set_quit_resume_services(const QuitResumeServices& services);
const QuitResumeServices& quit_resume_services();

// The quit prompt while a match is on; false when none is (the checkpoint's
// prompt then decides).
bool savestate_quit_prompt();
// Saves the match into the quit slot and calls `done` with the outcome;
// false, without calling it, when no match is on.
bool savestate_save_then(std::function<void(bool)> done);
// The UI-tick step: the load question, the quit watch, the start-up offer.
void savestate_startup_prompt();
// At the program's own quit, after the UI has stopped: a quit while the
// offer of the last game was up is no sign that the offer stopped the
// program, so its guard goes and the next start makes the offer again.
void savestate_offer_at_quit();

namespace savestate {

extern std::atomic<bool> quit_saving;
extern std::atomic<uint64_t> quit_saving_ms;
extern std::atomic<bool> quit_now;
extern std::atomic<bool> quit_save_failed;

void quit_save_start();
void quit_unsaved();
// After 3 s, writes `line` to standard error and ends the process at once.
void start_exit_fallback(const char* line);

// The first two blocks of the UI-tick step; false when the app quits.
void load_question_step();
bool quit_watch_step();

// The resume guard: 0 off, 1 the offer is up, 2 the load was asked for,
// 3 the load happened. Its marker file outlives a start that stops while
// it is armed, and the next start then sets the saved game aside.
extern std::atomic<int32_t> guard;
extern std::atomic<uint64_t> guard_frames;
extern std::atomic<uint64_t> guard_ms;
extern std::atomic<bool> guard_said_late;
extern std::atomic<bool> offer_taken;

std::filesystem::path guard_marker(); // "quit.resuming"
std::filesystem::path quit_txt();     // "quit.txt"
void guard_arm(int32_t value);
void guard_disarm(const char* reason);

// The third block: the last start's guard, the rescue's promotion, the
// guard and offer watches and the offer itself.
void startup_offer_step();
// The quit save is picked up without asking at the next offer, which comes
// at once when this start has already made its own.
void pick_up_quit_save();
// Forgets what this start's step has done, as a new start would.
void reset_startup_offer();

} // namespace savestate
} // namespace quarn
