// The game's scheduler hands every retrace to the mods' UI events, so that
// they are delivered each frame whatever the game draws. The events run on
// a copy of the scheduler's registers, so that whatever the mods'
// functions leave in them never reaches the game's own code; the copy shares
// the game's stack pointer, below which the console stack is free.
#include <dideveui/ui_api.hpp>

extern "C" void quarn_mod_ui_frame(uint8_t* rdram, dideve_context* ctx) {
    dideve_context callbacks = *ctx;
    // Odd single registers live inside the register file they belong to.
    const auto* base = reinterpret_cast<const uint8_t*>(ctx);
    const auto* odd = reinterpret_cast<const uint8_t*>(ctx->f_odd);
    if (odd >= base && odd < base + sizeof(dideve_context))
        callbacks.f_odd = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(&callbacks) + (odd - base));
    dideve_run_ui_callbacks(rdram, &callbacks);
}
