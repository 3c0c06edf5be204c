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

static_assert(sizeof(cart32_boot_bytes) >= 95 * 4);
static_assert(sizeof(cart32_code_bytes) >= 108 * 4);
static_assert(sizeof(order_orig_bytes) >= 95 * 4);
static_assert(sizeof(rules_bytes) >= 0x3C0);
static_assert(sizeof(lookup40_bytes) >= 35 * 4 && sizeof(lookup_bytes) >= 35 * 4);

} // namespace

std::span<const uint8_t> cart32_boot_code() { return std::span(cart32_boot_bytes).first(95 * 4); }
std::span<const uint8_t> cart32_team_code() { return std::span(cart32_code_bytes).first(108 * 4); }
std::span<const uint8_t> order_orig_code() { return std::span(order_orig_bytes).first(95 * 4); }
std::span<const uint8_t> rules_code() { return std::span(rules_bytes).first(0x3C0); }
std::span<const uint8_t> lookup40_code() { return std::span(lookup40_bytes).first(35 * 4); }
std::span<const uint8_t> lookup_code() { return std::span(lookup_bytes).first(35 * 4); }

} // namespace quarn::cart
