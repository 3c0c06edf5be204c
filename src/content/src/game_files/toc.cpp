/*
 * Looks up files by name in a ROM image's table of contents, returns their unpacked bytes and
 * rewrites table entries. read_toc has to come first: it proves the whole table lies inside the
 * image, and entry_name, find and read_file index the ROM relying on that. Nothing is kept between
 * calls.
 */
#include "toc.hpp"

#include <content/game_files.hpp>

#include <algorithm>

namespace quarn::toc {

Magic magic_of(std::span<const uint8_t> rom) {
    if (rom.size() < base + header_size)
        return Magic::none;
    const uint8_t first = rom[base];
    return (first == 'z' || first == 'f') && rom[base + 1] == 's' ? Magic::known : Magic::unknown;
}

std::optional<Toc> read_toc(std::span<const uint8_t> rom) {
    if (magic_of(rom) != Magic::known)
        return std::nullopt;
    const Toc table{rom[base] == 'z' ? FsFormat::entries32 : FsFormat::entries40, base + rd32(rom.data(), base + 8),
                    rd32(rom.data(), base + 12)};
    // entry(count) is the address just past the last entry, so one comparison covers the whole
    // table.
    if (table.count > most_entries || table.entry(table.count) > rom.size())
        return std::nullopt;
    return table;
}

EntryFields entry_fields(const uint8_t* entry, FsFormat format) {
    if (format == FsFormat::entries32)
        return {rd32(entry, 20), rd32(entry, 24), rd32(entry, 28)};
    // The word at 36 counts only for the packed kind: place_entry puts the plain size there for
    // stored files, which would otherwise be taken for a packed length.
    return {rd32(entry, 24), rd32(entry, 28), rd32(entry, 32) == kind_packed ? rd32(entry, 36) : 0};
}

// The view points into the ROM and must not outlive it. A name without a zero byte fills its whole
// field, 20 or 24 characters.
std::string_view entry_name(std::span<const uint8_t> rom, const Toc& table, uint32_t index) {
    const auto* name = reinterpret_cast<const char*>(rom.data() + table.entry(index));
    return {name, static_cast<std::size_t>(std::find(name, name + table.name_size(), '\0') - name)};
}

std::optional<std::vector<uint8_t>> read_file(std::span<const uint8_t> rom, const Toc& table, uint32_t index) {
    if (index >= table.count)
        return std::nullopt;
    const EntryFields fields = entry_fields(rom.data() + table.entry(index), table.format);
    const uint64_t start = base + static_cast<uint64_t>(fields.offset);
    const uint64_t stored = fields.packed != 0 ? fields.packed : fields.size;
    // start is tested before the subtraction, which could otherwise wrap below zero.
    if (fields.size > largest_file || start > rom.size() || stored > rom.size() - start)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    if (fields.packed != 0) {
        if (!lzo1x_decompress(rom.data() + start, fields.packed, fields.size, bytes))
            return std::nullopt;
        return bytes;
    }
    bytes.assign(rom.begin() + static_cast<std::ptrdiff_t>(start),
                 rom.begin() + static_cast<std::ptrdiff_t>(start + fields.size));
    return bytes;
}

int find(std::span<const uint8_t> rom, const Toc& table, std::string_view name) {
    for (uint32_t i = 0; i < table.count; ++i) {
        if (entry_name(rom, table, i) == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Rounds up with zero bytes: 17 becomes 32, while 32 stays 32.
void pad_image(std::vector<uint8_t>& image) { image.resize((image.size() + 15) / 16 * 16); }

void put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void place_entry(uint8_t* entry, FsFormat format, uint32_t size, uint32_t offset) {
    const std::size_t name_field = name_size(format);
    put32(entry + name_field, size);
    put32(entry + name_field + 4, offset);
    if (format == FsFormat::entries32) {
        // A packed length of zero marks the file as stored.
        put32(entry + name_field + 8, 0);
        return;
    }
    put32(entry + name_field + 8, kind_stored);
    put32(entry + name_field + 12, size);
}

} // namespace quarn::toc
