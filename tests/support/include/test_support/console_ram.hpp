// Console RAM for tests, laid out as the runtime reserves it: 4 GiB of
// address space of which the first 512 MiB are readable and writable, so a
// stray access beyond them faults as it would in the program.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <stdexcept>
#include <sys/mman.h>

namespace test_support {

class ConsoleRam {
public:
    ConsoleRam() {
        void* base = ::mmap(nullptr, dideve::memory::reserved_size, PROT_NONE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED) {
            throw std::runtime_error("console RAM reservation failed");
        }
        rdram_ = static_cast<uint8_t*>(base);
        if (::mprotect(rdram_, dideve::memory::writable_size, PROT_READ | PROT_WRITE) != 0) {
            ::munmap(rdram_, dideve::memory::reserved_size);
            throw std::runtime_error("console RAM could not be opened");
        }
    }
    ~ConsoleRam() { ::munmap(rdram_, dideve::memory::reserved_size); }
    ConsoleRam(const ConsoleRam&) = delete;
    ConsoleRam& operator=(const ConsoleRam&) = delete;

    uint8_t* rdram() const { return rdram_; }

private:
    uint8_t* rdram_ = nullptr;
};

} // namespace test_support
