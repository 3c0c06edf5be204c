// What a screen started: the process of an id in the process list, read
// back from console RAM.
#pragma once

#include "main_console.hpp"

#include <main_segment/names.hpp>

#include <dideve/contract.hpp>

#include <cstdint>
#include <vector>

namespace menu_test {

struct StartedProcess {
    uint32_t entry = 0;
    std::vector<uint32_t> arguments; // the four argument words; empty when there is no such process
};

// The first process of the id in the list.
inline StartedProcess started(uint8_t* rdram, uint32_t id) {
    using dideve::memory::word;
    for (uint32_t record : main_test::process_records(rdram)) {
        if (word(rdram, record + main_segment::process::id) != id)
            continue;
        const uint32_t block = word(rdram, record + main_segment::process::stack);
        return {word(rdram, record + main_segment::process::entry),
                {word(rdram, block), word(rdram, block + 4), word(rdram, block + 8), word(rdram, block + 12)}};
    }
    return {};
}

} // namespace menu_test
