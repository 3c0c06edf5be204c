#include <quarn/save_services.hpp>

// Until the save-state screens, paks and data resets exist there is
// nothing to restore.
void quarn::reset_data_pending(const std::filesystem::path&, const char*) {}

// Until the saves own the controller paks, no port reports a rumble pak;
// the pak record learns its port as the probe leaves it.
extern "C" void quarn_osMotorInit(uint8_t* rdram, dideve_context* ctx) {
    dideve::memory::word(rdram, ctx->r5 + 8) = static_cast<uint32_t>(ctx->r6);
    ctx->r2 = 1;
}
