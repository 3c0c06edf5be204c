#include <quarn/dev_services.hpp>
#include <quarn/device_services.hpp>

// Until scripted input, the monitor, the install expiry, capture and the
// other engine exist: a port's own input passes unchanged, nothing is
// watched or recorded, and no other engine takes a file.
bool quarn::get_input(int port, uint16_t* buttons, float* x, float* y) { return port_input(port, buttons, x, y); }
void quarn::dev_input_early() {}
extern "C" void quarn_count(int32_t) {}
extern "C" void quarn_on_sp_task(uint8_t*, uint32_t) {}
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
