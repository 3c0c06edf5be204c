/*
 * Swings between the Secondary and SecondaryL theme colours in a triangle wave and lets the wave
 * come to rest some time after the last input. note_input_for_pulse stamps the time;
 * get_pulse_color passes that stamp and the clock to pulse_color_at, which works from its
 * arguments and the theme table alone.
 */
#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>

#include <divederirid/console_time.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace dideveui {

bool is_steam_deck() { return false; }

Color lerp_color(const Color& a, const Color& b, float t) {
    if (t == 1.0f)
        return b;
    auto channel = [t](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(static_cast<float>(from) + t * (static_cast<float>(to) - static_cast<float>(from)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

namespace {

std::atomic<uint64_t> last_input_ms{0};

uint64_t milliseconds_since_start() {
    return static_cast<uint64_t>(divederirid::time_since_start().count() / 1'000'000);
}

} // namespace

Color pulse_color_at(uint32_t period_ms, uint64_t ms, uint64_t last_input) {
    // The swing ends with the first whole period after the rest begins,
    // where it stands at SecondaryL, as it started.
    const uint64_t rest = last_input + pulse_rests_after_ms;
    // With a period of 1000 and a rest at 2500, held is 3000, where phase 0 gives t = 1, which is
    // SecondaryL. The period must not be 0.
    const uint64_t held = rest - rest % period_ms + period_ms;
    ms = std::min(ms, held);
    auto phase = static_cast<float>(ms % period_ms);
    float t = std::fabs(2.0f * phase / static_cast<float>(period_ms) - 1.0f);
    return lerp_color(theme::get_theme_color(theme::color::Secondary), theme::get_theme_color(theme::color::SecondaryL),
                      t);
}

Color get_pulse_color(uint32_t period_ms) {
    return pulse_color_at(period_ms, milliseconds_since_start(), last_input_ms.load(std::memory_order_relaxed));
}

void note_input_for_pulse() { last_input_ms.store(milliseconds_since_start(), std::memory_order_relaxed); }

} // namespace dideveui
