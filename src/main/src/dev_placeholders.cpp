#include <quarn/dev_services.hpp>

// Until scripted input, the monitor, the install expiry, capture and the
// other engine exist: no scripted buttons, nothing watched or recorded, and
// no other engine to hand a file to.
bool quarn::get_input(int, uint16_t* buttons, float* x, float* y) {
    *buttons = 0;
    *x = 0;
    *y = 0;
    return false;
}
void quarn::dev_input_early() {}
void quarn::dev_input_game_started() {}
void quarn::monitor_register_thread(const OSThread_t*) {}
void quarn::monitor_set_rdram(uint8_t*) {}
void quarn::install_expires() {}
void quarn::install_expiry_update() {}
void quarn::capture_event(const SDL_Event&) {}
void quarn::capture_shutdown() {}
void quarn::experience_started() {}
bool quarn::experience_hand_over(const std::filesystem::path&) { return false; }
void quarn::experience_exec(char**) {}
