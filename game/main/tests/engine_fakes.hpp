// Recording fakes of what the main segment's engine calls and is not built
// yet: the product's save-state, replay and glyph hooks, and the game flow's
// first process and sound tables. Every test resets them; a test changes a
// behaviour through the fields below.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine_test {

struct EngineFakes {
    // Product hooks.
    std::function<void(uint8_t*, dideve_context*)> on_pass; // the save-state tick
    size_t passes = 0;
    std::map<uint32_t, uint32_t> glyph_ids; // ids the glyph hook replaces

    // Music lookup: (bank name, cue) to (song file address, song number).
    std::map<std::pair<std::string, uint32_t>, std::pair<uint32_t, uint32_t>> songs;
    // Bank names that stand for three other files.
    std::map<std::string, std::tuple<uint32_t, uint32_t, uint32_t>> bank_files;

    // Game flow: what the game's first process does; it ends at once when
    // unset.
    std::function<void(uint8_t*, dideve_context*)> boot_process;
};

EngineFakes& engine();
void reset_engine();

} // namespace engine_test
