#include <dideve/current_game.hpp>

std::mutex dideve::current_game_mutex;
std::optional<std::string> dideve::current_game;

std::string dideve::current_game_id() {
    std::lock_guard lock(current_game_mutex);
    return current_game.value();
}
