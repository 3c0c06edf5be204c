// Zip archives for tests: real ones written by libzip (entries deflated),
// and hand-laid ones whose one entry declares a size of the test's choosing
// in both of its records, to check that readers trust no declared size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmor_test {

struct ZipEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Names ending in '/' are folders. Every entry has the same fixed time, so
// the same entries always give the same bytes.
void write_zip_file(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);
std::vector<uint8_t> make_zip(const std::vector<ZipEntry>& entries);

// One entry, stored or raw-deflated, that claims `declared_size`
// uncompressed bytes (past 4 GiB as a zip64 entry, both headers agreeing).
std::vector<uint8_t> make_forged_zip(const std::string& name, const std::vector<uint8_t>& content,
                                     uint64_t declared_size, bool deflated);

// One raw-deflated entry of `zero_count` zero bytes, streamed so that a
// bomb of any size costs only its compressed bytes.
std::vector<uint8_t> make_forged_zero_zip(const std::string& name, uint64_t zero_count, uint32_t declared_size);

std::vector<uint8_t> text_bytes(const std::string& text);

} // namespace velmor_test
