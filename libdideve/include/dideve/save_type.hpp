// The kinds of cartridge save memory a game can declare.
#pragma once

#include <cstdint>

namespace dideve {

enum class SaveType : uint32_t {
    None = 0,
    Eep4k = 1,
    Eep16k = 2,
    Sram = 3,
    Flashram = 4,
    AllowAll = 5,
};

} // namespace dideve
