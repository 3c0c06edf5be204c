/*
 * Keeps the newest Redo Play snapshot on disk when game frames stop, so that the next start can
 * offer it. rescue_watch times the gap and moves rescue from 0 to 1, a detached thread runs
 * rescue_write, and keep moves it to 2 once a save stands. rescue_clear deletes the files and
 * returns it to 0; rescue_gen tells a slow writer that its rescue was called off meanwhile. At the
 * next start rescue_promote turns a leftover rescue into the quit save. Where both locks are held,
 * rescue_files_mutex is taken before message_mutex.
 */
#include "aside_names.hpp"
#include "text_lines.hpp"

#include <detached_thread/start_detached.hpp>
#include <dideve/files.hpp>
#include <saves/background.hpp>
#include <saves/describe.hpp>
#include <saves/quit_resume.hpp>
#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/rescue.hpp>
#include <saves/services.hpp>
#include <saves/set_aside_games.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>
#include <resumable/threads.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn {

std::atomic<int32_t> rescue{0};
std::atomic<double> frames_away{0.0};
std::atomic<uint64_t> rescue_gen{0};
std::atomic<bool> rescue_toast{false};

namespace {

using savestate::in_background;
using savestate::in_game;

constexpr double flowing_again_s = 0.5;
constexpr auto clear_after_flowing = std::chrono::seconds(10);
constexpr auto lock_patience = std::chrono::seconds(2);

std::mutex& rescue_files_mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

// The message of the rescue that stands, shown again when the game stops
// once more before the rescue is called off.
std::mutex& message_mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}
std::string& kept_message() {
    static std::string* message = new std::string;
    return *message;
}

// The watchdog's own: only the thread that delivers vertical interrupts.
double held_for = 0;
// True once the present gap has been dealt with, so a stall starts at most one rescue. An open
// replay sets it too.
bool this_stall = false;
// Steady time at which frames began to flow again; 0 while they don't.
int64_t flowing = 0;
bool presenting = false;

int64_t steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool replay_open() { return savestate_services().replay_is_open(); }

bool held() {
    const QuitResumeServices& services = quit_resume_services();
    return in_background || background_hold || services.dev_holding() || services.settings_holding();
}

void sync_file(const fs::path& path) { dideve::sync_file(path); }

std::pair<std::string, std::string> two_lines(const fs::path& path) {
    const std::vector<std::string> lines = text_lines(path, 2);
    return {lines[0], lines[1]};
}

void show_message(const std::string& message) {
    rescue_toast = true;
    savestate::status_held(message);
}

// A game that runs again by the time its rescue is kept is told nothing:
// the watchdog keeps the message for a stall to come.
void post_rescue_message(const std::string& where) {
    const std::string message = rescue_message(where);
    {
        std::lock_guard lock(message_mutex());
        kept_message() = message;
    }
    if (frames_away >= flowing_again_s)
        show_message(message);
}

// The message says the game stopped: it goes as soon as frames come again.
void withdraw_message() {
    if (rescue_toast.exchange(false))
        savestate_services().withdraw_status();
}

// A rescue that stands and whose message went with the last stall's end
// tells the player again when the game stops once more.
void show_kept_message() {
    if (rescue != 2 || rescue_toast)
        return;
    std::string message;
    {
        std::lock_guard lock(message_mutex());
        message = kept_message();
    }
    if (!message.empty())
        show_message(message);
}

void keep(const Snapshot& snapshot, uint64_t generation) {
    const std::string play = describe_play(snapshot);
    std::lock_guard lock(rescue_files_mutex());
    // rescue_clear raises the number under this same mutex, so a match holds until the files are
    // written. On a mismatch rescue is left alone: the clear has already reset it, and a later
    // stall may have set it again.
    if (rescue_gen != generation) {
        std::fprintf(stderr, "[rescue] not kept: the game runs again\n");
        return;
    }
    const fs::path quit = state_file(quit_slot);
    std::error_code error;
    // A quit save as new as the snapshot wins, so with both at 1000 the quit save stands. rescue
    // still becomes 2, with no rescue.state written, so that the message can be shown again at a
    // later stall.
    if (fs::exists(quit, error) && file_time(quit) >= static_cast<std::time_t>(snapshot.taken)) {
        const std::string line1 = two_lines(savestate::quit_txt()).first;
        std::fprintf(stderr,
                     "[rescue] game stopped at %s: the Save & Quit save made after it is kept for the next start "
                     "instead\n",
                     play.c_str());
        rescue = 2;
        post_rescue_message(line1);
        return;
    }
    if (!write_file_to(snapshot, rescue_file())) {
        std::fprintf(stderr, "[rescue] game stopped at %s: rescue.state couldn't be written\n", play.c_str());
        rescue = 0;
        return;
    }
    // The second line, such as "rescue 1700", carries the time the snapshot was taken.
    // rescue_promote compares by it, and the startup offer picks its wording by the first word.
    std::ofstream(rescue_txt(), std::ios::trunc) << describe_game(snapshot) << "\n"
                                                 << "rescue " << static_cast<long long>(snapshot.taken) << "\n";
    sync_file(rescue_txt());
    rescue = 2;
    std::fprintf(stderr, "[rescue] game stopped at %s: kept for the next start\n", play.c_str());
    post_rescue_message(play);
}

} // namespace

fs::path rescue_file() { return state_folder() / "rescue.state"; }
fs::path rescue_txt() { return state_folder() / "rescue.txt"; }

std::string rescue_message(const std::string& where) {
    return std::string("The game stopped responding. ") + "Quit Velmor and open it again" +
           (where.empty() ? " to pick up your game." : " to pick up from " + where + ".");
}

void rescue_write() {
    // Read before the wait for the lock, so that a clear during the wait or the copy makes keep
    // drop this snapshot.
    const uint64_t generation = rescue_gen;
    std::unique_lock lock(resumable::threads_mutex(), std::defer_lock);
    // The stopped game may be holding this mutex, so the wait ends after two seconds.
    if (!lock.try_lock_for(lock_patience)) {
        std::fprintf(stderr, "[rescue] the game stopped with its snapshots locked: nothing kept\n");
        rescue = 0;
        return;
    }
    const savestate::RedoPlay& rings = savestate::redo_play();
    if (rings.redo_ring.empty()) {
        std::fprintf(stderr, "[rescue] the game stopped, with no Redo Play snapshot to keep\n");
        rescue = 0;
        return;
    }
    // Copied, so that the mutex is free again before the file is written.
    const Snapshot newest = rings.redo_ring.back();
    lock.unlock();
    keep(newest, generation);
}

void rescue_clear(const char* reason) {
    if (rescue == 0)
        return;
    std::lock_guard lock(rescue_files_mutex());
    ++rescue_gen;
    remove_quietly(rescue_file());
    remove_quietly(rescue_txt());
    // The writer may have failed and set rescue to 0 while this call waited for the mutex; then
    // there is nothing to announce.
    if (rescue.exchange(0) == 0)
        return;
    std::fprintf(stderr, "[rescue] cleared (%s)\n", reason);
    withdraw_message();
    std::lock_guard message_lock(message_mutex());
    kept_message().clear();
}

// Takes the length of the present gap between game frames. A gap at the limit starts a rescue, one
// under half a second counts as running, and one in between only restarts the ten-second count
// that ends a rescue.
void rescue_watch(double seconds) {
    const QuitResumeServices& services = quit_resume_services();
    if (held()) {
        // Time spent held is taken off the gap. Held until 12 s, a gap of 14 s counts as 2, and
        // with the 5 s fallback the rescue starts at 17 s.
        held_for = seconds;
        frames_away = 0;
        flowing = 0;
        return;
    }
    // A gap shorter than its held part means that a new one has begun, so nothing is taken off any
    // more.
    if (seconds < held_for)
        held_for = 0;
    const double away = seconds - held_for;
    frames_away = away;
    const bool replay = replay_open();
    if (replay)
        this_stall = true;
    if (away >= rescue_after_s()) {
        flowing = 0;
        // A rescue started further down is seen here from the next pass on. presenting remembers
        // the call, so that it is taken back once frames return.
        if (rescue != 0 && !replay) {
            services.keep_presenting(true);
            presenting = true;
        }
        if (this_stall || !in_game || in_background || background_hold || replay)
            return;
        this_stall = true;
        int32_t idle = 0;
        // Set to 1 before the thread starts, because rescue_clear does nothing while rescue is 0.
        // If a rescue is already being written or stands, no second one starts.
        if (!rescue.compare_exchange_strong(idle, 1)) {
            show_kept_message();
            return;
        }
        std::fprintf(stderr, "[rescue] no game frame for %.0f s mid-game: keeping the newest Redo Play snapshot\n",
                     away);
        try {
            detached_thread::start_detached(rescue_write);
        } catch (const std::system_error&) {
            rescue = 0;
        }
        return;
    }
    if (away >= flowing_again_s) {
        flowing = 0;
        return;
    }
    // With a replay open the stall stays marked as dealt with, so no rescue starts before frames
    // have flowed without one.
    this_stall = replay;
    withdraw_message();
    if (presenting) {
        presenting = false;
        if (!replay)
            services.keep_presenting(false);
    }
    // Only a rescue that stands is timed; one still being written is left to its thread.
    if (rescue != 2) {
        flowing = 0;
        return;
    }
    if (flowing == 0) {
        flowing = steady_ns();
        return;
    }
    if (steady_ns() - flowing >= std::chrono::nanoseconds(clear_after_flowing).count()) {
        flowing = 0;
        rescue_clear("frames again");
    }
}

void rescue_promote() {
    std::error_code error;
    if (!fs::exists(rescue_file(), error)) {
        remove_quietly(rescue_txt());
        return;
    }
    const auto [line1, line2] = two_lines(rescue_txt());
    std::time_t taken = 0;
    // Skips the seven characters of "rescue ", so "rescue 1700" gives 1700. Text without a number
    // gives 0, and the file's own time is used instead.
    if (line2.starts_with("rescue "))
        taken = static_cast<std::time_t>(std::atoll(line2.c_str() + 7));
    if (taken == 0)
        taken = file_time(rescue_file());
    const fs::path quit = state_file(quit_slot);
    const fs::path quit_text = savestate::quit_txt();
    if (fs::exists(quit, error) && file_time(quit) >= taken) {
        remove_quietly(rescue_file());
        remove_quietly(rescue_txt());
        std::fprintf(
            stderr, "[rescue] the last start's stopped game is older than its Save & Quit save: that one is offered\n");
        return;
    }
    if (fs::exists(quit, error)) {
        const AsideNames older = free_aside_names(quit.parent_path(), older_games);
        fs::rename(quit, older.state, error);
        fs::rename(quit_text, older.text, error);
        std::fprintf(stderr, "[rescue] an older Save & Quit save goes aside as %s\n",
                     older.state.filename().string().c_str());
        prune_aside_games(quit.parent_path(), older_games, set_aside_games_kept);
    }
    fs::rename(rescue_file(), quit, error);
    if (error) {
        std::fprintf(stderr, "[rescue] rescue.state couldn't become quit.state: %s\n", error.message().c_str());
        remove_quietly(rescue_file());
        remove_quietly(rescue_txt());
        return;
    }
    // If the rename below failed, an older text left here would describe the wrong game.
    remove_quietly(quit_text);
    fs::rename(rescue_txt(), quit_text, error);
    std::fprintf(stderr, "[rescue] the last start's stopped game is the game to pick up: %s\n", line1.c_str());
}

} // namespace quarn
