/*
 * Turns a player id taken from a request path into a 24-bit BMP held in a string. The id is
 * decoded and checked first, then resolved to a roster player whose skin and team select the RGBA
 * pixels, and these are flattened onto the page's background. An empty string stands for every
 * handled failure, so a caller has one thing to test.
 */
#include "roster_room.hpp"

#include <content/portraits.hpp>
#include <content/rosters.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace quarn::roster_room {
namespace {

// The page's image background, under the portrait's transparent parts.
constexpr int background[3] = {24, 40, 78};

// Lowest byte first, as BMP headers store their numbers: 54 becomes the bytes 54, 0, 0, 0.
void put32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(value >> (8 * i));
}

bool id_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '-'; }

} // namespace

std::string bmp(const unsigned char* rgba, int width, int height) {
    // Rows are padded to a multiple of four bytes: a width of 5 has 15 bytes of colour and takes
    // 16.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::string out(54 + row * height, '\0');
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<uint32_t>(out.size()));
    put32(out, 10, 54);
    put32(out, 14, 40);
    put32(out, 18, static_cast<uint32_t>(width));
    put32(out, 22, static_cast<uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    for (int r = 0; r < height; ++r) {
        // A positive height in the header means the bottom row is stored first, so output row 0
        // reads the last source row.
        const unsigned char* source = rgba + static_cast<size_t>(height - 1 - r) * width * 4;
        char* stored = out.data() + 54 + r * row;
        for (int x = 0; x < width; ++x) {
            // An alpha of 0 leaves the background and 255 the source colour. Channels are stored
            // blue first, hence the 2 - c.
            const double a = source[x * 4 + 3] / 255.0;
            for (int c = 0; c < 3; ++c)
                stored[x * 3 + 2 - c] =
                    static_cast<char>(static_cast<int>(source[x * 4 + c] * a + background[c] * (1 - a)));
        }
    }
    return out;
}

std::string portrait_bmp(const std::string& path) {
    // Only the upper-case escape of ':' is decoded.
    std::string id;
    for (size_t at = 0; at < path.size(); ++at) {
        const bool colon = path.compare(at, 3, "%3A") == 0;
        id += colon ? ':' : path[at];
        at += colon ? 2 : 0;
    }
    if (id.empty() || !std::all_of(id.begin(), id.end(), id_character))
        return {};
    const std::optional<RosterPlayer> player = roster_player(id);
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    // The size test keeps bmp, which gets a bare pointer, from reading past the end of the pixels.
    if (!player || !quarn_portrait(player->skin, player->team, pixels, width, height) || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * height * 4)
        return {};
    return bmp(pixels.data(), width, height);
}

} // namespace quarn::roster_room
