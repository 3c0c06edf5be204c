// Painted receiver routes: the play the offense called, read from the
// game's own records, turned into flat ribbons with arrow heads on the field
// and packed into display-list words that the game's own microcode draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dideve::config {
class Config;
}

namespace playart {

// Reads the word at a console address; false (and nothing stored) for an
// address that may not be read.
using Reader = std::function<bool(uint32_t address, int32_t& value)>;

struct Point {
    float x = 0;
    float y = 0;
};

enum Cut : int { cut_first_break = 1, cut_full = 2 };

struct Style {
    float half_width = 3.5f;
    float head_length = 9.0f;
    float head_half_width = 5.5f;
    float lift = 0.8f;
};

struct Vertex {
    float x = 0;
    float y = 0; // the height
    float z = 0;
    uint32_t rgba = 0;
};

struct Prim {
    Vertex vertices[4];
    int32_t vertex_count = 0;
    uint8_t triangles[2][3] = {};
    int32_t triangle_count = 0;
};

struct ArtResult {
    uint32_t play = 0;
    uint32_t flags = 0;
    int32_t legs[3] = {0, 0, 0};
    const char* reason = nullptr; // null when routes were built
};

ArtResult build_art(const Reader& read, int side, Cut cut, const Style& style, const uint32_t (&colours)[3],
                    std::vector<Prim>& prims);
// The points a route program visits from `start`, `start` first, in route
// units.
std::vector<Point> walk(const Reader& read, uint32_t route, Point start, bool mirrored, Cut cut);
// Ribbon primitives along world points on the ground plane (x, z pairs).
void ribbon(const std::vector<Point>& points, uint32_t rgba, const Style& style, std::vector<Prim>& prims);

struct ListOptions {
    bool ztest = true;
    uint32_t tag_open[4] = {0x6400000C, 0xB4000000, 0x02031555, 0x00000000};
    uint32_t tag_close[2] = {0x6400000D, 0x00000001};
    bool tagged = true;
};

// The display-list words drawing the primitives when placed at console
// address `address`; empty for no primitives.
std::vector<uint32_t> build_list(uint32_t address, const std::vector<Prim>& prims, const ListOptions& options);
// The start of the remembered display-list buffer holding the address; 0
// when none does.
uint32_t list_of(uint32_t address);

} // namespace playart

namespace quarn {

// The Rules tab's "play_art" choice.
void add_play_art_option(dideve::config::Config& rules);
// The live command "PLAYART" with the rest of its line.
void play_art_live(const std::string& text);

} // namespace quarn

extern "C" {
// Every graphics task's display list, as the task starts.
uint32_t quarn_play_art_list(uint32_t list);
// After each camera load of the game's frame builder.
void quarn_play_art_camera(uint8_t* rdram, uint32_t list_variable, uint32_t camera, uint32_t earlier_loads);
}
