// Whether a console record lies wholly inside the console RAM a snapshot
// holds. Addresses come from console RAM, and after a load from a file, so
// every walk checks them before it reads.
#pragma once

#include <divederirid/console_records.hpp>

#include <cstdint>

namespace quarn {

inline bool record_in_ram(uint32_t address, uint32_t size) {
    using dideve::memory::console_base;
    using dideve::memory::console_memory_size;
    return address >= console_base && (address & 3) == 0 && size <= console_memory_size &&
           address - console_base <= console_memory_size - size;
}

inline bool thread_in_ram(int32_t thread) { return record_in_ram(static_cast<uint32_t>(thread), sizeof(OSThread_t)); }

// A process record runs up to the end of the thread record it embeds.
inline constexpr uint32_t process_record_size = 0x30 + sizeof(OSThread_t);

} // namespace quarn
