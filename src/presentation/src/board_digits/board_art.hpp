// The stadium boards: which game image each one is, how its texture is
// laid out and where its digits go, and the two digit fonts.
#pragma once

#include <array>
#include <cstdint>

namespace quarn::board {

// A board's digits are either board-font glyphs at (x, y) or dot glyphs in
// a column x of the dot rows.
struct Spot {
    int x = -1; // -1: the board has no such digit
    int y = 0;
};

struct Board {
    uint32_t file; // the image is 0x0A000000 + file
    int width;     // texels
    int rows;      // texture rows the digits and the mirror reach
    int glyph_w;   // 0 for a dot board
    int glyph_h;
    uint8_t lit; // nibbles of a set and a clear bit
    uint8_t unlit;
    bool scores;   // draws both teams' scores
    bool mirrored; // mirrored once after each load
    Spot period;
    Spot down;
    std::array<Spot, 2> to_go; // tens, units
    std::array<Spot, 2> ball_on;
    std::array<Spot, 2> score_a;
    std::array<Spot, 2> score_b;
    std::array<Spot, 2> minutes;
    std::array<Spot, 2> seconds;
};

inline constexpr Spot none{};

// Slots 0-2 share their digit places; slot 3 is a narrower board without
// scores; slots 4 and 5 are dot boards.
inline constexpr std::array<Board, 6> boards_table = {{
    {1418,
     128,
     32,
     5,
     7,
     5,
     8,
     true,
     true,
     {29, 18},
     {11, 7},
     {{{55, 7}, {62, 7}}},
     {{{105, 7}, {112, 7}}},
     {{{72, 18}, {79, 18}}},
     {{{89, 18}, {96, 18}}},
     {{none, none}},
     {{none, none}}},
    {1183,
     128,
     32,
     5,
     7,
     5,
     3,
     true,
     true,
     {29, 18},
     {11, 7},
     {{{55, 7}, {62, 7}}},
     {{{105, 7}, {112, 7}}},
     {{{72, 18}, {79, 18}}},
     {{{89, 18}, {96, 18}}},
     {{none, none}},
     {{none, none}}},
    {1584,
     128,
     32,
     5,
     7,
     4,
     1,
     true,
     true,
     {29, 18},
     {11, 7},
     {{{55, 7}, {62, 7}}},
     {{{105, 7}, {112, 7}}},
     {{{72, 18}, {79, 18}}},
     {{{89, 18}, {96, 18}}},
     {{none, none}},
     {{none, none}}},
    {1419,
     64,
     44,
     5,
     8,
     10,
     1,
     false,
     false,
     {28, 36},
     {9, 26},
     {{{44, 26}, {50, 26}}},
     {{{26, 15}, {31, 15}}},
     {{none, none}},
     {{none, none}},
     {{none, none}},
     {{none, none}}},
    {128,
     128,
     23,
     0,
     0,
     1,
     2,
     false,
     false,
     none,
     none,
     {{none, none}},
     {{{47, 0}, {58, 0}}},
     {{none, none}},
     {{none, none}},
     {{{78, 0}, {89, 0}}},
     {{{103, 0}, {114, 0}}}},
    {366,
     128,
     23,
     0,
     0,
     1,
     2,
     false,
     false,
     {96, 0},
     {4, 0},
     {{{70, 0}, {81, 0}}},
     {{none, none}},
     {{none, none}},
     {{none, none}},
     {{none, none}},
     {{none, none}}},
}};

inline constexpr int blank = 10;

// 7 rows of 5 bits, top row first, bit 0x10 the leftmost column.
inline constexpr uint8_t board_font[11][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0, 0, 0, 0, 0, 0, 0},
};

// 5 rows of 3 bits, top row first: 4 the left dot, 2 the middle, 1 the right.
inline constexpr uint8_t dot_font[11][5] = {
    {7, 5, 5, 5, 7}, {2, 2, 2, 2, 2}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 0, 0, 0},
};

} // namespace quarn::board
