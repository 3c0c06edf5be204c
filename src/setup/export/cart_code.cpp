/*
 * Embeds the assembled console routines as constant byte arrays at build time and hands them out
 * as spans cut to their exact lengths. A span views static data, so it stays valid for the whole
 * run. The installers pass it to write_bytes, which copies the span's full length, so the lengths
 * here decide how much of the image is overwritten.
 */
#include "cart_code.hpp"

namespace quarn::cart {
namespace {

// The assembler pads each piece to its section's alignment; the cartridge
// takes only the words the layout gives the piece.
constexpr uint8_t cart32_boot_bytes[] = {
#include "cart32_boot.inc"
};
constexpr uint8_t cart32_code_bytes[] = {
#include "cart32_code.inc"
};
constexpr uint8_t order_orig_bytes[] = {
#include "order_orig_code.inc"
};
constexpr uint8_t rules_bytes[] = {
#include "rules_code.inc"
};
constexpr uint8_t lookup40_bytes[] = {
#include "lookup40_code.inc"
};
constexpr uint8_t lookup_bytes[] = {
#include "lookup_code.inc"
};
constexpr uint8_t opp_bytes[] = {
#include "opp_code.inc"
};
constexpr uint8_t opp2_bytes[] = {
#include "opp_code2.inc"
};
constexpr uint8_t opp3_bytes[] = {
#include "opp_code3.inc"
};
constexpr uint8_t picker_bytes[] = {
#include "picker_code.inc"
};
constexpr uint8_t picker2_bytes[] = {
#include "picker_code2.inc"
};
constexpr uint8_t picker3_bytes[] = {
#include "picker_code3.inc"
};

// A lower bound is enough, since padding may follow the code: 95 words are 380 bytes, and a piece
// padded to 16 would come as 384. A shorter piece stops the build here, because first() below must
// not ask for more than the array holds.
static_assert(sizeof(cart32_boot_bytes) >= 95 * 4);
static_assert(sizeof(cart32_code_bytes) >= 108 * 4);
static_assert(sizeof(order_orig_bytes) >= 95 * 4);
static_assert(sizeof(rules_bytes) >= 0x3C0);
static_assert(sizeof(lookup40_bytes) >= 35 * 4 && sizeof(lookup_bytes) >= 35 * 4);
static_assert(sizeof(opp_bytes) >= 0x2A0 && sizeof(opp2_bytes) >= 0x1A0 && sizeof(opp3_bytes) >= 0xC0);
static_assert(sizeof(picker_bytes) >= 224 * 4 && sizeof(picker2_bytes) >= 57 * 4 && sizeof(picker3_bytes) >= 32 * 4);

} // namespace

std::span<const uint8_t> cart32_boot_code() { return std::span(cart32_boot_bytes).first(95 * 4); }
std::span<const uint8_t> cart32_team_code() { return std::span(cart32_code_bytes).first(108 * 4); }
std::span<const uint8_t> order_orig_code() { return std::span(order_orig_bytes).first(95 * 4); }
std::span<const uint8_t> rules_code() { return std::span(rules_bytes).first(0x3C0); }
std::span<const uint8_t> lookup40_code() { return std::span(lookup40_bytes).first(35 * 4); }
std::span<const uint8_t> lookup_code() { return std::span(lookup_bytes).first(35 * 4); }
std::span<const uint8_t> opp_code() { return std::span(opp_bytes).first(0x2A0); }
// Goes in after rules_code, whose bytes it partly replaces: from 0x1DD60 its 0x1A0 bytes end at
// 0x1DF00, just where the first code list begins.
std::span<const uint8_t> opp_code2() { return std::span(opp2_bytes).first(0x1A0); }
std::span<const uint8_t> opp_code3() { return std::span(opp3_bytes).first(0xC0); }
std::span<const uint8_t> picker_code() { return std::span(picker_bytes).first(224 * 4); }
std::span<const uint8_t> picker_code2() { return std::span(picker2_bytes).first(57 * 4); }
std::span<const uint8_t> picker_code3() { return std::span(picker3_bytes).first(32 * 4); }

} // namespace quarn::cart
