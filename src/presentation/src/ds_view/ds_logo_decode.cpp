// A team logo from the game's own image file: its pixels as RGBA, the
// aspect it is drawn at, and the colour that stands out in it. Every size
// and offset is checked against the file in 64-bit arithmetic before a byte
// is read, so a damaged file is refused rather than read past its end.
#include "ds_drive_sections.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace quarn::ds {

namespace {

constexpr uint64_t header_size = 32;
constexpr uint32_t largest_side = 1024;
constexpr uint32_t four_bit = 16;
constexpr uint32_t eight_bit = 0;
constexpr uint32_t direct_a = 8;
constexpr uint32_t direct_b = 19;
// Rows are stored bottom row first when this bit of the flags' last byte
// is set.
constexpr uint8_t bottom_first = 0x02;

uint32_t big_word(const std::vector<uint8_t>& file, size_t at) {
    return static_cast<uint32_t>(file[at]) << 24 | static_cast<uint32_t>(file[at + 1]) << 16 |
           static_cast<uint32_t>(file[at + 2]) << 8 | file[at + 3];
}

bool side_in_range(uint32_t side) { return side >= 1 && side <= largest_side; }

// Where a pixel's two colour bytes lie, for each format the panel reads.
class ColourSource {
public:
    // False when the format is unknown or the data too short for it.
    bool open(const std::vector<uint8_t>& file, uint32_t format, uint64_t pixels) {
        format_ = format;
        const uint64_t data = file.size() - header_size;
        switch (format) {
        case four_bit:
            palette_ = header_size + pixels / 2;
            return data >= pixels / 2 + 32;
        case eight_bit: {
            const uint64_t padded = (pixels + 7) / 8 * 8;
            palette_ = header_size + padded;
            return data >= padded + 512;
        }
        case direct_a:
        case direct_b:
            return data >= 2 * pixels;
        default:
            return false;
        }
    }

    // The offset in the file of pixel i's colour.
    uint64_t colour_at(const std::vector<uint8_t>& file, uint64_t i) const {
        switch (format_) {
        case four_bit: {
            const uint8_t both = file[header_size + i / 2];
            const uint8_t index = i % 2 == 0 ? both >> 4 : both & 0x0F;
            return palette_ + 2u * index;
        }
        case eight_bit:
            return palette_ + 2u * file[header_size + i];
        default:
            return header_size + 2 * i;
        }
    }

private:
    uint32_t format_ = 0;
    uint64_t palette_ = 0;
};

uint8_t widen(uint32_t channel) { return static_cast<uint8_t>(channel * 255 / 31); }

// RGBA 5-5-5-1, red in the first byte's top bits.
void convert(uint8_t b0, uint8_t b1, uint8_t* out) {
    const uint32_t both = static_cast<uint32_t>(b0) << 8 | b1;
    out[0] = widen(b0 >> 3);
    out[1] = widen((both >> 6) & 31);
    out[2] = widen((b1 >> 1) & 31);
    out[3] = (b1 & 1) != 0 ? 255 : 0;
}

struct Bucket {
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
    uint64_t count = 0;
};

// The average of the most common 12-bit colour cell among the opaque,
// bright and coloured pixels; "" when no cell holds 20 pixels.
std::string primary_colour(const std::vector<uint8_t>& rgba) {
    std::map<uint32_t, Bucket> cells;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const uint8_t r = rgba[i];
        const uint8_t g = rgba[i + 1];
        const uint8_t b = rgba[i + 2];
        const uint8_t most = std::max({r, g, b});
        const uint8_t least = std::min({r, g, b});
        if (rgba[i + 3] <= 159 || most <= 47 || most - least <= 47) {
            continue;
        }
        Bucket& cell = cells[static_cast<uint32_t>(r >> 4) << 8 | (g & 0xF0u) | static_cast<uint32_t>(b >> 4)];
        cell.red += r;
        cell.green += g;
        cell.blue += b;
        cell.count++;
    }
    const Bucket* winner = nullptr;
    for (const auto& [key, cell] : cells) {
        if (winner == nullptr || cell.count > winner->count) {
            winner = &cell;
        }
    }
    if (winner == nullptr || winner->count <= 19) {
        return "";
    }
    char colour[8];
    std::snprintf(colour, sizeof(colour), "#%02x%02x%02x", static_cast<unsigned>(winner->red / winner->count),
                  static_cast<unsigned>(winner->green / winner->count),
                  static_cast<unsigned>(winner->blue / winner->count));
    return colour;
}

} // namespace

std::optional<Logo> decode_logo(const std::vector<uint8_t>& file) {
    if (file.size() < header_size) {
        return std::nullopt;
    }
    Logo logo;
    const uint32_t format = big_word(file, 4);
    logo.width = big_word(file, 8);
    logo.height = big_word(file, 12);
    logo.shown_width = big_word(file, 16);
    logo.shown_height = big_word(file, 20);
    if (!side_in_range(logo.width) || !side_in_range(logo.height)) {
        return std::nullopt;
    }
    const uint64_t pixels = static_cast<uint64_t>(logo.width) * logo.height;
    ColourSource source;
    if (!source.open(file, format, pixels)) {
        return std::nullopt;
    }
    const bool flipped = (file[3] & bottom_first) != 0;
    logo.rgba.assign(pixels * 4, 0);
    for (uint64_t i = 0; i < pixels; ++i) {
        const uint64_t x = i % logo.width;
        const uint64_t y = i / logo.width;
        const uint64_t at = flipped ? x + logo.width * (logo.height - 1 - y) : i;
        const uint64_t colour = source.colour_at(file, i);
        convert(file[colour], file[colour + 1], &logo.rgba[at * 4]);
    }
    logo.primary = primary_colour(logo.rgba);
    const bool shown_size = side_in_range(logo.shown_width) && side_in_range(logo.shown_height);
    logo.aspect = shown_size ? static_cast<float>(logo.shown_width) / static_cast<float>(logo.shown_height)
                             : static_cast<float>(logo.width) / static_cast<float>(logo.height);
    return logo;
}

} // namespace quarn::ds
