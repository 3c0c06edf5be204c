// The save file's creation and record writes: each call is noted and
// answers the next scripted result.
#include "pak_records_fakes.hpp"

#include <main_segment/pak_flow_neighbours.hpp>

#include <dideve/contract.hpp>

using pak_records_test::records;

namespace {

// Registers are 64 bits wide and addresses in them sign-extended; the low word is the console's
// value, so 0xFFFFFFFF80600000 becomes 0x80600000.
uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
std::string number(uint64_t value) { return std::to_string(arg(value)); }

} // namespace

extern "C" {
void func_80263C90(uint8_t*, dideve_context* ctx) {
    records().calls.push_back("create " + number(ctx->r4));
    ctx->r2 = dideve::sign_extend(pak_records_test::next_result(records().create_results));
}
void func_80264340(uint8_t* rdram, dideve_context* ctx) {
    std::string key;
    // The key ends at six characters or at the first byte not above a space, so a name padded with
    // spaces or zeros is noted without its padding.
    for (uint32_t i = 0; i < 6 && dideve::memory::byte(rdram, arg(ctx->r4) + i) > ' '; ++i)
        key += static_cast<char>(dideve::memory::byte(rdram, arg(ctx->r4) + i));
    records().calls.push_back("write " + key + " " + number(ctx->r5) + " " + number(ctx->r6) + " " + number(ctx->r7));
    ctx->r2 = dideve::sign_extend(pak_records_test::next_result(records().write_results));
}
}
