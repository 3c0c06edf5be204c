// The match overlay headless on the real process manager: its routines
// called on the console thread, sprites made by the engine, processes
// started by id and run tick by tick, and what a sprite shows read back
// from console RAM.
#pragma once

#include "main_console.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace match_test {

class OverlayTest : public testing::Test {
protected:
    OverlayTest();

    uint8_t* rdram() { return console.rdram(); }
    uint32_t make_sprite(uint32_t image, float x, float y, float z, uint32_t tag);
    // Starts the process at `entry` with id `id`, runs `ticks` dispatcher
    // passes and ends it: `before` sets the words of each tick (from 1),
    // `after` looks at what it drew.
    void run(uint32_t entry, uint32_t id, uint32_t ticks, const std::function<void(uint32_t)>& before,
             const std::function<void(uint32_t)>& after);
    bool hidden(uint32_t sprite);
    // The image id a sprite shows: the one it was made from or given last.
    uint32_t image_of(uint32_t sprite);
    // The sprite's draw record and a signed half-word of it.
    uint32_t draw_record(uint32_t sprite);
    int16_t draw_half(uint32_t sprite, uint32_t offset);
    void set_draw_half(uint32_t sprite, uint32_t offset, int16_t value);
    float sprite_float(uint32_t sprite, uint32_t offset);

    main_test::MainConsole console;
};

} // namespace match_test
