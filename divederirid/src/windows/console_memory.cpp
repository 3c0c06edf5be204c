#include <divederirid/console_memory.hpp>
#include <divederirid/context.hpp>

#include <windows.h>

#include <utility>

// The whole range is reserved and only its writable part committed, so a
// stray access past console RAM faults as it does on other systems.
std::optional<divederirid::ConsoleMemory> divederirid::ConsoleMemory::reserve() {
    void* base = VirtualAlloc(nullptr, dideve::memory::reserved_size, MEM_RESERVE, PAGE_NOACCESS);
    if (base == nullptr) {
        return std::nullopt;
    }
    if (VirtualAlloc(base, dideve::memory::writable_size, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        VirtualFree(base, 0, MEM_RELEASE);
        return std::nullopt;
    }
    return ConsoleMemory(static_cast<uint8_t*>(base));
}

divederirid::ConsoleMemory::ConsoleMemory(ConsoleMemory&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)) {}

divederirid::ConsoleMemory& divederirid::ConsoleMemory::operator=(ConsoleMemory&& other) noexcept {
    std::swap(base_, other.base_);
    return *this;
}

divederirid::ConsoleMemory::~ConsoleMemory() {
    if (base_ != nullptr) {
        VirtualFree(base_, 0, MEM_RELEASE);
    }
}
