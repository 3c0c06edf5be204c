// The export's kinds: shortcuts that set the ten extras at once.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quarn::cart {

// The extras' option keys, in their order.
inline constexpr std::array<std::string_view, 10> extra_keys{
    "export_teams32",  "export_season", "export_uniforms", "export_picker", "export_rumble",
    "export_opponent", "export_clock",  "export_codes",    "export_home",   "export_realism",
};

inline constexpr uint32_t custom_kind = 2;

// The extras a kind turns off; all others it turns on.
std::span<const std::string_view> extras_off(uint32_t kind);

} // namespace quarn::cart
