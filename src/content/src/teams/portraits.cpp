/*
 * Paints a player's face as RGBA from one of two stored half faces, over a dimmed club colour.
 * quarn_portrait picks the half face by skin tone, tint turns its palette into shades of that
 * tone, and the result is mirrored onto a small canvas and sampled up into the output. Both images
 * are read once, under a lock, and kept for later calls. If the chosen one is missing or of
 * another size, it returns false and leaves the outputs as they were.
 */
#include "portrait_faces.hpp"

#include <content/portraits.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace quarn {

namespace {

constexpr int face_width = 16;
constexpr int face_height = 64;
constexpr int canvas_width = 32;
constexpr int canvas_height = 64;
constexpr float scale = 2.6f;
constexpr uint32_t default_background = 0xB8C4DA;
constexpr int default_tone = 3;

constexpr std::array<uint32_t, 6> portrait_skin{0x5E3628, 0xC08A66, 0x93603F, 0x7E5037, 0x6E412F, 0xE4BA9E};

const std::map<std::string, uint32_t>& helmet() {
    static const std::map<std::string, uint32_t> colours{
        {"ARI", 0xF4F4F4}, {"ATL", 0x1A1A1A}, {"BAL", 0x241773}, {"BUF", 0xF4F4F4}, {"CAR", 0x1A1A1A},
        {"CHI", 0x0B162A}, {"CIN", 0xFB4F14}, {"CLE", 0xFF3C00}, {"DAL", 0x8C9AA5}, {"DEN", 0x0A2343},
        {"DET", 0xB0B7BC}, {"GB", 0x203731},  {"HOU", 0x03202F}, {"IND", 0xF4F4F4}, {"JAX", 0x101820},
        {"KC", 0xE31837},  {"LAC", 0xF4F4F4}, {"LAR", 0x003594}, {"LV", 0xA5ACAF},  {"MIA", 0xF4F4F4},
        {"MIN", 0x4F2683}, {"NE", 0x0C2340},  {"NO", 0xD3BC8D},  {"NYG", 0x0B162A}, {"NYJ", 0x125740},
        {"PHI", 0x004C54}, {"PIT", 0xFFB612}, {"SEA", 0x002244}, {"SF", 0xB3995D},  {"TB", 0x34302B},
        {"TEN", 0x0C2340}, {"WAS", 0x5A1414}};
    return colours;
}

struct Colour {
    float red = 0;
    float green = 0;
    float blue = 0;
    bool opaque = false;

    float luma() const { return 0.3f * red + 0.59f * green + 0.11f * blue; }
    bool warm() const { return blue <= red; }
};

Colour colour_of(uint16_t v) {
    // Five bits each of red, green and blue from the top, then one opacity bit: 0xF801 is opaque
    // pure red.
    return {static_cast<float>(v >> 11) / 31.0f, static_cast<float>((v >> 6) % 32) / 31.0f,
            static_cast<float>((v >> 1) % 32) / 31.0f, (v & 1) != 0};
}

uint8_t channel_byte(float c, float rel) {
    float v = c * rel;
    // Above 0.9 the curve flattens so that highlights approach white without clipping: 1.0 becomes
    // about 0.963, stored as 246.
    if (v > 0.9f)
        v = 0.9f + 0.1f * (1.0f - std::exp((v - 0.9f) / -0.1f));
    return static_cast<uint8_t>(std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct Tinted {
    std::array<std::array<uint8_t, 4>, 16> palette{};
};

Tinted tint(const Ci4& face, int tone) {
    std::array<Colour, 16> colours;
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = colour_of(face.palette[i]);
    // The lower half of the half face is skin: its warm colours set the
    // face's own brightness.
    double sum = 0;
    int count = 0;
    float largest = 0;
    // Needs at least 512 pixels or the subtraction wraps; quarn_portrait's size check ensures
    // 1024. These are file rows 32 to 63, which end up in canvas rows 31 to 0.
    for (std::size_t i = face.pixels.size() - 512; i < face.pixels.size(); ++i) {
        const Colour& c = colours[face.pixels[i]];
        if (!c.opaque || !c.warm())
            continue;
        sum += c.luma();
        ++count;
        largest = std::max(largest, c.luma());
    }
    // With no opaque warm pixel the mean is taken as 0.5; the floor of 0.01 keeps the divisions
    // below finite.
    const float mean = std::max(count > 0 ? static_cast<float>(sum / count) : 0.5f, 0.01f);
    Colour darkest{};
    float darkest_luma = 1.0f;
    for (const Colour& c : colours) {
        if (c.opaque && c.warm() && c.luma() < darkest_luma) {
            darkest = c;
            darkest_luma = c.luma();
        }
    }
    // Replaces every cold colour, so that blues turn into deep skin shadow; with no warm entry to
    // start from it is black.
    const Colour half_dark{darkest.red / 2, darkest.green / 2, darkest.blue / 2, true};
    const uint32_t skin = portrait_skin[static_cast<std::size_t>(tone)];
    const std::array<float, 3> target{static_cast<float>(skin >> 16) / 255.0f,
                                      static_cast<float>((skin >> 8) & 0xFF) / 255.0f,
                                      static_cast<float>(skin & 0xFF) / 255.0f};
    float k = 1;
    // Squeezes highlights so that the brightest sampled pixel reaches at most 0.95 in the tone's
    // strongest channel. Tone 3 has 126/255 = 0.494 there; with largest/mean at 2.5, k is (1.923 -
    // 1) / 1.5 = 0.615, and 0.494 * (1 + 1.5 * 0.615) is 0.95. The test above keeps the divisor
    // from being zero.
    if (largest / mean > 1)
        k = std::min((0.95f / std::max({target[0], target[1], target[2]}) - 1) / (largest / mean - 1), 1.0f);
    Tinted tinted;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Colour& source = colours[i].warm() ? colours[i] : half_dark;
        float rel = source.luma() / mean;
        if (rel > 1)
            rel = 1 + (rel - 1) * k;
        for (std::size_t c = 0; c < 3; ++c)
            tinted.palette[i][c] = channel_byte(target[c], rel);
        tinted.palette[i][3] = colours[i].opaque ? 255 : 0;
    }
    return tinted;
}

} // namespace

bool quarn_portrait(int skin, const std::string& team, std::vector<uint8_t>& rgba, int& width, int& height) {
    static std::mutex lock;
    static std::array<std::optional<Ci4>, 2> faces;
    static bool read = false;
    std::lock_guard guard(lock);
    if (!read) {
        // Set before the reads, so a file that fails is not tried again.
        read = true;
        faces[0] = read_ci4("facea.wms");
        faces[1] = read_ci4("faceb.wms");
    }
    const int tone = skin >= 0 && skin <= 5 ? skin : default_tone;
    // Tones 0 and 4 use the second face, the others the first.
    const std::optional<Ci4>& face = faces[tone % 4 == 0 ? 1 : 0];
    if (!face || face->width != face_width || face->height != face_height)
        return false;
    const Tinted tinted = tint(*face, tone);

    std::array<std::array<uint8_t, 4>, canvas_width * canvas_height> canvas{};
    for (int u = 0; u < face_height; ++u) {
        for (int i = 0; i < face_width; ++i) {
            const auto& colour = tinted.palette[face->pixels[static_cast<std::size_t>(u * face_width + i)]];
            // The image is flipped: file row 0 goes to canvas row 63. Column 0 lands on both
            // edges, 0 and 31, and column 15 on the middle pair.
            const int row = (canvas_height - 1 - u) * canvas_width;
            canvas[static_cast<std::size_t>(row + i)] = colour;
            canvas[static_cast<std::size_t>(row + canvas_width - 1 - i)] = colour;
        }
    }
    const auto found = helmet().find(team);
    const uint32_t club = found == helmet().end() ? default_background : found->second;
    const std::array<uint8_t, 3> background{static_cast<uint8_t>(static_cast<double>(club >> 16) * 0.7),
                                            static_cast<uint8_t>(static_cast<double>((club >> 8) & 0xFF) * 0.7),
                                            static_cast<uint8_t>(static_cast<double>(club & 0xFF) * 0.7)};

    width = static_cast<int>(portrait_width);
    height = static_cast<int>(portrait_height);
    rgba.assign(static_cast<std::size_t>(portrait_width) * portrait_height * 4, 0);
    for (unsigned y = 0; y < portrait_height; ++y) {
        for (unsigned x = 0; x < portrait_width; ++x) {
            // Maps each output pixel's centre back to the canvas, with the mirror seam at x = 48.
            // At x = 5 the result is -0.35, which floor takes to -1, outside; a bare cast would
            // give 0 and widen the edge column.
            const int cx = static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - 48.0f) / scale + 16.0f));
            const int cy = static_cast<int>(std::floor((static_cast<float>(y) + 0.5f - 35.0f) / scale + 15.0f));
            uint8_t* out = &rgba[(static_cast<std::size_t>(y) * portrait_width + x) * 4];
            const bool inside = cx >= 0 && cx < canvas_width && cy >= 0 && cy < 31;
            const auto* pixel = inside ? &canvas[static_cast<std::size_t>(cy * canvas_width + cx)] : nullptr;
            for (std::size_t c = 0; c < 3; ++c)
                out[c] = pixel != nullptr && (*pixel)[3] != 0 ? (*pixel)[c] : background[c];
            out[3] = 255;
        }
    }
    return true;
}

} // namespace quarn
