// The realism rules latched at the VS screen for the match that follows;
// only the game thread reads and writes them, one console thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quarn::rules {

struct Realism {
    int32_t first_down = 30;
    int32_t touchback = 20;
    int32_t two_point = 90;
    bool pat_miss = false;
    bool overtime_one = false;
};

Realism& realism_in_force();
// The value selected for a realism rule, its first when out of range.
int32_t realism_value(size_t rule);

} // namespace quarn::rules
