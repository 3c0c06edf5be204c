/*
 * Offers the game saved on quitting at the next start, and sets it aside if the app stopped during
 * an earlier offer or resume. startup_offer_step first sorts out what the last start left, then on
 * each pass runs watch_guard, watch_offer and ask. ask arms the guard and puts up a toast,
 * accept_offer turns that into a load request, and watch_guard disarms once the game is seen to
 * run. Arming writes a marker file and disarming removes it, so a marker found at startup means
 * that the last start ended in between.
 */
#include "aside_names.hpp"
#include "text_lines.hpp"

#include <dideve/files.hpp>
#include <dideve/host_io.hpp>
#include <saves/quit_resume.hpp>
#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/rescue.hpp>
#include <saves/set_aside_games.hpp>
#include <resumable/site_stack.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>

#include <dideve/file_read.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace fs = std::filesystem;

namespace quarn::savestate {

// 0 is off, 1 an offer put up, 2 a load requested, and 3 a game restored whose frames are still
// awaited.
std::atomic<int32_t> guard{0};
// Frame count and, below, time at the last change to state 1, 2 or 3; watch_guard measures from
// both.
std::atomic<uint64_t> guard_frames{0};
std::atomic<uint64_t> guard_ms{0};
std::atomic<bool> guard_said_late{false};
std::atomic<bool> offer_taken{false};

namespace {

constexpr uint64_t resumed_after_ms = 1000;
constexpr uint64_t resumed_after_frames = 30;
constexpr uint64_t offer_ok_after_ms = 2000;
constexpr uint64_t offer_ok_after_frames = 10;
constexpr uint64_t offer_ok_anyway_ms = 15000;
constexpr uint64_t late_after_ms = 30000;
constexpr int64_t ask_after_frames = 30;
constexpr uint64_t ask_after_ms = 10000;
constexpr double offer_timeout_s = 12;

// The UI thread's own.
bool guard_checked = false;
bool asked = false;
// Stays -1 until the first pass that finds the game started.
int64_t frames_at_start = -1;
uint64_t started_ms = 0;
std::string pending_notice;

void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

void rename_quietly(const fs::path& from, const fs::path& to) {
    std::error_code ignored;
    fs::rename(from, to, ignored);
}

// Moves `from` to `to`; when that fails, `from` goes.
void set_aside(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    // Left in place, the file would be offered again at the next start.
    if (error)
        remove_quietly(from);
}

AsideNames aside_names(const AsideKind& kind) { return free_aside_names(state_folder(), kind); }

// Each kind of set-aside game keeps its newest few.
void keep_newest(const AsideKind& kind) { prune_aside_games(state_folder(), kind, set_aside_games_kept); }

std::string name_of(const fs::path& path) { return path.filename().string(); }

// Without a marker the last start got past its offer or resume, and a leftover .resuming file is
// simply removed. With one, the .resuming file, or else quit.state, moves to a failed name
// together with its text.
void check_last_start() {
    const fs::path marker = guard_marker();
    const fs::path resuming = with_suffix(state_file(0), ".resuming");
    std::error_code error;
    if (!fs::exists(marker, error)) {
        remove_quietly(resuming);
        pending_notice.clear();
        return;
    }
    const std::string line = text_lines(marker, 1)[0];
    const AsideNames failed = aside_names(failed_games);
    bool found = false;
    if (fs::exists(resuming, error)) {
        set_aside(resuming, failed.state);
        found = true;
    } else if (fs::exists(state_file(0), error)) {
        set_aside(state_file(0), failed.state);
        found = true;
    }
    if (fs::exists(quit_txt(), error))
        set_aside(quit_txt(), failed.text);
    remove_quietly(resuming);
    remove_quietly(marker);
    keep_newest(failed_games);
    const std::string outcome =
        found ? "quit.state set aside as " + name_of(failed.state) + ", not offered again" : "no quit.state left";
    std::fprintf(stderr, "[savestate] the last start stopped while its saved game was being %s (%s): %s\n",
                 line.starts_with("resume") ? "resumed" : "offered", line.c_str(), outcome.c_str());
    // Not shown yet: ask posts it once the game has started and had time to run.
    pending_notice = found ? "Your saved game couldn't be picked up last time, so it was set aside" : "";
}

void watch_guard() {
    const int32_t state = guard;
    if (state == 0)
        return;
    const QuitResumeServices& services = quit_resume_services();
    const uint64_t now = steady_ms();
    const uint64_t frames = services.game_frames() - guard_frames;
    const char* label = nullptr;
    if (state == 1) {
        // Ten frames after 1.5 s still wait for the 2 s mark, and with no frames at all the guard
        // goes off at 15 s. From then on a stop is no longer put down to the offer.
        if (now - guard_ms >= offer_ok_after_ms &&
            (frames >= offer_ok_after_frames || now - guard_ms >= offer_ok_anyway_ms))
            guard_disarm("the game runs with the prompt up");
        return;
    }
    if (state == 2) {
        // The exchange uses the flag up, so one failed resume disarms the guard once.
        if (guard_failed.exchange(false)) {
            guard_disarm("the resume didn't happen");
            return;
        }
        if (!guard_restored.exchange(false)) {
            label = "not restored yet";
        } else {
            // Counting starts over at the restore, so that frames drawn before it don't pass for
            // frames of the resumed game.
            guard = 3;
            guard_frames = services.game_frames();
            guard_ms = now;
            guard_said_late = false;
        }
    }
    // label is still null in state 3 and on the pass that enters it. The frames are counted afresh
    // because guard_frames may just have moved.
    if (label == nullptr) {
        const uint64_t since = services.game_frames() - guard_frames;
        if (now - guard_ms >= resumed_after_ms && since >= resumed_after_frames) {
            // Deleted only after a second and 30 frames, because until then a stop must leave the
            // file for check_last_start to set aside.
            remove_quietly(with_suffix(state_file(0), ".resuming"));
            guard_disarm("the resumed game runs");
            return;
        }
        label = "restored";
    }
    // Logged once for each stage, as entering state 3 resets the flag.
    if (!guard_said_late && now - guard_ms >= late_after_ms) {
        guard_said_late = true;
        std::fprintf(stderr, "[savestate] resume guard: %s and no frames for 30 s (%llu since)\n", label,
                     static_cast<unsigned long long>(services.game_frames() - guard_frames));
    }
}

void watch_offer() {
    if (!offer_open)
        return;
    const QuitResumeServices& services = quit_resume_services();
    if (services.toast_offer_up()) {
        // When both are pending, a press goes before a dismissal. A game already in progress
        // closes the offer too.
        if (offer_pressed.exchange(false))
            services.toast_offer_accept();
        else if (offer_dismiss.exchange(false) || in_game)
            services.toast_offer_close();
        return;
    }
    offer_open = false;
    // accept_offer sets offer_taken, so a toast that is gone without it was closed or ran out, and
    // the game counts as declined.
    if (offer_taken)
        return;
    const AsideNames declined = aside_names(declined_games);
    rename_quietly(state_file(0), declined.state);
    rename_quietly(quit_txt(), declined.text);
    guard_disarm("the pick-up toast went unused");
    std::fprintf(stderr, "[savestate] the pick-up toast went unused: quit.state set aside as %s, not offered again\n",
                 name_of(declined.state).c_str());
    keep_newest(declined_games);
}

enum class Header { this_version, other_version, not_readable };

// Read through the regular-file reader: a FIFO under the quit save's name
// must not block the UI thread. A header cut short, or one that is not a
// save state's, is damage rather than another version.
Header quit_save_header(const fs::path& path) {
    constexpr size_t header_size = sizeof(file_magic) + sizeof(uint32_t) + sizeof(uint64_t);
    uint8_t header[header_size] = {};
    const int fd = dideve::open_regular_file(path);
    if (fd < 0)
        return Header::not_readable;
    size_t got = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the header is full,
    // the file ends or an error comes.
    while (got < header_size) {
        const long long count = dideve::host_io::read(fd, header + got, header_size - got);
        if (count <= 0)
            break;
        got += static_cast<size_t>(count);
    }
    dideve::host_io::close(fd);
    uint32_t version;
    uint64_t tag;
    // Copied out because the fields needn't be aligned within the byte array. After a short read
    // these may be zeros, which the check of got then rejects.
    std::memcpy(&version, header + sizeof(file_magic), sizeof(version));
    std::memcpy(&tag, header + sizeof(file_magic) + sizeof(version), sizeof(tag));
    if (got < header_size || std::memcmp(header, file_magic, sizeof(file_magic)) != 0)
        return Header::not_readable;
    // Both must match: the same file version with a different build tag still counts as another
    // version.
    return version == file_version && tag == ss_build_tag ? Header::this_version : Header::other_version;
}

void accept_offer() {
    // Tells watch_offer, when the toast goes, not to set the game aside as declined.
    offer_taken = true;
    // Armed before the request is stored: the marker must be there before the load can begin, and
    // arming afterwards could wipe out the load's guard_restored or guard_failed.
    guard_arm(2);
    request = request_word(0, kind_load);
    status_held("Resuming your game: a few seconds...");
}

void ask() {
    // When asked again, the start values stay as they are, so the wait below isn't repeated.
    if (ask_resume_again.exchange(false))
        asked = false;
    else if (asked)
        return;
    const QuitResumeServices& services = quit_resume_services();
    if (!services.game_started())
        return;
    if (frames_at_start < 0) {
        frames_at_start = static_cast<int64_t>(services.game_frames());
        started_ms = steady_ms();
    }
    // Goes on at 30 frames or ten seconds, whichever comes first: at 60 frames a second that is
    // half a second, and with no frames it is ten.
    if (static_cast<int64_t>(services.game_frames()) - frames_at_start < ask_after_frames &&
        steady_ms() - started_ms < ask_after_ms)
        return;
    // Set before the file is looked for, so that a start without a quit save doesn't search on
    // every pass.
    asked = true;
    if (!pending_notice.empty()) {
        status(pending_notice);
        pending_notice.clear();
    }
    std::error_code error;
    if (!fs::exists(state_file(0), error))
        return;
    services.ui_step("savestate prompt: quit.state's header");
    const Header header = quit_save_header(state_file(0));
    if (header != Header::this_version) {
        const bool damaged = header == Header::not_readable;
        const AsideKind& kind = damaged ? unreadable_games : old_version_games;
        const AsideNames aside = aside_names(kind);
        rename_quietly(state_file(0), aside.state);
        remove_quietly(quit_txt());
        std::fprintf(stderr, "[savestate] the game saved on quitting is %s: quit.state set aside as %s\n",
                     damaged ? "damaged" : "from another version", name_of(aside.state).c_str());
        keep_newest(kind);
        status(damaged ? "The game saved on quitting is damaged and can't be picked up"
                       : "The game saved on quitting is from another version of the app and can't be picked up");
        return;
    }
    const std::vector<std::string> lines = text_lines(quit_txt(), 2);
    const std::string& line1 = lines[0];
    const std::string& line2 = lines[1];
    // Skips the toast and guard state 1, and goes straight to the load.
    if (pick_up_without_asking.exchange(false)) {
        std::fprintf(stderr, "[savestate] picking up the game set aside earlier: %s\n", line1.c_str());
        accept_offer();
        return;
    }
    const bool rescued = line2.starts_with("rescue");
    // Armed before the toast goes up, so that a stop while it is being put up already leaves the
    // marker.
    guard_arm(1);
    std::fprintf(stderr, "[savestate] offering the game saved on quitting: %s\n", line1.c_str());
    if (rescued)
        std::fprintf(stderr, "[rescue] offered: %s\n", line1.c_str());
    services.ui_step("savestate prompt: toast");
    // Splits at the first comma and space: "A, B, C" gives the title "A" and the detail "B, C".
    const size_t split = line1.find(", ");
    std::string title = split == std::string::npos ? line1 : line1.substr(0, split);
    const std::string detail = split == std::string::npos ? std::string() : line1.substr(split + 2);
    if (line1.empty())
        title = "Your last game";
    // A press or dismissal left from earlier would otherwise answer the new toast on the next
    // pass.
    offer_pressed = false;
    offer_dismiss = false;
    offer_taken = false;
    services.toast_offer(
        {"Pick up your last game?", title, detail,
         rescued ? "The game stopped responding last time: it picks up from the start of that play." : "", "Resume",
         "CLEFT", offer_timeout_s, accept_offer});
    // Set only after the toast was put up, because watch_offer takes an open offer with no toast
    // as declined.
    offer_open = true;
    services.ui_step("savestate prompt");
}

} // namespace

// Takes 1 for an offer and 2 for a resume. The marker's first word records which, as in "offer
// 1700", and check_last_start uses it in its log line.
void guard_arm(int32_t value) {
    std::error_code ignored;
    fs::create_directories(guard_marker().parent_path(), ignored);
    {
        std::ofstream out(guard_marker(), std::ios::trunc);
        out << (value == 1 ? "offer" : "resume") << " " << static_cast<long long>(std::time(nullptr)) << "\n";
    }
    // The stream has been closed by its block, so the whole line has been handed over before the
    // sync.
    dideve::sync_file(guard_marker());
    guard_frames = quit_resume_services().game_frames();
    guard_ms = steady_ms();
    guard_said_late = false;
    guard_restored = false;
    guard_failed = false;
    // Stored last, so that whoever sees the new state also finds its start values set and its
    // flags cleared.
    guard = value;
}

void guard_disarm(const char* reason) {
    // The marker goes even when the guard was already off; only the log line depends on the state.
    remove_quietly(guard_marker());
    if (guard.exchange(0) != 0)
        std::fprintf(stderr, "[savestate] resume guard off: %s\n", reason);
}

void startup_offer_step() {
    if (!guard_checked) {
        guard_checked = true;
        remove_stale_temporaries();
        // Must come before rescue_promote, which puts a rescued game under quit.state's name: in
        // the other order that game would be set aside as the one that failed.
        check_last_start();
        rescue_promote();
    }
    watch_guard();
    watch_offer();
    ask();
}

// Makes the next startup_offer_step behave like the first. The marker file is not touched, so one
// still on disk is then read as a sign of a failed start.
void reset_startup_offer() {
    guard_checked = false;
    asked = false;
    frames_at_start = -1;
    started_ms = 0;
    pending_notice.clear();
    guard = 0;
    offer_open = false;
    offer_taken = false;
    pick_up_without_asking = false;
}

} // namespace quarn::savestate

void quarn::savestate_offer_at_quit() {
    // Only an offer is let off. Quitting in state 2 or 3 leaves the marker, and the next start
    // treats the resume as failed.
    if (savestate::guard.load() == 1)
        savestate::guard_disarm("the app quit with the offer up: the next start makes it again");
}

void quarn::savestate_startup_prompt() {
    using namespace savestate;
    load_question_step();
    // While this step returns false, the offer and its guard wait; the load question has already
    // had its turn.
    if (!quit_watch_step())
        return;
    startup_offer_step();
}
