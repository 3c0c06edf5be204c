/*
 * Owns the address range that serves as console memory: it is reserved whole without access, its
 * start is then made writable, and the destructor unmaps it.
 */
#include <divederirid/console_memory.hpp>
#include <divederirid/context.hpp>

#include <sys/mman.h>

#include <utility>

std::optional<divederirid::ConsoleMemory> divederirid::ConsoleMemory::reserve() {
    void* base =
        mmap(nullptr, dideve::memory::reserved_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) {
        return std::nullopt;
    }
    if (mprotect(base, dideve::memory::writable_size, PROT_READ | PROT_WRITE) != 0) {
        // No object owns the mapping yet, so it has to be released here.
        munmap(base, dideve::memory::reserved_size);
        return std::nullopt;
    }
    return ConsoleMemory(static_cast<uint8_t*>(base));
}

divederirid::ConsoleMemory::ConsoleMemory(ConsoleMemory&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)) {}

// The swap leaves this object's former mapping with the source, whose destructor unmaps it.
divederirid::ConsoleMemory& divederirid::ConsoleMemory::operator=(ConsoleMemory&& other) noexcept {
    std::swap(base_, other.base_);
    return *this;
}

divederirid::ConsoleMemory::~ConsoleMemory() {
    if (base_ != nullptr) {
        munmap(base_, dideve::memory::reserved_size);
    }
}
