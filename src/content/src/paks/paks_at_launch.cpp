/*
 * Runs the season pack's start-up work in a fixed order: leftovers are repaired before anything is
 * installed, and the background check starts last, so that it compares the server's pack with what
 * the earlier steps put in.
 */
#include <content/season_pak.hpp>

#include "json_fields.hpp"
#include "pak_leftovers.hpp"
#include "pak_update.hpp"
#include "season_settings_file.hpp"

#include <content/content_dirs.hpp>
#include <content/season_server.hpp>
#include <quarn/platform.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace quarn {
namespace {

void install_named_pack() {
    const char* path = std::getenv("QUARN_PAK_INSTALL");
    if (path == nullptr || *path == '\0')
        return;
    std::string error;
    const bool installed = pak_install_file(path, "", error);
    std::fprintf(stderr, "[season pak] QUARN_PAK_INSTALL %s: %s\n", path, installed ? "installed" : error.c_str());
}

// The start waits for the download: the flag lives as long as either side
// needs it.
void download_and_wait() {
    // Just the first character counts: "1" and "10" both ask for the download, "true" doesn't.
    const char* value = std::getenv("QUARN_PAK_DOWNLOAD");
    if (value == nullptr || value[0] != '1')
        return;
    const auto finished = std::make_shared<std::atomic<bool>>(false);
    const bool started = pak_download_start([finished](bool ok, const std::string& message) {
        std::fprintf(stderr, "[season pak] QUARN_PAK_DOWNLOAD: %s (%s)\n", ok ? "installed" : "failed",
                     message.c_str());
        // Stored before the notify, since a woken `wait(false)` looks at the value again and
        // sleeps on if it is still false. A download that ends before the wait begins is fine: the
        // wait then returns at once.
        finished->store(true);
        finished->notify_all();
    });
    if (started)
        finished->wait(false);
}

bool update_check_wanted() {
    if (!season_pak_installed() || pak_server().empty())
        return false;
    return json_fields::flag(stored_season_settings(), "live_rosters", false) || season_pak_flag("headshots", false);
}

} // namespace

void paks_at_launch() {
    repair_pak_leftovers();
    install_named_pack();
    download_and_wait();
    install_waiting_update();
    install_dropped_packs(rom_drop_folder());
    if (update_check_wanted())
        start_update_check();
}

} // namespace quarn
