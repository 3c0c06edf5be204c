// Save states taken inside a wait of game code on crafted RAM: the wait
// freezes the thread at a chosen count (console RAM, the register file and
// the call-site stack kept, the host stack abandoned by a throw), and a
// resume puts them back and enters the outermost function again with the
// stack replaying.
#pragma once

#include <divederirid/context.hpp>
#include <resumable/site_stack.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resume_test {

// Thrown where a save state leaves the thread.
struct Abandoned {};

struct Frozen {
    size_t freeze_at = 0; // wait number to freeze in, 0 for none
    size_t waits = 0;
    std::vector<uint8_t> ram;
    dideve_context ctx{};
    SiteStack stack{};
};

Frozen& frozen();

// A wait: a resumed thread carries on here; the chosen wait of a first run
// is frozen.
void frozen_wait(uint8_t* rdram, dideve_context* ctx);

// A call from the test's caller frame with a0-a3 and marked saved
// registers.
dideve_context call_context(const std::vector<uint32_t>& arguments, uint32_t stack_pointer);

// Puts the frozen RAM, registers and call-site stack back and runs
// `function` to its end; the register file afterwards.
dideve_context resume_frozen(uint8_t* rdram, dideve_func_t* function);

} // namespace resume_test
