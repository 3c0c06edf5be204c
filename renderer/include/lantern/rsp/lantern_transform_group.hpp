// The interpolation settings of a matrix group, copied whole into the draw
// data for frame matching and interpolation.
#pragma once

#include <cstdint>

namespace Lantern {

struct TransformGroup {
    uint32_t matrixId = 0xFFFFFFFF; // the game's identifier; 0xFFFFFFFF: none
    uint8_t decompose = 1;
    // 0 never interpolate, 1 always, 2 decide automatically.
    uint8_t position = 2;
    uint8_t rotation = 2;
    uint8_t scale = 2;
    uint8_t skew = 2;
    uint8_t perspective = 2;
    uint8_t vertex = 0;
    uint8_t texcoord = 0;
    uint8_t tile = 2;
    uint8_t lookAt = 2;
    uint8_t order = 1;
    uint8_t aspect = 0;
    uint8_t editable = 0; // 1: an edit-by-address command may overwrite it

    friend bool operator==(const TransformGroup&, const TransformGroup&) = default;
};

} // namespace Lantern
