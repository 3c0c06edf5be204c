#include <quarn/save_services.hpp>

// Until the save-state screens, paks, data resets and crash reports exist
// there is nothing to restore or send.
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
