// The game data the console libraries read from the ROM image, planted in
// crafted console RAM with the values a C library of this kind holds.
#pragma once

#include <cstdint>

namespace boot_test {

// Character classes for ASCII: space, lower case, digit.
void plant_character_classes(uint8_t* rdram);

} // namespace boot_test
