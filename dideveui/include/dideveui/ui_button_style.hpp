// The colour families that buttons of every kind take.
#pragma once

#include <cstdint>

namespace dideveui {

enum class ButtonStyle : int32_t {
    Primary = 0,
    Secondary = 1,
    Neutral = 2,
    Success = 3,
    Warning = 4,
    Danger = 5,
    Ghost = 6
};

} // namespace dideveui
