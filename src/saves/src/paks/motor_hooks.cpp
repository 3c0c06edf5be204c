// The game's question for a rumble pak, apart from its pak calls, so that a
// program may link the product's pak file with other answers to it.
#include <saves/paks.hpp>
#include <saves/services.hpp>

namespace {

constexpr uint32_t no_pak = 1;
constexpr uint32_t wrong_device = 11;

uint32_t low(uint64_t reg) { return static_cast<uint32_t>(reg); }
void answer(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

// Port 1 holds the Controller Pak; the others hold a rumble pak when a
// controller is there.
extern "C" void quarn_osMotorInit(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r6);
    dideve::memory::word(rdram, low(ctx->r5) + 8) = channel;
    if (channel > 3)
        return answer(ctx, no_pak);
    if (channel == 0)
        return answer(ctx, wrong_device);
    answer(ctx, quarn::savestate_services().controller_connected(static_cast<int>(channel)) ? 0 : no_pak);
}
