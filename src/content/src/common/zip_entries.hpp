// Reading zip archives that come from outside: entry names that stay inside
// the folder they unpack into, no links, and entries read to their very end
// with a cap on what comes out.
#pragma once

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quarn::zip_entries {

// At most this many entries, and one file and all of them together unpack
// to at most this much. The count is of the bytes that actually come out of
// the archive: the sizes it declares are the sender's word.
inline constexpr zip_int64_t most_entries = 8000;
inline constexpr uint64_t unpack_limit = 128u * 1024u * 1024u;

struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, Discard>;

// A reader over bytes in memory, or over a file; empty when they aren't an
// archive. Damage inside shows when an entry is read.
Archive open_bytes(std::string_view bytes);
Archive open_file(const std::filesystem::path& path);

// Whether the name stays below the folder it unpacks into: not empty, not
// absolute, no backslash or colon (so no drive letter), no "." or ".."
// component and no empty component except a final one after a "/".
bool plain_name(std::string_view name);

// The entry's name as stored; false when its record can't be read.
bool entry_name(zip_t* archive, zip_uint64_t index, std::string& name);

// Whether the entry is stored as a symbolic link.
bool is_link(zip_t* archive, zip_uint64_t index);

enum class EntryRead { read, too_big, damaged };

// Reads the entry to its very end, so that the archive compares its checksum
// and an entry longer than it claims shows, and stops as soon as more than
// `allowance` bytes come out. `bytes` starts empty.
EntryRead read_entry(zip_t* archive, zip_uint64_t index, uint64_t allowance, std::string& bytes);

// Creates the parent folders and writes the bytes; false on any error.
bool write_bytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace quarn::zip_entries
