// What the scripts read of the game in console RAM: its processes, the
// texts it shows and the words of the match.
#pragma once

#include <main_segment/names.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace match_test {

struct Process {
    uint32_t record;
    uint32_t id;
    uint32_t entry;
};

struct Text {
    uint32_t record;
    uint32_t owner;
    // The printed text without its escape codes.
    std::string text;
    // The printed text as it was printed, its escape codes in it.
    std::string printed;
};

// A dump of the window's program holds the console's RAM alone: an address
// read from a list the game was changing as it was dumped (any 32 bits)
// stays inside it, a whole word, halfword or byte.
inline uint32_t in_ram(uint32_t address, uint32_t size) {
    using namespace dideve::memory;
    return console_base + ((address - console_base) & (console_memory_size - size));
}
inline uint32_t word_at(uint8_t* rdram, uint32_t address) { return dideve::memory::word(rdram, in_ram(address, 4)); }
inline int32_t signed_at(uint8_t* rdram, uint32_t address) { return static_cast<int32_t>(word_at(rdram, address)); }
inline uint16_t half_at(uint8_t* rdram, uint32_t address) { return dideve::memory::half(rdram, in_ram(address, 2)); }
inline uint8_t byte_at(uint8_t* rdram, uint32_t address) { return dideve::memory::byte(rdram, in_ram(address, 1)); }

inline std::vector<Process> processes(uint8_t* rdram) {
    std::vector<Process> found;
    for (uint32_t record = word_at(rdram, main_segment::process_list); record != 0 && found.size() < 200;
         record = word_at(rdram, record + main_segment::process::next))
        found.push_back({record, word_at(rdram, record + main_segment::process::id),
                         word_at(rdram, record + main_segment::process::entry)});
    return found;
}

// Whether the process list reads as the game keeps it between two of its
// edits: a chain that ends, each record's back link naming the record
// before it (0 at the head), none of them a free record. A dump written
// while the game linked a record in or out may join one record's new links
// to another's old ones, and the walk then runs on through the free records
// and misses the rest.
inline bool process_list_whole(uint8_t* rdram) {
    constexpr size_t most_records = 200;
    std::set<uint32_t> free;
    for (uint32_t record = word_at(rdram, main_segment::process_free_list);
         record != 0 && free.size() < most_records && free.insert(record).second;
         record = word_at(rdram, record + main_segment::process::next)) {
    }
    uint32_t before = 0;
    size_t count = 0;
    for (uint32_t record = word_at(rdram, main_segment::process_list); record != 0;
         record = word_at(rdram, record + main_segment::process::next)) {
        if (word_at(rdram, record + main_segment::process::prev) != before || free.contains(record) ||
            ++count > most_records)
            return false;
        before = record;
    }
    return true;
}

inline bool runs(uint8_t* rdram, uint32_t entry) {
    for (const Process& process : processes(rdram))
        if (process.entry == entry)
            return true;
    return false;
}

inline std::vector<Text> texts(uint8_t* rdram) {
    std::vector<Text> found;
    for (uint32_t record = word_at(rdram, main_segment::text_list); record != 0 && found.size() < 400;
         record = word_at(rdram, record + main_segment::text::next)) {
        std::string text;
        for (uint32_t i = 0; i < main_segment::text::string_size; ++i) {
            const char c = static_cast<char>(byte_at(rdram, record + main_segment::text::string + i));
            if (c == 0)
                break;
            text += c;
        }
        // An escape is ESC, digits, signs or semicolons, and its letter.
        std::string plain;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\x1b') {
                plain += text[i];
                continue;
            }
            ++i;
            while (i < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-' || text[i] == ';'))
                ++i;
        }
        found.push_back({record, word_at(rdram, record + main_segment::text::owner), plain, text});
    }
    return found;
}

inline bool shows(uint8_t* rdram, const std::string& text) {
    for (const Text& shown : texts(rdram))
        if (shown.text == text)
            return true;
    return false;
}

// Whether an image of that file is loaded and in use.
inline bool image_in_use(uint8_t* rdram, const std::string& name) {
    int records = 0;
    for (uint32_t record = word_at(rdram, main_segment::image_loaded_list); record != 0 && records < 2000;
         record = word_at(rdram, record + main_segment::image::next), ++records) {
        std::string loaded;
        for (uint32_t i = 0; i < main_segment::image::name_size; ++i) {
            const char c = static_cast<char>(byte_at(rdram, record + main_segment::image::name + i));
            if (c == 0)
                break;
            loaded += c;
        }
        const auto count = static_cast<int16_t>(half_at(rdram, record + main_segment::image::count));
        if (loaded == name && count >= 1)
            return true;
    }
    return false;
}

} // namespace match_test
