/*
 * Reads and writes console RAM for the PEEK and POKE commands. Both parse their arguments
 * strictly, stop if RAM isn't there yet, and pass the range through inside_console_ram before
 * touching memory. Results and refusals go to stderr, with the line number on refusals.
 */
#include "live_command_parts.hpp"

#include <divederirid/context.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr uint64_t ram_start = dideve::memory::console_base;
constexpr uint64_t ram_end = dideve::memory::console_end;
constexpr uint64_t words_per_row = 8;

// An unsigned number in C notation: decimal, 0x hexadecimal or 0 octal.
std::optional<uint64_t> parse_unsigned(const std::string& text) {
    // strtoull would skip blanks and accept a sign, turning "-1" into a huge number, so the first
    // character must be a digit. With base 0, "16", "0x10" and "020" all give 16.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Whether `count` items of `size` bytes from `address` lie inside console
// RAM and on their natural alignment. Counted so that no count, however
// large, can wrap around to an address inside.
bool inside_console_ram(uint64_t address, uint64_t count, uint64_t size) {
    // The address tests run before the subtraction, which therefore can't go below zero. With 8
    // bytes left and a size of 4, a count of 2 passes and 3 fails.
    return address >= ram_start && address < ram_end && address % size == 0 && count <= (ram_end - address) / size;
}

} // namespace

void quarn::peek_console_ram(uint8_t* rdram, const std::vector<std::string>& words, size_t number) {
    const std::optional<uint64_t> address = words.size() > 1 ? parse_unsigned(words[1]) : std::nullopt;
    if (!address) {
        std::fprintf(stderr, "[dev] PEEK on line %zu needs an address\n", number);
        return;
    }
    // A missing or unreadable count reads one word.
    const uint64_t count = (words.size() > 2 ? parse_unsigned(words[2]) : std::nullopt).value_or(1);
    if (rdram == nullptr) {
        return;
    }
    if (!inside_console_ram(*address, count, 4)) {
        std::fprintf(stderr, "[dev] PEEK on line %zu refused: %llu word(s) from %llX are not all in console RAM\n",
                     number, static_cast<unsigned long long>(count), static_cast<unsigned long long>(*address));
        return;
    }
    // Each row goes out in one write: the monitor and the game's threads log
    // beside this one, and a reader waiting for a row must find it whole.
    for (uint64_t row = 0; row < count; row += words_per_row) {
        const uint64_t first = *address + row * 4;
        // The prefix takes 16 characters and each word 9, a blank and eight digits; the last 2
        // leave room for the terminator.
        char line[16 + words_per_row * 9 + 2];
        int length = std::snprintf(line, sizeof line, "[peek] %08X:", static_cast<uint32_t>(first));
        for (uint64_t i = row; i < count && i < row + words_per_row; i++) {
            length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length), " %08X",
                                    dideve::memory::word(rdram, *address + i * 4));
        }
        std::fprintf(stderr, "%s\n", line);
    }
    std::fflush(stderr);
}

void quarn::poke_console_ram(uint8_t* rdram, const std::vector<std::string>& words, size_t number) {
    // The caller must pass at least the command word; any name other than POKE8 or POKE16 writes
    // four bytes.
    const std::string& command = words[0];
    const uint64_t size = command == "POKE8" ? 1 : command == "POKE16" ? 2 : 4;
    const std::optional<uint64_t> address = words.size() > 1 ? parse_unsigned(words[1]) : std::nullopt;
    const std::optional<uint64_t> value = words.size() > 2 ? parse_unsigned(words[2]) : std::nullopt;
    if (!address || !value || *value > 0xFFFFFFFFu) {
        std::fprintf(stderr, "[dev] %s on line %zu needs an address and a 32-bit value\n", command.c_str(), number);
        return;
    }
    if (rdram == nullptr) {
        return;
    }
    if (!inside_console_ram(*address, 1, size)) {
        std::fprintf(stderr, "[dev] %s on line %zu refused: %llX is not a %llu-byte place in console RAM\n",
                     command.c_str(), number, static_cast<unsigned long long>(*address),
                     static_cast<unsigned long long>(size));
        return;
    }
    // Narrower writes keep the low bits: 0x1FF through POKE8 stores 0xFF.
    const auto data = static_cast<uint32_t>(*value);
    if (size == 1) {
        dideve::memory::byte(rdram, *address) = static_cast<uint8_t>(data);
    } else if (size == 2) {
        dideve::memory::half(rdram, *address) = static_cast<uint16_t>(data);
    } else {
        dideve::memory::word(rdram, *address) = data;
    }
    std::fprintf(stderr, "[dev] %s %08X = %X\n", command.c_str(), static_cast<uint32_t>(*address), data);
}
