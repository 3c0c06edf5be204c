/*
 * Brings the saved rosters up to date from a remote source. A detached thread reads the manifest,
 * downloads and parses the files that differ from the saved set, and then writes them with the
 * manifest last; a failure before the writing leaves the saved rosters alone. `checking` keeps it
 * to one thread at a time, while the generation count and the messages for the user go through the
 * shared `RosterState`, under its mutex.
 */
#include "roster_check.hpp"

#include "json_fields.hpp"
#include "pak_files.hpp"
#include "roster_manifest.hpp"
#include "roster_source.hpp"
#include "roster_state.hpp"

#include <detached_thread/start_detached.hpp>
#include <velmor/build_info.hpp>

#include <content/rosters.hpp>
#include <content/season_server.hpp>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// Plain atomics: the thread may still clear its flag while the process ends.
std::atomic<bool> checking{false};
std::atomic<int64_t> last_check{0};

// A source named by the variable makes the check run even with Roster Updates off. An empty value
// counts as unset.
bool forced_by_variable() {
    const char* source = std::getenv("QUARN_ROSTER_SOURCE");
    return source != nullptr && *source != '\0';
}

// Each newer app build is announced once.
void announce_app(const nlohmann::json& manifest) {
    const int64_t build = announced_build(manifest);
    if (build == 0)
        return;
    const fs::path notified = rosters_folder() / "app_notified";
    const std::string text = trimmed(read_file(notified));
    // `from_chars` leaves this at 0 when the file is missing or holds no number, so the build is
    // announced. With "120" saved, build 121 is announced and saved; the next check finds 121 and
    // stays quiet. It doesn't skip leading blanks, hence the trimming.
    int64_t told = 0;
    std::from_chars(text.data(), text.data() + text.size(), told);
    if (told >= build)
        return;
    // A failed write doesn't hold the message back, but the same build is then announced again by
    // the next check.
    write_roster_file(notified, std::to_string(build));
    std::fprintf(stderr, "[rosters] app build %lld is available (this is %s)\n", static_cast<long long>(build),
                 velmor::build::number_text);
    RosterState& state = roster_state();
    std::lock_guard lock(state.mutex);
    state.pending_messages.push_back("Update available: build " + std::to_string(build));
}

using Fetched = std::vector<std::pair<std::string, std::string>>;

// Every changed file, whole and parsed, before anything is written.
bool fetch_changed(const RosterSource& source, const std::vector<std::string>& names, Fetched& fetched) {
    for (const std::string& name : names) {
        std::string body;
        // One failed file gives up the whole set; the caller drops what `fetched` holds by then.
        if (!source.get(name, roster_file_limit, body))
            return false;
        try {
            // The parsed value is thrown away: the parse is a test, and the text is stored as it
            // came.
            json_fields::parse(body);
        } catch (const std::exception&) {
            std::fprintf(stderr, "[rosters] %s isn't JSON\n", name.c_str());
            return false;
        }
        fetched.emplace_back(name, std::move(body));
    }
    return true;
}

// Writes the new set under the roster lock, so that a lookup sees the old
// files or the whole new set. The manifest is kept only when every file was
// written: a file that failed is fetched again by the next check.
void store(const Fetched& fetched, const std::string& manifest_text, const nlohmann::json& manifest, bool latest_new) {
    const fs::path folder = rosters_folder();
    const std::string latest = json_fields::text(manifest, "latest");
    RosterState& state = roster_state();
    std::lock_guard lock(state.mutex);
    size_t written = 0;
    // A failed file doesn't stop the others. With 2 of 3 written, the generation still rises,
    // because files on disk changed, but the old manifest stays and no message is queued.
    for (const auto& [name, body] : fetched)
        written += write_roster_file(folder / name, body) ? 1 : 0;
    // The manifest goes last. With no changed files 0 equals 0, so it is still saved, and a new
    // "latest" can be announced without the generation rising.
    const bool complete = written == fetched.size() && write_roster_file(folder / "manifest.json", manifest_text);
    std::fprintf(stderr, "[rosters] %zu file(s) downloaded; latest %s, made %s\n", written, latest.c_str(),
                 json_fields::text(manifest, "updated", "?").c_str());
    if (written > 0)
        ++state.generation;
    if (complete && latest_new)
        state.pending_messages.push_back("Rosters updated: " + week_display(latest));
}

void check_now() {
    if (!forced_by_variable() && !live_rosters_on()) {
        std::fprintf(stderr, "[rosters] Roster Updates is off: using the saved lineups\n");
        return;
    }
    const RosterSource source = roster_source();
    if (!source.usable()) {
        std::fprintf(stderr,
                     "[rosters] no source (rosters/hub, or a token and rosters/repo): using the saved lineups\n");
        return;
    }
    std::string manifest_text;
    if (!source.get("manifest.json", roster_manifest_limit, manifest_text))
        return;
    nlohmann::json manifest;
    try {
        manifest = json_fields::parse(manifest_text);
        // Thrown to share the handler below with text that doesn't parse.
        if (!manifest.is_object())
            throw std::runtime_error("it isn't a JSON object");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[rosters] manifest: %s\n", error.what());
        return;
    }
    const std::string format = json_fields::text(manifest, "format");
    if (format != "quarn-rosters/1") {
        std::fprintf(stderr, "[rosters] unknown format '%s'\n", format.c_str());
        return;
    }
    const fs::path folder = rosters_folder();
    // Has to be read before `store` writes the new manifest over it. It is no object on a first
    // run.
    const nlohmann::json previous = json_fields::parse_or_null(read_file(folder / "manifest.json"));
    const nlohmann::json* previous_files = json_fields::object_member(previous, "files");

    // Comes before the test for "files", so a manifest without a file list can still announce an
    // app build.
    announce_app(manifest);
    if (json_fields::object_member(manifest, "files") == nullptr) {
        std::fprintf(stderr, "[rosters] check: the manifest has no \"files\"\n");
        return;
    }
    Fetched fetched;
    // With no earlier list this passes a JSON null, not a null pointer: the conditional converts
    // `nullptr` to a json value.
    if (!fetch_changed(source, files_to_fetch(manifest, previous_files ? *previous_files : nullptr, folder), fetched))
        return;
    const std::string latest = json_fields::text(manifest, "latest");
    // True on a first run, or when the name changed, say from "3" to "4"; an empty "latest" is
    // never new.
    const bool latest_new =
        !latest.empty() && (!previous.is_object() || json_fields::text(previous, "latest") != latest);
    store(fetched, manifest_text, manifest, latest_new);
}

void check() {
    try {
        check_now();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[rosters] check: %s\n", error.what());
    }
    // Reached after a throw too, or no further check could start in this run. The release pairs
    // with the acquire in `roster_check_running`: whoever reads false there also sees what the
    // check wrote.
    checking.store(false, std::memory_order_release);
}

// Wall-clock time, so it can step back when the system's clock is set.
int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

void start_roster_check() {
    // Reads the old value and sets the flag in one step, so two callers at once can't both start a
    // thread. The one turned away leaves `last_check` as it was.
    if (checking.exchange(true))
        return;
    last_check.store(now_ms());
    detached_thread::start_detached(check);
}

bool roster_check_running() { return checking.load(std::memory_order_acquire); }

int64_t last_roster_check() { return last_check.load(); }

void rosters_check_start() {
    // Runs on the caller's thread, and so ends before the check looks at the rosters folder.
    rosters_seed();
    start_roster_check();
}

void rosters_check_again() { start_roster_check(); }

} // namespace quarn
