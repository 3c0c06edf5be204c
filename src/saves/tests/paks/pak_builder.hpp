// Controller Pak images for the tests, laid out by the console's format: a
// free index page, notes chained through it, and Advanced-season stubs in
// the slots of a note's data.
#pragma once

#include <saves/pak_image.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace paks_test {

using Image = std::vector<uint8_t>;

// 32768 bytes with every data page free.
Image blank_image();
// `count` bytes of the image from `at`.
Image slice(const Image& image, size_t at, size_t count);
// Names in the console's character set from upper-case text, digits and
// spaces.
std::vector<uint8_t> console_name(const std::string& text);
// Puts note-table entry `entry` over `pages` (page numbers, chained in that
// order through the index page).
void add_note(Image& image, int entry, const std::string& name, const std::vector<int>& pages,
              uint32_t game_code = 0x4E515A45, uint16_t publisher = 0x3431);
// The image offset of logical offset `logical` of a note over `pages`.
size_t note_offset(const std::vector<int>& pages, size_t logical);
struct StubFields {
    uint64_t id = 0;
    uint32_t gen = 0;
    uint8_t team = 0;
    uint8_t week = 0;
    uint32_t crc = 0;
};
void put_stub(Image& image, const std::vector<int>& pages, int slot, const StubFields& fields);
// Marks the four slots of a note as holding no season (first byte 0xFF),
// or slot `slot` as a season of the game's own mode (first byte not 0xFF).
void clear_slots(Image& image, const std::vector<int>& pages);
void put_own_season(Image& image, const std::vector<int>& pages, int slot);
std::vector<int> page_run(int first, int count);

} // namespace paks_test
