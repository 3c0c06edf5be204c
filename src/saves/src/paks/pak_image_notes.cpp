/*
 * Reads the note table and page chains of a pak image, and finds the stubs that lie in the season
 * slots of its notes. `notes` turns each usable table entry into a list of page offsets, and
 * `stubs` uses those lists to locate slots. The remaining functions build on `stubs`: they compare
 * the seasons two images refer to, or keep a write from changing stub bytes. Nothing is cached, so
 * each call parses the image it is given, which must be a whole image.
 */
#include <saves/pak_image.hpp>

#include <bitset>
#include <cstring>

namespace quarn::pakimg {
namespace {

constexpr int note_table = 0x300;
constexpr int note_entry_size = 32;
constexpr int note_count = 16;
constexpr int index_page = 0x100;
constexpr uint16_t last_page = 0x0001;
constexpr int first_data_page = 5;
constexpr int slot_start = 0xF00;
constexpr int slot_size = 0x774;
constexpr int stub_size = 32;
constexpr char stub_magic[8] = {'Q', 'N', '2', '6', 'A', 'D', 'V', '\0'};

// The pak's own tables are big-endian, while the numbers inside a stub are little-endian; the two
// sets of readers must not be mixed up.
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) { return static_cast<uint32_t>(be16(p)) << 16 | be16(p + 2); }
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint64_t le64(const uint8_t* p) { return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32; }

// A note's pages are 5 to 127: high byte zero, low byte at least 5 taken as
// a signed byte.
bool data_page(uint16_t page) { return (page >> 8) == 0 && static_cast<int8_t>(page & 0xFF) >= first_data_page; }

// Code 0x1B gives 'B', and 0x34 to 0x41 index the 14 punctuation characters in order. Unknown
// codes become '?', so they still count towards a name's length.
char console_char(uint8_t code) {
    static constexpr char punctuation[] = "!\"#'*+,-./:=?@";
    if (code == 0x0F)
        return ' ';
    if (code >= 0x10 && code <= 0x19)
        return static_cast<char>('0' + (code - 0x10));
    if (code >= 0x1A && code <= 0x33)
        return static_cast<char>('A' + (code - 0x1A));
    if (code >= 0x34 && code <= 0x41)
        return punctuation[code - 0x34];
    return '?';
}

} // namespace

std::string note_name(const uint8_t* name) {
    std::string text;
    for (int i = 0; i < 16 && name[i] != 0; ++i)
        text += console_char(name[i]);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The result follows table order but skips unused and broken entries, so a note's position in it
// can differ from its table index. `Stub::note` holds the position.
std::vector<Note> notes(const uint8_t* image) {
    std::vector<Note> found;
    for (int i = 0; i < note_count; ++i) {
        const uint8_t* entry = image + note_table + note_entry_size * i;
        Note note{i, be32(entry), be16(entry + 4), {}, {}};
        if (note.game_code == 0 || note.publisher == 0)
            continue;
        std::bitset<128> visited;
        uint16_t page = be16(entry + 6);
        bool complete = false;
        // Follows the chain from page to page: the entry for page 5 is at 0x100 + 2 * 5 = 0x10A.
        // `data_page` keeps the page within the 128 bits of `visited`, and a page met twice ends
        // the walk, so a looping chain can't run forever.
        while (data_page(page) && !visited[page]) {
            visited[page] = true;
            // Stored as a byte offset into the image: page 5 becomes 0x500 with 256-byte pages.
            note.pages.push_back(page * static_cast<int>(page_size));
            const uint16_t next = be16(image + index_page + 2 * page);
            if (next == last_page) {
                complete = true;
                break;
            }
            page = next;
        }
        // A chain that loops or leaves the data pages before its end mark drops the whole note.
        if (!complete)
            continue;
        note.name = note_name(entry + 16);
        found.push_back(std::move(note));
    }
    return found;
}

std::vector<Stub> stubs(const uint8_t* image) {
    std::vector<Stub> found;
    const std::vector<Note> all = notes(image);
    for (size_t n = 0; n < all.size(); ++n) {
        const std::vector<int>& pages = all[n].pages;
        const size_t size = pages.size() * page_size;
        for (int slot = 0; slot < 4; ++slot) {
            const size_t start = slot_start + static_cast<size_t>(slot_size) * slot;
            // Later slots start further on, so once one doesn't fit, none after it can.
            if (start + stub_size > size)
                break;
            Stub stub;
            uint8_t bytes[stub_size];
            for (size_t i = 0; i < stub_size; ++i) {
                const size_t logical = start + i;
                // Each byte is mapped by itself because a stub can cross into a page that lies
                // elsewhere. Slot 2 starts at 0x1DE8, so 24 bytes are in one page and 8 in the
                // next.
                stub.offsets[i] = static_cast<uint32_t>(pages[logical / page_size] + logical % page_size);
                bytes[i] = image[stub.offsets[i]];
            }
            if (bytes[0] != 0xFF || bytes[1] != 0xFF || std::memcmp(bytes + 4, stub_magic, sizeof(stub_magic)) != 0)
                continue;
            stub.note = static_cast<int>(n);
            stub.slot = slot;
            stub.id = le64(bytes + 12);
            stub.gen = le32(bytes + 20);
            stub.team = bytes[24];
            stub.week = bytes[25];
            stub.crc = le32(bytes + 28);
            found.push_back(stub);
        }
    }
    return found;
}

SeasonRefs stub_refs(const uint8_t* image) {
    SeasonRefs refs;
    for (const Stub& stub : stubs(image))
        refs.emplace(stub.id, stub.gen);
    return refs;
}

// A season counts as kept while any stub in the new image has the same id and gen, even in another
// slot or note. The same id with a new gen releases the old pair.
SeasonRefs released_by(const uint8_t* old_image, const uint8_t* new_image) {
    SeasonRefs released = stub_refs(old_image);
    for (const SeasonRef& kept : stub_refs(new_image))
        released.erase(kept);
    return released;
}

// Puts the old bytes back into `bytes`, in place, wherever the 32-byte block would change a stub
// that isn't exempt, and returns the stubs this was needed for. For a note in consecutive pages
// from page 5, slot 1's stub starts at 0x1B74: it takes the last 12 bytes of block 219 and the
// first 20 of block 220. Other bytes of those blocks go through as written.
std::vector<Stub> guard_block(const uint8_t* old_image, uint32_t block, uint8_t* bytes, int exempt_slot,
                              const SeasonRefs& exempt) {
    std::vector<Stub> kept;
    // Widened to 64 bits so that a large block number can't wrap round and pass the range test.
    const uint64_t begin = static_cast<uint64_t>(block) * 32;
    if (begin + 32 > image_size)
        return kept;
    for (const Stub& stub : stubs(old_image)) {
        if (stub.slot == exempt_slot || exempt.count({stub.id, stub.gen}) != 0)
            continue;
        bool put_back = false;
        for (const uint32_t offset : stub.offsets) {
            if (offset < begin || offset >= begin + 32)
                continue;
            uint8_t& incoming = bytes[offset - begin];
            if (incoming != old_image[offset]) {
                incoming = old_image[offset];
                put_back = true;
            }
        }
        if (put_back)
            kept.push_back(stub);
    }
    return kept;
}

} // namespace quarn::pakimg
