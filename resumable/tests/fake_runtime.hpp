// Link-time stand-ins for the runtime calls the test game makes, and a
// console to run it on.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace fake_runtime {

// What the test game's park and receive calls do; both default to returning
// at once (the receive delivers message 7).
inline std::function<void(uint8_t*, dideve_context*)> on_stop;
inline std::function<void(uint8_t*, dideve_context*)> on_receive;

void reset();

struct Console {
    std::vector<uint8_t> ram = std::vector<uint8_t>(dideve::memory::console_memory_size);
    uint8_t* rdram() { return ram.data(); }
};

} // namespace fake_runtime
