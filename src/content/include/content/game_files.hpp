// The game's own file system in the ROM image: reading its files by name or
// index, and the files the product adds at game start. Added files are
// collected while the game starts and written once, together, into a new
// ROM image whose table of contents has one more entry per file; the
// runtime then serves the game from that image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Queues a file under its added name: lower case with a "~" in front, at
// most 15 characters. A file of the same name waiting already takes the new
// bytes. False (and a log line) after the commit, for a long name or for
// empty data.
bool fs_register_file(const std::string& name, std::vector<uint8_t> data);
// Queues a file under the lower-cased name alone: for files the game asks
// for by a name of its own.
void fs_register_exact(const std::string& name, std::vector<uint8_t> data);
// Marks 0-2: how many files wait when each is taken.
void fs_mark(int mark);
// The table size an image keeps when cut at mark 0-2, once the commit added
// files; 0 otherwise.
uint32_t fs_cart_count(int mark);
// Writes every waiting file into a new ROM image, once; registration ends.
void fs_commit_files();
// The table index of an added file, by its plain or "~" name in any case;
// -1 for none.
int fs_file_index(const std::string& name);
// The game's asset id of a table entry.
uint32_t fs_asset_id(int index);
// The first table entry of the current image named exactly so; -1 for none.
int fs_rom_index(const std::string& name);
// The unpacked bytes of a table entry of the current image.
std::optional<std::vector<uint8_t>> rom_file_at(int index);
std::optional<std::vector<uint8_t>> rom_file(const std::string& name);
// LZO1X into exactly `expected` bytes; false for any stream that does not
// decode to that, without reading or writing out of bounds.
bool lzo1x_decompress(const uint8_t* source, std::size_t length, std::size_t expected, std::vector<uint8_t>& out);
// The big-endian word at `offset`; the caller checks the bounds.
uint32_t rd32(const uint8_t* bytes, std::size_t offset);

} // namespace quarn
