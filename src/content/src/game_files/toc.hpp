// The table of contents of the game's file system in a ROM image. Mods may
// have patched the image, so every offset, length and count is checked
// against it in 64-bit arithmetic before anything is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quarn::toc {

// Every offset of the file system is counted from its header.
inline constexpr std::size_t base = 0x150C40;
inline constexpr std::size_t header_size = 16;
inline constexpr uint32_t most_entries = 0x10000;
// The largest file the game's loader reads.
inline constexpr uint32_t largest_file = 0x100000;
// A 40-byte entry of this storage kind is packed with LZO1X; entries the
// product writes carry the stored kind.
inline constexpr uint32_t kind_packed = 4;
inline constexpr uint32_t kind_stored = 5;

// Bit 0 set: 32-byte entries ("zs"), clear: 40-byte entries ("fs").
enum class FsFormat : uint32_t { entries40 = 0, entries32 = 1 };

constexpr std::size_t entry_size(FsFormat format) { return format == FsFormat::entries32 ? 32 : 40; }
constexpr std::size_t name_size(FsFormat format) { return format == FsFormat::entries32 ? 20 : 24; }

enum class Magic { none, known, unknown };

// Whether the image is long enough to hold a header, and whether its magic
// names a known layout.
Magic magic_of(std::span<const uint8_t> rom);

struct Toc {
    FsFormat format;
    uint64_t table; // image offset of the entry table
    uint32_t count;

    std::size_t entry_size() const { return toc::entry_size(format); }
    std::size_t name_size() const { return toc::name_size(format); }
    uint64_t entry(uint32_t index) const { return table + entry_size() * static_cast<uint64_t>(index); }
};

// The usable table of an image: a known magic, at most 65536 entries and a
// table that lies wholly inside the image.
std::optional<Toc> read_toc(std::span<const uint8_t> rom);

struct EntryFields {
    uint32_t size;
    uint32_t offset; // relative to the base
    uint32_t packed; // 0 when stored
};

EntryFields entry_fields(const uint8_t* entry, FsFormat format);

// An entry's name, up to its first zero byte within its name field.
std::string_view entry_name(std::span<const uint8_t> rom, const Toc& table, uint32_t index);

// The unpacked bytes of entry `index`, or nothing when the entry does not
// lie in the table, names more than 1 MiB, points outside the image or does
// not unpack to its size.
std::optional<std::vector<uint8_t>> read_file(std::span<const uint8_t> rom, const Toc& table, uint32_t index);

// The first entry named exactly `name`; -1 for none.
int find(std::span<const uint8_t> rom, const Toc& table, std::string_view name);

// Files the product writes into an image start on 16-byte boundaries.
void pad_image(std::vector<uint8_t>& image);
// Points an entry at a stored file: its size and offset from the base (in
// the 40-byte layout with the stored kind and the size again).
void place_entry(uint8_t* entry, FsFormat format, uint32_t size, uint32_t offset);
void put32(uint8_t* at, uint32_t value);

} // namespace quarn::toc
