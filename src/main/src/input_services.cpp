#include <quarn/game_entry.hpp>

#include <dideve/current_game.hpp>
#include <dideveinput/services.hpp>
#include <divederirid/game_status.hpp>

// The UI toolkit answers the rest once it exists: until then no context
// captures input, and a close request during the game quits at once, since
// there is no prompt to ask with.
void quarn::install_input_services() {
    dideveinput::Services services;
    services.is_game_started = divederirid::is_game_started;
    services.quit = divederirid::quit;
    services.open_quit_game_prompt = divederirid::quit;
    dideveinput::set_services(std::move(services));
}
