// The players' console for the routines that action scripts call by
// address and the match's short processes: a routine run on player i with
// the script's words, its yes or no, the generator's draws since a seed,
// and a process run pass by pass on the dispatcher.
#pragma once

#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/script_routine_names.hpp>

#include "menu_scene.hpp"

#include <boot/console_library_names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <array>
#include <functional>

namespace match_test {

inline constexpr uint32_t none = 0xFFFFFFFF;
inline constexpr uint32_t yes = 1;
inline constexpr uint32_t no = 0;
inline constexpr uint32_t process_name = 0x806F0700;
inline constexpr uint32_t test_id = 0x777;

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
    // Starts `entry` with its four argument words on the dispatcher, runs
    // `count` passes and ends whatever is left of it; `each` looks after
    // each pass.
    void passes(uint32_t entry, std::array<uint32_t, 4> words, uint32_t count,
                const std::function<void(uint32_t)>& each) {
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, test_id, entry, words[0]}, {words[1], words[2], words[3]});
            for (uint32_t pass = 1; pass <= count; ++pass) {
                menu_test::frames(scheduler, 1);
                each(pass);
            }
            scheduler.call(func_80275058, {test_id, 0xFFFFFFFF});
        });
    }
    bool running(uint32_t id) {
        for (uint32_t at = dideve::memory::word(rdram, main_segment::process_list); at != 0;
             at = dideve::memory::word(rdram, at + main_segment::process::next))
            if (dideve::memory::word(rdram, at + main_segment::process::id) == id)
                return true;
        return false;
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
