#include <dideve/contract.hpp>
#include <divederirid/fatal_exit.hpp>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr uint32_t fr_bit = 0x04000000u;
}

// Only the FR bit may change: it decides where odd single registers live.
// Any other change means code this runtime does not model.
void cop0_status_write(dideve_context* ctx, uint64_t value) {
    const uint32_t new_value = static_cast<uint32_t>(value);
    uint32_t changed = ctx->status_reg ^ new_value;
    if (changed & fr_bit) {
        const bool fr = (new_value & fr_bit) != 0;
        ctx->f_odd = fr ? &ctx->f1.u32l : &ctx->f0.u32h;
        ctx->fr_mode_flag = fr ? 1 : 0;
        changed &= ~fr_bit;
    }
    if (changed != 0) {
        std::printf("Unhandled status register bits changed: 0x%08X\n", changed);
        std::fflush(stdout);
        divederirid::fatal_exit(1);
    }
    ctx->status_reg = new_value;
}

uint64_t cop0_status_read(dideve_context* ctx) { return dideve::sign_extend(ctx->status_reg); }

// The game sees the console's 8 MiB even though far more is writable.
extern "C" void osGetMemSize_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = dideve::memory::console_memory_size; }

std::string dideve::read_console_string(uint8_t* rdram, uint64_t address) {
    std::string text;
    for (uint32_t at = static_cast<uint32_t>(address);; ++at) {
        const char c = static_cast<char>(memory::byte(rdram, at));
        if (c == '\0') {
            return text;
        }
        text.push_back(c);
    }
}
