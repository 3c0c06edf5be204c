// Recording fakes of what the main segment's engine calls and is not built
// yet: the product's save-state, replay and glyph hooks, and the game flow's
// first process. Every test resets them; a test changes a behaviour through
// the fields below.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine_test {

struct EngineFakes {
    // Product hooks.
    std::function<void(uint8_t*, dideve_context*)> on_pass; // the save-state tick
    size_t passes = 0;
    std::map<uint32_t, uint32_t> glyph_ids;                    // ids the glyph hook replaces
    std::vector<std::pair<uint32_t, uint32_t>> glyph_requests; // image id, owner kind
    std::vector<int32_t> glyph_owners;                         // controllers given to the glyph rows
    uint32_t video_line = 0;

    // Game flow: what the game's first process does; it ends at once when
    // unset.
    std::function<void(uint8_t*, dideve_context*)> boot_process;
    // What the flow called of code not built yet, in order.
    std::vector<std::string> flow_calls;
    // What the match's play choice leaves in console RAM (the two teams'
    // play records); nothing when unset.
    std::function<void(uint8_t*)> play_choice;
};

EngineFakes& engine();
void reset_engine();

} // namespace engine_test
