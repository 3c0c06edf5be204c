#include "skin_shades.hpp"

#include <divederirid/context.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quarn::skin {

namespace {

using dideve::memory::byte;
using dideve::memory::half;

// The colour each block's skin was painted for.
constexpr uint32_t reference_colour[2] = {0x915B36, 0x633A2B};

struct Rgb {
    float r, g, b;
};

float channel(uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF); }

// RGBA 5-5-5-1 channels scaled to 0..1.
Rgb unpack(uint16_t colour) {
    return {static_cast<float>(colour >> 11) / 31.0f, static_cast<float>((colour >> 6) & 31) / 31.0f,
            static_cast<float>((colour >> 1) & 31) / 31.0f};
}

uint16_t to5(float value) { return static_cast<uint16_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 31.0f)); }

uint16_t pack(Rgb c, uint16_t original) {
    return static_cast<uint16_t>(to5(c.r) << 11 | to5(c.g) << 6 | to5(c.b) << 1 | (original & 1));
}

// Blue above red marks the parts of the skin pictures that are not skin
// (eyes, shadows in cloth), which every recolouring leaves alone.
bool is_skin(uint16_t colour) { return ((colour >> 1) & 31) <= (colour >> 11); }

// The mean of the skin colours the body texture shows, each texel counted;
// index 0 is the transparent one.
Rgb mean_skin(uint8_t* rdram, uint32_t block) {
    double sum[3] = {0, 0, 0};
    int counted = 0;
    for (uint32_t i = 0; i < body_bytes; ++i) {
        const uint8_t pair = byte(rdram, block + body_offset + i);
        for (const int index : {pair >> 4, pair & 15}) {
            if (index == 0)
                continue;
            const uint16_t colour = half(rdram, block + palette_a_offset + 2 * static_cast<uint32_t>(index));
            if (!is_skin(colour))
                continue;
            const Rgb c = unpack(colour);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++counted;
        }
    }
    if (counted == 0)
        return {0.5f, 0.5f, 0.5f};
    return {static_cast<float>(sum[0] / counted), static_cast<float>(sum[1] / counted),
            static_cast<float>(sum[2] / counted)};
}

// One channel's change: a gain towards a darker aim, or for a lighter aim a
// blend towards white that brings the mean to mean times aim / reference,
// held below 0.98 so that the skin keeps some shading.
struct Change {
    float gain;
    float keep; // 1 - the share blended towards white
};

Change change_for(float aim, float reference, float mean) {
    const float gain = aim / std::max(reference, 1.0f);
    if (gain <= 1.0f)
        return {gain, 1.0f};
    const float towards_white =
        std::max(1.0f - (1.0f - std::min(mean * gain, 0.98f)) / std::max(1.0f - mean, 0.02f), 0.0f);
    return {1.0f, 1.0f - towards_white};
}

float full_change(const Change& c, float value) { return 1.0f - c.keep * (1.0f - c.gain * value); }

struct Changes {
    Change r, g, b;
};

Rgb recolour(const Changes& c, Rgb in) {
    return {full_change(c.r, in.r), full_change(c.g, in.g), full_change(c.b, in.b)};
}

void recolour_palette(uint8_t* rdram, uint32_t from, uint32_t to, const Changes& changes) {
    half(rdram, to) = half(rdram, from);
    for (uint32_t i = 1; i < palette_colours; ++i) {
        const uint16_t colour = half(rdram, from + 2 * i);
        half(rdram, to + 2 * i) = is_skin(colour) ? pack(recolour(changes, unpack(colour)), colour) : colour;
    }
}

float luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Texels darker than half the mean brightness keep only the gain, brighter
// ones get the whole change: the head's shadows stay shadows.
float head_channel(const Change& c, float value, float weight) {
    const float gained = c.gain * value;
    return std::clamp(gained + weight * (full_change(c, value) - gained), 0.0f, 1.0f);
}

void recolour_head(uint8_t* rdram, uint32_t from, uint32_t to, const Changes& changes, Rgb mean) {
    const float mean_luma = std::max(luma(mean), 0.01f);
    for (uint32_t i = 0; i < head_texels; ++i) {
        const uint16_t texel = half(rdram, from + 2 * i);
        if (!is_skin(texel)) {
            half(rdram, to + 2 * i) = texel;
            continue;
        }
        const Rgb c = unpack(texel);
        const float weight = std::clamp((luma(c) / mean_luma - 0.5f) * 2.0f, 0.0f, 1.0f);
        const Rgb out{head_channel(changes.r, c.r, weight), head_channel(changes.g, c.g, weight),
                      head_channel(changes.b, c.b, weight)};
        half(rdram, to + 2 * i) = pack(out, texel);
    }
}

} // namespace

Shades default_shades() { return {{{0, 0x855134}, {0, 0x774A33}, {1, 0x6E3F2E}, {0, 0xE2D6DF}}}; }

void apply_aims(std::string_view text, Shades& shades) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        int shade = 0;
        const auto [shade_end, shade_error] = std::from_chars(entry.data(), entry.data() + equals, shade);
        if (shade_error != std::errc{} || shade_end != entry.data() + equals)
            continue;
        // Like "%6x": at most six hexadecimal digits, the rest ignored.
        const std::string_view colour = entry.substr(equals + 1, 6);
        uint32_t aim = 0;
        const auto [aim_end, aim_error] = std::from_chars(colour.data(), colour.data() + colour.size(), aim, 16);
        if (aim_error != std::errc{} || aim_end == colour.data())
            continue;
        if (shade >= first_shade && shade <= last_shade)
            shades[static_cast<std::size_t>(shade - first_shade)].aim = aim;
    }
}

void build_shades(uint8_t* rdram, const Shades& shades) {
    for (int t = 0; t < shade_count; ++t) {
        const Shade& shade = shades[static_cast<std::size_t>(t)];
        const uint32_t block = block_start[shade.variant];
        const uint32_t reference = reference_colour[shade.variant];
        const Rgb mean = mean_skin(rdram, block);
        const Changes changes{change_for(channel(shade.aim, 16), channel(reference, 16), mean.r),
                              change_for(channel(shade.aim, 8), channel(reference, 8), mean.g),
                              change_for(channel(shade.aim, 0), channel(reference, 0), mean.b)};
        const auto step = static_cast<uint32_t>(t);
        recolour_palette(rdram, block + palette_a_offset, extra_skin_palettes + palette_stride * step, changes);
        recolour_palette(rdram, block + palette_b_offset, second_palettes + palette_stride * step, changes);
        recolour_head(rdram, block + head_offset, extra_skin_heads + head_stride * step, changes, mean);
    }
}

} // namespace quarn::skin
