// Saves bundles are zip archives held in memory. The reader trusts nothing
// an archive states: every entry is inflated into a buffer of exactly its
// stated size and refused when it holds more or less.
#pragma once

#include <sync/files.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct zip;

namespace quarn::savesync {

class ZipReader {
public:
    explicit ZipReader(const Bytes& bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool is_open() const { return archive_ != nullptr; }
    uint64_t count() const;
    // The name and stated size from the central directory.
    bool stat(uint64_t index, std::string& name, uint64_t& size) const;
    bool extract(uint64_t index, uint64_t size, Bytes& out) const;
    // The entry of that name (the last of several), at most `limit` bytes.
    bool extract_named(const std::string& name, uint64_t limit, Bytes& out) const;

private:
    zip* archive_ = nullptr;
};

// Every entry deflated at level 6, in the given order; false when the
// archive could not be made.
bool write_zip(const std::vector<std::pair<std::string, const Bytes*>>& entries, Bytes& out);

} // namespace quarn::savesync
