#include <dideve/current_game.hpp>

std::mutex dideve::current_game_mutex;
std::optional<dideve::CurrentGame> dideve::current_game;
