#include <quarn/save_services.hpp>

#include <main_segment/runtime_calls.hpp>

// Until the save-state engine, the save-state screens, paks, data resets and
// crash reports exist there is nothing to tick, restore or send.
std::atomic<bool> quarn::background_hold{false};

extern "C" void quarn_savestate_tick(uint8_t*, dideve_context*) {}

// Nothing is ever pending, and the requests have no tick to carry them out.
extern "C" bool quarn_savestate_busy() { return false; }
extern "C" void quarn_savestate_request(int) {}
extern "C" void quarn_savestate_mark(int, const char*) {}
extern "C" void quarn_savestate_quiet(bool) {}
extern "C" void quarn_savestate_slot_step(uint8_t) {}
extern "C" bool quarn_redo_request() { return false; }
extern "C" void quarn_menu_step_input(int, uint16_t*) {}

void quarn::reset_data_pending(const std::filesystem::path&, const char*) {}
void quarn::crash_report_at_start() {}
void quarn::savestate_startup_prompt() {}
bool quarn::savestate_quit_prompt() { return false; }
void quarn::rescue_watch(double) {}
