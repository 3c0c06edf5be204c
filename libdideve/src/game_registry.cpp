/*
 * Keeps one process-wide table of games keyed by game id, filled by registration and read by the
 * code that starts a game and loads its ROM. Registration also passes a non-empty mod game id on
 * to the mod context.
 */
#include <dideve/game_registry.hpp>

#include <divederirid/error_handling.hpp>

#include "mods/runtime_mod_context.hpp"

#include <mutex>
#include <unordered_map>

namespace {

// Entries are inserted before the game starts and only read afterwards, so
// lookups take no lock; node storage keeps handed-out pointers valid.
std::unordered_map<std::string, dideve::GameEntry> game_roms;
std::mutex game_roms_mutex;

} // namespace

bool dideve::register_game(const GameEntry& entry) {
    if (entry.display_name.empty()) {
        divederirid::error_handling::message_box("Game display name was not set.");
        divederirid::error_handling::quick_exit("libdideve/src/dideve", 88, "register_game", 1);
    }
    {
        std::lock_guard lock(game_roms_mutex);
        // The first entry for an id stays: a second one with the same id changes nothing here, so
        // pointers from find_game keep their contents.
        game_roms.try_emplace(entry.game_id, entry);
    }
    if (!entry.mod_game_id.empty()) {
        std::lock_guard lock(mods::mod_context_mutex);
        mods::mod_context.register_game(entry.mod_game_id);
    }
    return true;
}

// Null for an unknown id, which load_stored_rom turns into a failed load.
const dideve::GameEntry* dideve::find_game(const std::string& game_id) {
    const auto found = game_roms.find(game_id);
    return found == game_roms.end() ? nullptr : &found->second;
}

std::vector<std::string> dideve::registered_game_ids() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : game_roms) {
        ids.push_back(id);
    }
    return ids;
}
