/*
 * Tracks which game is running and in which mode, shared between threads under current_game_mutex.
 * start_game records both and passes the mode on to the mod context; quit clears the game but
 * leaves the mode id.
 */
#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>

#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>

#include "mods/runtime_mod_context.hpp"

std::mutex dideve::current_game_mutex;
std::optional<std::string> dideve::current_game;
std::string dideve::current_game_mode_id;

std::string dideve::current_game_id() {
    std::lock_guard lock(current_game_mutex);
    // Throws std::bad_optional_access when no game is set, so call it only while one is.
    return current_game.value();
}

std::string dideve::current_mod_game_id() { return find_game(current_game_id())->mod_game_id; }

void dideve::start_game(const std::string& game_id, const std::string& game_mode_id) {
    std::lock_guard lock(current_game_mutex);
    current_game_mode_id = game_mode_id;
    current_game = game_id;
    divederirid::set_game_status(divederirid::GameStatus::Running);
    // Taken while current_game_mutex is held; code needing both must lock in this order to avoid a
    // deadlock.
    std::lock_guard mods_lock(mods::mod_context_mutex);
    mods::mod_context.set_latest_game_mode_id(game_mode_id);
}

void divederirid::quit() {
    set_exited();
    // A running game stays running; only a game not started yet is off.
    compare_exchange_game_status(GameStatus::None, GameStatus::Quit);
    std::lock_guard lock(dideve::current_game_mutex);
    dideve::current_game.reset();
}
