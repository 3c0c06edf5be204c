/*
 * Fills the rosters folder from a snapshot found in the content folders, and tells whether the
 * program came with a hub set. Seeding looks at the newest content folder first and stops at the
 * first snapshot with players. The copy and the raised generation happen under the roster lock, so
 * lookups under that lock don't read half-copied files and read afresh afterwards.
 */
#include <content/rosters.hpp>

#include "file_cache.hpp"
#include "json_fields.hpp"
#include "pak_files.hpp"
#include "roster_state.hpp"

#include <content/content_dirs.hpp>

#include <dideveui/file.hpp>

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// A two-byte "{}" therefore counts as having no players.
constexpr uintmax_t least_players_size = 3;

bool has_players(const fs::path& folder) {
    std::error_code error;
    const uintmax_t size = fs::file_size(folder / "players.json", error);
    return !error && size >= least_players_size;
}

// The "updated" text is compared as a string, so both manifests need a form whose text order is
// time order.
std::string made_at(const fs::path& folder) {
    return json_fields::text(json_fields::parse_or_null(read_file(folder / "manifest.json")), "updated");
}

// Copies the snapshot's files over the folder's; what only the folder has
// stays. The first failure ends the copy and is the outcome.
std::string copy_snapshot(const fs::path& snapshot, const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder / "lineups", error);
    constexpr auto overwrite = fs::copy_options::overwrite_existing;
    for (const char* name : {"manifest.json", "players.json"}) {
        fs::copy_file(snapshot / name, folder / name, overwrite, error);
        if (error)
            return error.message();
    }
    fs::directory_iterator entry(snapshot / "lineups", error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        fs::copy_file(entry->path(), folder / "lineups" / entry->path().filename(), overwrite, error);
    }
    return error ? error.message() : "ok";
}

} // namespace

void rosters_seed() {
    const fs::path folder = rosters_folder();
    for (const fs::path& root : content_dirs_newest_first()) {
        const fs::path snapshot = root / "rosters";
        if (!has_players(snapshot))
            continue;
        const bool had_players = has_players(folder);
        // A tie keeps the folder's files. Without usable players there, the snapshot is copied
        // whatever the dates say.
        if (had_players && made_at(snapshot) <= made_at(folder))
            return;
        RosterState& state = roster_state();
        std::lock_guard lock(state.mutex);
        const std::string outcome = copy_snapshot(snapshot, folder);
        std::fprintf(stderr, "[rosters] %s the snapshot in %s (%s)\n", had_players ? "updated from" : "started from",
                     root.string().c_str(), outcome.c_str());
        // Raised whatever the outcome, since a copy that failed midway may already have replaced
        // some files.
        ++state.generation;
        return;
    }
}

// Only a hub counts: a token is the user's own and never ships.
bool rosters_build_source() {
    // Allocated once and never freed, so it stays usable while the process ends. A hub file of
    // blanks alone counts as no hub.
    static FileCache<bool>& cache = *new FileCache<bool>([](std::string_view hub) {
        return std::any_of(hub.begin(), hub.end(),
                           [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; });
    });
    return cache.get(dideveui::file::get_program_path() / "rosters" / "hub");
}

} // namespace quarn
