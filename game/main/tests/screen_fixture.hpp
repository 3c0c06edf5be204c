// The flow's screens headless on the real process manager: the menu fonts
// and pictures planted in crafted RAM, the screen called by a test process,
// and before every pass of the dispatcher (one tick) the test's script,
// which sets the controller words and notes what the screen shows.
#pragma once

#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_scene.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace screen_test {

// Pictures 16 x 16 at image ids first_picture .. first_picture + 63.
inline constexpr uint32_t first_picture = 0x0A000101;
inline constexpr uint32_t picture_count = 64;
inline uint32_t picture(uint32_t n) { return first_picture + n; }
// Image ids of the screens' own pictures, each there as a 16 x 16 picture.
inline constexpr uint32_t screen_pictures[] = {
    0x0A00043A, 0x0A000635, 0x0A000312, 0x0A000115, 0x0A000116, 0x0A0003B1, 0x0A0003B5, 0x0A000444, 0x0A000445,
    0x0A0003B2, 0x0A0003B3, 0x0A0000C8, 0x0A000733, 0x0A00073B, 0x0A00073A, 0x0A0006C0, 0x0A000632, 0x0A000633,
    0x0A000634, 0x0A00022F, 0x0A0001B1, 0x0A0002CE, 0x0A0000E1, 0x0A000722, 0x0A000117, 0x0A000787, 0x0A0004DA,
    0x0A0004DB, 0x0A0007A4, 0x0A00048F, 0x0A00078B, 0x0A000385, 0x0A0001F0, 0x0A00006D, 0x0A00006E, 0x0A00006F,
    0x0A000070, 0x0A0000D0, 0x0A0000D1, 0x0A000680, 0x0A000682, 0x0A0001AF, 0x0A0001F5, 0x0A0001B0, 0x0A00015C,
    0x0A00015E, 0x0A00015D, 0x0A00039E, 0x0A00039F, 0x0A0004C5, 0x0A0004C6, 0x0A0004C7, 0x0A0004C8, 0x0A0004CA,
    0x0A00058D, 0x0A000590, 0x0A0006BB, 0x0A0006BC, 0x0A0006B9, 0x0A000062, 0x0A000068, 0x0A000071, 0x0A000072,
    0x0A000073, 0x0A000074, 0x0A000075, 0x0A00007A, 0x0A0003D1, 0x0A0003D2, 0x0A00019E, 0x0A00019F, 0x0A0002E5,
    0x0A0004A9, 0x0A00058F, 0x0A0002F2, 0x0A0002F3, 0x0A00017A, 0x0A00017B, 0x0A00017C, 0x0A00018C, 0x0A0000B0,
    0x0A0000B2, 0x0A000152, 0x0A000155, 0x0A000153, 0x0A0000A7, 0x0A000619, 0x0A00061E, 0x0A000622, 0x0A00040C,
    0x0A000411, 0x0A000412, 0x0A0004E7, 0x0A0004EF, 0x0A0004F5, 0x0A000085, 0x0A0002D1, 0x0A00072B, 0x0A0000AB,
    0x0A0000A8, 0x0A0004EA, 0x0A000397, 0x0A000157, 0x0A0004B0, 0x0A000084, 0x0A000187, 0x0A000188, 0x0A000189,
    0x0A0004D9, 0x0A0000A5, 0x0A000474, 0x0A000457, 0x0A0003CA, 0x0A0000A6, 0x0A0003C7, 0x0A000467, 0x0A0000B6,
    0x0A0000B7, 0x0A000318, 0x0A000317, 0x0A000512, 0x0A000513, 0x0A000511, 0x0A000782, 0x0A000783, 0x0A000784,
    0x0A000785, 0x0A000786, 0x0A00063E, 0x0A000781};
// An image id whose file is not there.
inline constexpr uint32_t missing_picture = 0x0A000600;
inline constexpr uint32_t test_process_name = 0x806F0100;

// The fonts, pictures, panel tiles, screen resources and code table the
// screens need, four ticks a second.
void plant_screen_data(main_test::MainConsole& console);

// The screen's call: the test process runs it with its register file.
using ScreenCall = std::function<void(uint8_t* rdram, dideve_context* ctx)>;

class ScreenTest : public testing::Test {
protected:
    void SetUp() override;

    uint8_t* rdram() { return console.rdram(); }
    // Runs `screen` as a process (or a process entry with its argument block
    // at `arguments`) until it returns, at most `limit` ticks; after each
    // tick but the last `each_tick` runs with the tick's number from 1, and
    // the words it sets are what the next tick reads. The ticks run.
    uint32_t run(ScreenCall screen, uint32_t limit = 2000);
    uint32_t run_entry(dideve_func_t* entry, uint32_t arguments, uint32_t limit = 2000);
    // Runs a routine with a0-a3 and stack words as the test process; its v0.
    uint32_t run_call(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<uint32_t> stack_words = {},
                      uint32_t limit = 2000);
    // An image sprite made outside any screen.
    uint32_t make_sprite(uint32_t id, float x, float y, float z, uint32_t tag);
    // The port's held direction code and pressed buttons from now on.
    void set_switches(uint32_t port, uint32_t direction, uint32_t pressed) {
        menu_test::set_switches(rdram(), port, direction, pressed);
    }
    // The buttons and directions held on all four ports, port p in bits
    // 8p .. 8p + 7.
    void hold(uint32_t held) { dideve::memory::word(rdram(), main_segment::player_current) = ~held; }
    std::vector<std::string> strings_of(uint32_t owner);

    main_test::MainConsole console;
    std::function<void(uint32_t tick)> each_tick;

public:
    // `overlays`: sections beside the front-end and tournament overlays whose
    // functions answer calls by address once a test loads them.
    explicit ScreenTest(std::vector<game_code::Section> overlays = {});
};

} // namespace screen_test
