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

// Until the saves own the controller paks, no port reports a rumble pak;
// the pak record learns its port as the probe leaves it.
extern "C" void quarn_osMotorInit(uint8_t* rdram, dideve_context* ctx) {
    dideve::memory::word(rdram, ctx->r5 + 8) = static_cast<uint32_t>(ctx->r6);
    ctx->r2 = 1;
}
