// Console RAM for tests: a big-endian view with the console's address rules
// (words in host order, halfwords at offset ^ 2, bytes at offset ^ 3), over
// either a plain 8 MiB block or the runtime's real 4 GiB reservation.
#pragma once

#include <divederirid/console_memory.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor_test {

class ConsoleView {
public:
    explicit ConsoleView(uint8_t* rdram) : rdram_(rdram) {}

    uint8_t* rdram() const { return rdram_; }

    uint32_t read_word(uint32_t address) const;
    void write_word(uint32_t address, uint32_t value);
    uint16_t read_half(uint32_t address) const;
    void write_half(uint32_t address, uint16_t value);
    uint8_t read_byte(uint32_t address) const;
    void write_byte(uint32_t address, uint8_t value);

    std::vector<uint32_t> read_words(uint32_t address, size_t count) const;
    void write_words(uint32_t address, std::span<const uint32_t> words);
    std::vector<uint8_t> read_bytes(uint32_t address, size_t count) const;
    void write_bytes(uint32_t address, std::span<const uint8_t> bytes);

    // Console strings are NUL-terminated and laid out byte by byte.
    std::string read_string(uint32_t address) const;
    void write_string(uint32_t address, std::string_view text);

protected:
    void attach(uint8_t* rdram) { rdram_ = rdram; }

private:
    uint8_t* rdram_;
};

// The console's 8 MiB (or more) in plain zeroed host memory.
class ConsoleRam : public ConsoleView {
public:
    static constexpr size_t default_size = 8 * 1024 * 1024;
    explicit ConsoleRam(size_t size = default_size);

    size_t size() const { return size_; }

private:
    struct Free {
        void operator()(uint8_t* block) const { std::free(block); }
    };
    size_t size_;
    std::unique_ptr<uint8_t, Free> storage_;
};

// The runtime's reservation: 512 MiB writable inside 4 GiB of address space.
// Throws std::runtime_error when the host refuses it.
class ReservedConsoleRam : public ConsoleView {
public:
    ReservedConsoleRam();

private:
    divederirid::ConsoleMemory memory_;
};

} // namespace velmor_test
