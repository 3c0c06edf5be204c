// The menus' game data planted in crafted RAM (the four menu fonts and the
// formats they print with, pictures of known sizes), and the scene they
// build read back from console RAM: texts by owner, sprites by tag.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace menu_test {

// Every menu font's glyphs are this wide, with no spacing between them.
inline constexpr uint32_t glyph_width = 6;

struct Text {
    std::string string;
    float x;
    float y;
    float z;
    uint32_t colour;
    uint32_t sprite;
    bool hidden;
};

struct Sprite {
    uint32_t record;
    float x;
    float y;
    float z;
    uint32_t image; // the image id it was made from
    bool hidden;
};

// A picture the game loads by its image id.
struct Picture {
    uint32_t id;
    int32_t width;
    int32_t height;
};

// The game's file system with each picture at its image id's file index;
// the game loads them from there. A test starts it once, before any
// picture is loaded.
void start_pictures(main_test::MainConsole& console, std::vector<Picture> pictures);
// The file system with the fonts' sheet and these pictures; fonts 4, 19, 20,
// 21 and 23 descriptors (the menu fonts at their places in the game's data)
// and the caption format; no switch held or pressed.
void plant_menu_data(main_test::MainConsole& console, std::vector<Picture> pictures = {});
// The strings a format prints its last argument with: "<text>".
void write_string(main_test::MainConsole& console, uint32_t address, const std::string& text);

// The switch words the menus read for a port: the direction code held and
// the buttons pressed this frame; the other ports keep theirs.
void set_switches(uint8_t* rdram, uint32_t port, uint32_t direction, uint32_t pressed);

// In the order they were printed; the strings without their escape codes.
// Logic frames with the display on or off: each retrace's picture is
// reported done before the next. No retrace polls the switches, so the
// words set_switches plants stay as planted.
void frames(main_test::Scheduler& scheduler, uint32_t count);

std::vector<Text> texts_of(uint8_t* rdram, uint32_t owner);
std::vector<Sprite> sprites_tagged(uint8_t* rdram, uint32_t tag);

} // namespace menu_test
