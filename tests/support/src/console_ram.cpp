#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <stdexcept>

namespace memory = dideve::memory;

namespace velmor_test {

uint32_t ConsoleView::read_word(uint32_t address) const { return memory::word(rdram_, address); }
void ConsoleView::write_word(uint32_t address, uint32_t value) { memory::word(rdram_, address) = value; }
uint16_t ConsoleView::read_half(uint32_t address) const { return memory::half(rdram_, address); }
void ConsoleView::write_half(uint32_t address, uint16_t value) { memory::half(rdram_, address) = value; }
uint8_t ConsoleView::read_byte(uint32_t address) const { return memory::byte(rdram_, address); }
void ConsoleView::write_byte(uint32_t address, uint8_t value) { memory::byte(rdram_, address) = value; }

std::vector<uint32_t> ConsoleView::read_words(uint32_t address, size_t count) const {
    std::vector<uint32_t> words(count);
    for (size_t i = 0; i < count; ++i) {
        words[i] = read_word(address + static_cast<uint32_t>(4 * i));
    }
    return words;
}

void ConsoleView::write_words(uint32_t address, std::span<const uint32_t> words) {
    for (size_t i = 0; i < words.size(); ++i) {
        write_word(address + static_cast<uint32_t>(4 * i), words[i]);
    }
}

std::vector<uint8_t> ConsoleView::read_bytes(uint32_t address, size_t count) const {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = read_byte(address + static_cast<uint32_t>(i));
    }
    return bytes;
}

void ConsoleView::write_bytes(uint32_t address, std::span<const uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        write_byte(address + static_cast<uint32_t>(i), bytes[i]);
    }
}

std::string ConsoleView::read_string(uint32_t address) const {
    std::string text;
    for (uint8_t c = read_byte(address); c != 0; c = read_byte(++address)) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

void ConsoleView::write_string(uint32_t address, std::string_view text) {
    for (char c : text) {
        write_byte(address++, static_cast<uint8_t>(c));
    }
    write_byte(address, 0);
}

// calloc leaves untouched pages unmapped, so many fixtures stay cheap.
ConsoleRam::ConsoleRam(size_t size)
    : ConsoleView(nullptr), size_(size), storage_(static_cast<uint8_t*>(std::calloc(size, 1))) {
    if (!storage_) {
        throw std::bad_alloc();
    }
    attach(storage_.get());
}

namespace {
divederirid::ConsoleMemory reserve_or_throw() {
    std::optional<divederirid::ConsoleMemory> memory = divederirid::ConsoleMemory::reserve();
    if (!memory) {
        throw std::runtime_error("console RAM could not be reserved");
    }
    return std::move(*memory);
}
} // namespace

ReservedConsoleRam::ReservedConsoleRam() : ConsoleView(nullptr), memory_(reserve_or_throw()) {
    attach(memory_.rdram());
}

} // namespace velmor_test
