// The players' console for the routines that action scripts call by
// address: a routine run on player i with the script's words, its yes or
// no, and the generator's draws since a seed.
#pragma once

#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/script_routine_names.hpp>

#include <boot/console_library_names.hpp>

namespace match_test {

inline constexpr uint32_t none = 0xFFFFFFFF;
inline constexpr uint32_t yes = 1;
inline constexpr uint32_t no = 0;

class ScriptConsole : public ControlConsole {
protected:
    uint32_t run(dideve_func_t* routine, uint32_t i, uint32_t a1 = 0, uint32_t a2 = 0) {
        return console.call(routine, {record(i), a1, a2});
    }
    // Seeds the generator so that its next draw below n is one `wanted` takes.
    template <typename Wanted>
    uint32_t seed_first_draw(uint32_t n, Wanted wanted) {
        const uint32_t seed = seed_where([&](uint32_t first, uint32_t) { return wanted(first % n); });
        dideve::memory::word(rdram, boot::rand_state) = seed;
        return seed;
    }
    // How many numbers the game drew since the generator stood at `seed`.
    uint32_t draws_since(uint32_t seed) {
        Generator generator{seed};
        uint32_t count = 0;
        while (generator.state != dideve::memory::word(rdram, boot::rand_state) && count < 10) {
            generator.next();
            ++count;
        }
        return count;
    }
};

} // namespace match_test
