#include <quarn/save_services.hpp>

#include <main_segment/runtime_calls.hpp>

// Until the save-state engine, the save-state screens, paks, data resets and
// crash reports exist there is nothing to tick, restore or send.
std::atomic<bool> quarn::background_hold{false};

extern "C" void quarn_savestate_tick(uint8_t*, dideve_context*) {}

void quarn::reset_data_pending(const std::filesystem::path&, const char*) {}
void quarn::crash_report_at_start() {}
void quarn::savestate_startup_prompt() {}
bool quarn::savestate_quit_prompt() { return false; }
void quarn::rescue_watch(double) {}
