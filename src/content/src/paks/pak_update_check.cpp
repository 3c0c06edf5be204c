/*
 * Brings in a newer season pack over two runs of the program. In the first, a detached thread
 * reads the catalog, downloads the pack it names and leaves it in the paks folder with its
 * checksum in a second file; in the next, `install_waiting_update` installs that pair and removes
 * it. The two files are all that passes between the runs, and a counter tells the rest of the
 * program whether a check is under way.
 */
#include "pak_update.hpp"

#include "json_fields.hpp"
#include "pak_files.hpp"
#include "pak_install.hpp"
#include "pak_unpack.hpp"
#include "season_catalog.hpp"

#include <detached_thread/start_detached.hpp>
#include <velmor/build_info.hpp>

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>
#include <content/season_server.hpp>
#include <content/services.hpp>
#include <quarn/platform.hpp>
#include <sync/quarnsha.hpp>

#include <divederirid/game_status.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// A plain counter: the thread may still lower it while the process ends.
std::atomic<int> update_checks{0};

// The pack goes first: if the program dies between the two, a checksum alone is left, which
// `install_waiting_update` ignores. A file already gone isn't an error here.
void remove_update_files() {
    std::error_code error;
    fs::remove(update_file(), error);
    fs::remove(update_sha_file(), error);
}

// The server's pack is fetched whenever its checksum differs from the kept
// copy's, whatever its version says; versions count only without a copy.
bool already_have(const nlohmann::json& entry) {
    const std::string sha256 = json_fields::text(entry, "sha256");
    std::string have;
    // A kept copy that exists but can't be read still gives a hash, that of no bytes, so `have`
    // isn't empty and the version below isn't asked.
    if (file_exists(pak_copy())) {
        const std::string copy = read_file(pak_copy());
        have = quarnsha::sha256_hex(copy.data(), copy.size());
    }
    if (sha256 == have)
        return true;
    if (have.empty() && json_fields::text(entry, "version") == season_pak_version())
        return true;
    // Keeps the same download from being made at each start while it waits. Its saved checksum is
    // trusted here without hashing the pack again; the install is handed that checksum. A waiting
    // pack with another checksum is replaced.
    return file_exists(update_file()) && trimmed(read_file(update_sha_file())) == sha256;
}

// The catalog is read before the settings are looked at, so a newer season is noticed even with
// Roster Updates off; the download is what needs the setting and an installed pack.
void fetch_update() {
    nlohmann::json catalog;
    std::string error;
    if (!fetch_catalog(catalog, error)) {
        std::fprintf(stderr, "[season pak] catalog: %s (the last one read stands)\n", error.c_str());
        return;
    }
    std::fprintf(stderr, "[season pak] catalog read%s\n",
                 pak_update_available().empty() ? "" : ": a newer 2026 Season is out");
    if (!live_rosters_on() || !season_pak_installed())
        return;
    const nlohmann::json entry = catalog_entry(catalog);
    if (!downloadable(entry))
        return;
    const std::string version = json_fields::text(entry, "version");
    if (json_fields::integer(entry, "min_build", 0) > velmor::build::number) {
        std::fprintf(stderr, "[season pak] update %s needs a newer Velmor: not taken\n", version.c_str());
        return;
    }
    if (already_have(entry))
        return;

    const std::string sha256 = json_fields::text(entry, "sha256");
    std::fprintf(stderr, "[season pak] update %s on the server: downloading\n", version.c_str());
    std::string body;
    // Stays 0 in the log line when `http_get` fails without giving a status.
    int status = 0;
    if (!http_get(resolve(pak_server(), json_fields::text(entry, "file")), "", "", body, status)) {
        std::fprintf(stderr, "[season pak] update: download failed (HTTP %d); again at the next start\n", status);
        return;
    }
    // The size is tested first, so an oversized body isn't hashed. One of exactly `pak_file_limit`
    // bytes passes on to the hash.
    if (body.size() > pak_file_limit || quarnsha::sha256_hex(body.data(), body.size()) != sha256) {
        std::fprintf(stderr, "[season pak] update: the download doesn't match the catalog's SHA-256: dropped\n");
        return;
    }
    // The pack is written before its checksum, and a failed first write skips the second. If the
    // program dies in between, the next start finds no checksum, or an older one, beside the pack.
    // `trimmed` takes the line end off again.
    if (write_file(update_file(), body) && write_file(update_sha_file(), sha256 + "\n")) {
        std::fprintf(stderr, "[season pak] update %s downloaded: it goes in at the next start\n", version.c_str());
        return;
    }
    std::error_code removed;
    // A pack left without its checksum couldn't be installed, so it isn't kept.
    fs::remove(update_file(), removed);
    std::fprintf(stderr, "[season pak] update: couldn't keep it in %s\n", paks_dir().string().c_str());
}

// The catch lets the counter fall after a throw as well; otherwise `update_check_running` would
// stay true for the rest of the run.
void check_for_update() {
    try {
        fetch_update();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[season pak] catalog: %s\n", error.what());
    }
    update_checks.fetch_sub(1);
}

// Looks twice a second, for as long as the process lives if no game starts, then waits three more
// seconds before posting.
void post_when_the_game_runs() {
    while (!divederirid::is_game_started())
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    content_services().post_status("2026 Season updated: new uniforms and art");
}

} // namespace

fs::path update_file() { return paks_dir() / "season2026.update.qzpak"; }

fs::path update_sha_file() { return paks_dir() / "season2026.update.sha256"; }

// Counted before the thread starts, so that a caller who asks `update_check_running` right
// afterwards gets true. With two checks at once the count goes 2, 1, 0 and stays true until the
// second ends.
void start_update_check() {
    update_checks.fetch_add(1);
    detached_thread::start_detached(check_for_update);
}

bool update_check_running() { return update_checks.load() > 0; }

void start_update_status() { detached_thread::start_detached(post_when_the_game_runs); }

// The waiting files are removed whether the install works or not, so a bad update isn't tried
// again at each start; a later check can fetch it anew. The checksum and the old version are read
// first, because the removal and the install change them.
void install_waiting_update() {
    if (!file_exists(update_file()))
        return;
    const std::string expected = trimmed(read_file(update_sha_file()));
    const std::string was = season_pak_version();
    if (!live_rosters_on()) {
        remove_update_files();
        std::fprintf(stderr, "[season pak] update: Roster Updates is off now; dropped\n");
        return;
    }
    // The update came from the server, and goes in only as the checksum the
    // catalog gave: an update whose checksum is lost is fetched again.
    std::string error = "its checksum is missing";
    // Without 64 hex digits the install isn't called, and `error` keeps the text set above.
    const bool installed = is_sha256_hex(expected) && pak_install_file(update_file(), expected, error);
    remove_update_files();
    if (!installed) {
        std::fprintf(stderr, "[season pak] update: not installed (%s); the season stays %s\n", error.c_str(),
                     was.c_str());
        return;
    }
    std::fprintf(stderr, "[season pak] update installed: %s -> %s\n", was.c_str(), season_pak_version().c_str());
    start_update_status();
}

} // namespace quarn
