/*
 * Builds pak images in memory, byte by byte, for tests to store or compare. A blank image comes
 * first, a note is then laid over a list of pages, and season slots are written into that note's
 * data. The same page list must be passed to each step, because it alone maps the note's logical
 * offsets to places in the image.
 */
#include "pak_builder.hpp"

namespace paks_test {
namespace {

void put_be16(Image& image, size_t at, uint16_t value) {
    image[at] = static_cast<uint8_t>(value >> 8);
    image[at + 1] = static_cast<uint8_t>(value);
}

void put_le(Image& image, size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        image[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

Image blank_image() {
    Image image(quarn::pakimg::image_size, 0);
    // Entries are two bytes each, so page 5 is at 0x10A. Entries 0 to 4 stay zero, and no
    // checksums are filled in.
    for (int page = 5; page < 128; ++page)
        put_be16(image, 0x100 + 2 * page, 0x0003);
    return image;
}

Image slice(const Image& image, size_t at, size_t count) {
    return Image(image.begin() + static_cast<std::ptrdiff_t>(at),
                 image.begin() + static_cast<std::ptrdiff_t>(at + count));
}

std::vector<uint8_t> console_name(const std::string& text) {
    std::vector<uint8_t> codes;
    for (const char c : text) {
        if (c == ' ')
            codes.push_back(0x0F);
        else if (c >= '0' && c <= '9')
            codes.push_back(static_cast<uint8_t>(0x10 + (c - '0')));
        else
            codes.push_back(static_cast<uint8_t>(0x1A + (c - 'A')));
    }
    return codes;
}

// The page list must not be empty, since its first page goes into the entry. Names are cut at 16
// characters.
void add_note(Image& image, int entry, const std::string& name, const std::vector<int>& pages, uint32_t game_code,
              uint16_t publisher) {
    const size_t at = 0x300 + 32 * static_cast<size_t>(entry);
    put_be16(image, at, static_cast<uint16_t>(game_code >> 16));
    put_be16(image, at + 2, static_cast<uint16_t>(game_code));
    put_be16(image, at + 4, publisher);
    put_be16(image, at + 6, static_cast<uint16_t>(pages.front()));
    const std::vector<uint8_t> codes = console_name(name);
    for (size_t i = 0; i < codes.size() && i < 16; ++i)
        image[at + 16 + i] = codes[i];
    // Each page's index entry names the next page and the last holds 1: for pages 5 and 6, entry 5
    // holds 6 and entry 6 holds 1.
    for (size_t i = 0; i < pages.size(); ++i)
        put_be16(image, 0x100 + 2 * pages[i], i + 1 < pages.size() ? static_cast<uint16_t>(pages[i + 1]) : 0x0001);
}

// With pages 5 and 9, logical offset 300 is byte 44 of the second page: 9 * 256 + 44 = 2348.
size_t note_offset(const std::vector<int>& pages, size_t logical) {
    return static_cast<size_t>(pages[logical / 256]) * 256 + logical % 256;
}

void put_stub(Image& image, const std::vector<int>& pages, int slot, const StubFields& fields) {
    const size_t start = 0xF00 + 0x774 * static_cast<size_t>(slot);
    Image stub(32, 0);
    stub[0] = stub[1] = 0xFF;
    const char magic[] = "QN26ADV";
    for (int i = 0; i < 8; ++i)
        stub[4 + i] = static_cast<uint8_t>(magic[i]);
    put_le(stub, 12, fields.id, 8);
    put_le(stub, 20, fields.gen, 4);
    stub[24] = fields.team;
    stub[25] = fields.week;
    put_le(stub, 28, fields.crc, 4);
    // Each byte is mapped by itself because a stub can cross pages: slot 2 starts at 0x1DE8, so
    // its last 8 bytes fall on the note's next page, which may lie elsewhere in the image.
    for (size_t i = 0; i < 32; ++i)
        image[note_offset(pages, start + i)] = stub[i];
}

void clear_slots(Image& image, const std::vector<int>& pages) {
    for (size_t slot = 0; slot < 4; ++slot)
        image[note_offset(pages, 0xF00 + 0x774 * slot)] = 0xFF;
}

void put_own_season(Image& image, const std::vector<int>& pages, int slot) {
    image[note_offset(pages, 0xF00 + 0x774 * static_cast<size_t>(slot))] = 0x01;
}

std::vector<int> page_run(int first, int count) {
    std::vector<int> pages;
    for (int i = 0; i < count; ++i)
        pages.push_back(first + i);
    return pages;
}

} // namespace paks_test
