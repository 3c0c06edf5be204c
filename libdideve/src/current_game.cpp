#include <dideve/current_game.hpp>

std::mutex dideve::current_game_mutex;
std::optional<std::string> dideve::current_game;
