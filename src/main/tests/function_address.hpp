// Where a translated function of the game lies in console memory, by its
// section's function list.
#pragma once

#include <main_segment/functions.hpp>

#include <span>

namespace quarn_test {

// The function's console address, or 0 when the list does not hold it.
inline uint32_t address_of(dideve_func_t* function,
                           std::span<const game_code::SectionFunction> functions = main_segment::section().functions) {
    for (const game_code::SectionFunction& entry : functions) {
        if (entry.func == function) {
            return entry.vram;
        }
    }
    return 0;
}

} // namespace quarn_test
