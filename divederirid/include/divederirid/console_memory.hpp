// The host block that holds console RAM: 4 GiB of address space reserved with
// no access, of which the first 512 MiB are readable and writable. Any 32-bit
// offset from the base therefore lands inside the reservation, and a stray
// access beyond the writable part faults instead of touching host memory.
#pragma once

#include <cstdint>
#include <optional>

namespace divederirid {

class ConsoleMemory {
public:
    // Empty when the host refuses the reservation or the access change.
    static std::optional<ConsoleMemory> reserve();

    ConsoleMemory(ConsoleMemory&& other) noexcept;
    ConsoleMemory& operator=(ConsoleMemory&& other) noexcept;
    ConsoleMemory(const ConsoleMemory&) = delete;
    ConsoleMemory& operator=(const ConsoleMemory&) = delete;
    ~ConsoleMemory();

    uint8_t* rdram() const { return base_; }

private:
    explicit ConsoleMemory(uint8_t* base) : base_(base) {}
    uint8_t* base_;
};

} // namespace divederirid
