#include <presentation/replay.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace quarn::replay {
namespace {

constexpr std::array<Tier, 4> tiers{{
    {"small", 320, 180, 120, 66},
    {"medium", 480, 270, 160, 50},
    {"large", 640, 360, 250, 40},
    {"full", 960, 540, 300, 33},
}};

} // namespace

int choose_tier(int ram_mb, const char* environment) {
    if (environment != nullptr)
        return static_cast<int>(std::clamp(std::strtol(environment, nullptr, 10), 0L, 3L));
    // A machine that doesn't say how much memory it has gets the middle;
    // the largest tier is for development only.
    if (ram_mb < 1)
        return 1;
    if (ram_mb < 2500)
        return 0;
    return ram_mb < 5000 ? 1 : 2;
}

const Tier& tier(int index) { return tiers[static_cast<size_t>(std::clamp(index, 0, 3))]; }

} // namespace quarn::replay
