// Stands in for the quit prompt until it is built: asking to quit while
// the game runs shows nothing.
#include <dideveui/ui_prompt.hpp>

void dideveui::open_quit_game_prompt() {}
