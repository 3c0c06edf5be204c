#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>

#include <divederirid/console_time.hpp>

#include <cmath>

namespace dideveui {

bool is_steam_deck() { return false; }

Color lerp_color(const Color& a, const Color& b, float t)
{
    if (t == 1.0f)
        return b;
    auto channel = [t](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(static_cast<float>(from) + t * (static_cast<float>(to) - static_cast<float>(from)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Color get_pulse_color(uint32_t period_ms)
{
    auto ms = static_cast<uint64_t>(divederirid::time_since_start().count() / 1'000'000);
    auto phase = static_cast<float>(ms % period_ms);
    float t = std::fabs(2.0f * phase / static_cast<float>(period_ms) - 1.0f);
    return lerp_color(theme::get_theme_color(theme::color::Secondary), theme::get_theme_color(theme::color::SecondaryL),
                      t);
}

} // namespace dideveui
