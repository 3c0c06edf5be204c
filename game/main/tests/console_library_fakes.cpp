// The console library routines the engine calls, as host code with the C
// library's meaning, for the tests of a build whose own library routines
// have not landed.
#include <boot/console_libraries.hpp>
#include <boot/console_library_names.hpp>

#include <dideve/contract.hpp>
#include <dideve/overlays.hpp>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

using dideve::memory::byte;
using dideve::memory::word;

namespace {

// Registers are 64 bits wide, and the low half holds the 32-bit argument or address.
uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
// A 32-bit result sits sign-extended in its register: 0x80000000 becomes 0xFFFFFFFF80000000.
void result(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

// Writes size + 1 bytes, counting the closing zero, so the console buffer needs room for it.
void write_string(uint8_t* rdram, uint32_t address, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        byte(rdram, address + static_cast<uint32_t>(i)) = static_cast<uint8_t>(text[i]);
    byte(rdram, address + static_cast<uint32_t>(text.size())) = 0;
}

// Starts at 1, as C asks of a rand() without srand(). The state lasts for the whole program, so a
// test that needs a known sequence has to seed first.
uint32_t& random_state() {
    static uint32_t state = 1;
    return state;
}

} // namespace

extern "C" {
// The state wraps modulo 2^32 and the result is its bits 16 to 30, from 0 to 32767. Seed 1 gives
// state 1103527590 and the result 16838.
void rand_dideve(uint8_t*, dideve_context* ctx) {
    random_state() = random_state() * 1103515245u + 12345u;
    result(ctx, (random_state() / 65536u) % 32768u);
}

void srand_dideve(uint8_t*, dideve_context* ctx) { random_state() = arg(ctx->r4); }

// One conversion at a time, as the text printer hands them over: integer
// and character conversions take a2, strings the console string at a2,
// doubles a2 (high word) and a3.
void sprintf_dideve(uint8_t* rdram, dideve_context* ctx) {
    const std::string format = dideve::read_console_string(rdram, ctx->r5);
    // The last letter picks the conversion, so the format has to end with it: "%5.2f" takes the
    // double branch.
    const char letter = format.empty() ? '\0' : format.back();
    char text[1024];
    if (letter == 's') {
        const std::string value = dideve::read_console_string(rdram, ctx->r6);
        std::snprintf(text, sizeof(text), format.c_str(), value.c_str());
    } else if (letter == 'f' || letter == 'e' || letter == 'g') {
        // 1.0 arrives as 0x3FF00000 in r6 and 0 in r7.
        const uint64_t bits = static_cast<uint64_t>(arg(ctx->r6)) << 32 | arg(ctx->r7);
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        std::snprintf(text, sizeof(text), format.c_str(), value);
    } else {
        std::snprintf(text, sizeof(text), format.c_str(), static_cast<int>(arg(ctx->r6)));
    }
    write_string(rdram, arg(ctx->r4), text);
    // Counts what was written, after any cut to 1023 characters, up to the first zero byte.
    result(ctx, static_cast<uint32_t>(std::string(text).size()));
}

void strlen_dideve(uint8_t* rdram, dideve_context* ctx) {
    result(ctx, static_cast<uint32_t>(dideve::read_console_string(rdram, ctx->r4).size()));
}

// Appends the string at r5 to the one at r4, starting on the old closing zero. Both are read into
// host strings before anything is written.
void func_80026D70(uint8_t* rdram, dideve_context* ctx) {
    const std::string head = dideve::read_console_string(rdram, ctx->r4);
    write_string(rdram, arg(ctx->r4) + static_cast<uint32_t>(head.size()), dideve::read_console_string(rdram, ctx->r5));
}

// Copies at most r6 bytes and stops once a zero is copied, so bytes beyond it keep their values.
// Without a zero in that range the copy has no terminator.
void func_80027250(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t i = 0; i < arg(ctx->r6); ++i) {
        const uint8_t character = byte(rdram, arg(ctx->r5) + i);
        byte(rdram, arg(ctx->r4) + i) = character;
        if (character == 0)
            break;
    }
    result(ctx, arg(ctx->r4));
}

// Compares without regard to case, up to r6 characters: "ab" against "AC" gives 'B' - 'C' = -1.
// The a == 0 test ends the loop when both strings finish together.
void func_80027360(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t i = 0; i < arg(ctx->r6); ++i) {
        const int a = std::toupper(byte(rdram, arg(ctx->r4) + i));
        const int b = std::toupper(byte(rdram, arg(ctx->r5) + i));
        if (a != b || a == 0) {
            result(ctx, static_cast<uint32_t>(a - b));
            return;
        }
    }
    result(ctx, 0);
}

// Just the low byte of r5 is stored.
void func_800268B0(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t i = 0; i < arg(ctx->r6); ++i)
        byte(rdram, arg(ctx->r4) + i) = static_cast<uint8_t>(ctx->r5);
}

void func_8002662C(uint8_t* rdram, dideve_context* ctx) {
    result(ctx, static_cast<uint32_t>(std::atoi(dideve::read_console_string(rdram, ctx->r4).c_str())));
}

// Characters whose class has the lower-case bit lose 32.
void func_800274A0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t character = arg(ctx->r4);
    // The class table is read from console RAM, so letters change only if it is present there.
    const bool lower = (byte(rdram, boot::character_classes + (character & 0xFF)) & 0x04) != 0;
    result(ctx, lower ? character - 32 : character);
}

// Shell sort: a0 base, a1 count, a2 element size, a3 the comparison
// function; elements swap when it answers a positive value.
void func_800269B0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t base = arg(ctx->r4);
    const uint32_t count = arg(ctx->r5);
    const uint32_t size = arg(ctx->r6);
    dideve_func_t* compare = get_function(static_cast<int32_t>(ctx->r7));
    // Ten elements are sorted with gaps 5, 2 and 1. With none or one the gap starts at 0 and the
    // comparison is not called.
    for (uint32_t gap = count / 2; gap > 0; gap /= 2) {
        for (uint32_t i = gap; i < count; ++i) {
            for (uint32_t j = i; j >= gap; j -= gap) {
                // Each comparison gets its own copy of the registers, so what it changes does not
                // reach the sort's caller.
                dideve_context call = *ctx;
                call.r4 = dideve::sign_extend(base + (j - gap) * size);
                call.r5 = dideve::sign_extend(base + j * size);
                compare(rdram, &call);
                // Stopping on 0 as well leaves equal neighbours unswapped and ends the inner loop
                // for them.
                if (static_cast<int32_t>(call.r2) <= 0)
                    break;
                for (uint32_t k = 0; k < size; ++k)
                    std::swap(byte(rdram, base + (j - gap) * size + k), byte(rdram, base + j * size + k));
            }
        }
    }
}
}
