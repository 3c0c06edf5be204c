/*
 * Downloads the season pack and installs it on a detached thread, one download at a time.
 * pak_download_start claims the flag and starts download, which runs download_pack and reports to
 * the callback. download_pack fetches a fresh catalog, checks its entry, gets the file and hands
 * the bytes with their checksum to pak_install_bytes.
 */
#include <content/season_server.hpp>

#include <detached_thread/start_detached.hpp>

#include "json_fields.hpp"
#include "season_catalog.hpp"

#include <velmor/build_info.hpp>

#include <content/season_pak.hpp>
#include <quarn/platform.hpp>

#include <atomic>
#include <cstdio>

namespace quarn {
namespace {

// A plain flag: the thread may still clear it while the process ends.
std::atomic<bool> downloading{false};

// The download's outcome: empty on success, else the message for the user.
std::string download_pack() {
    nlohmann::json catalog;
    std::string error;
    if (!fetch_catalog(catalog, error))
        return "Couldn't get the 2026 Season: " + error + ".";
    const nlohmann::json entry = catalog_entry(catalog);
    if (!downloadable(entry))
        return "The 2026 Season isn't available from the server right now.";
    // The limit itself is allowed: with a min_build of 120, build 119 is turned away and build 120
    // goes on.
    if (json_fields::integer(entry, "min_build", 0) > velmor::build::number)
        return "The 2026 Season on the server needs a newer Velmor.";
    const std::string url = resolve(pak_server(), json_fields::text(entry, "file"));
    std::fprintf(stderr, "[season pak] downloading %s\n", url.c_str());
    std::string body;
    int status = 0;
    if (!http_get(url, "", "", body, status))
        return "Couldn't download the 2026 Season (HTTP " + std::to_string(status) + ").";
    if (!pak_install_bytes(body, json_fields::text(entry, "sha256"), error))
        return "The 2026 Season wasn't installed: " + error + ".";
    return {};
}

// `done` runs on the download's thread and before the flag is cleared, so pak_download_busy still
// answers true inside it and a new download can't be started from there.
void download(const std::function<void(bool, const std::string&)>& done) {
    std::string message;
    try {
        message = download_pack();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[season pak] download: %s\n", error.what());
        done(false, std::string("Couldn't get the 2026 Season: ") + error.what());
        downloading.store(false);
        return;
    }
    if (message.empty()) {
        done(true, "2026 Season added");
    } else {
        std::fprintf(stderr, "[season pak] download: %s\n", message.c_str());
        done(false, message);
    }
    downloading.store(false);
}

} // namespace

bool pak_download_start(std::function<void(bool ok, const std::string& message)> done) {
    // Tests and sets in one step, so of two callers at the same moment only one starts a thread.
    if (downloading.exchange(true))
        return false;
    detached_thread::start_detached([done = std::move(done)] { download(done); });
    return true;
}

bool pak_download_busy() { return downloading.load(); }

} // namespace quarn
