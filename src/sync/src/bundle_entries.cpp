/*
 * Reads an archive in two passes: the stated count and sizes are checked first, then the file
 * entries are inflated one by one into a map by name. The first bad entry ends the reading, and
 * the map may then hold the entries read before it, so callers must go by the return value.
 */
#include "bundle_entries.hpp"

#include <sync/bundle.hpp>

#include <algorithm>

namespace quarn::savesync {
namespace {

bool is_folder(const std::string& name) { return !name.empty() && name.back() == '/'; }

// What the central directory states is checked before anything is
// inflated, so that neither many entries nor their sum can claim more
// memory than a bundle ever needs.
bool within_limits(const ZipReader& zip, std::string& reason) {
    if (zip.count() > entry_count_limit) {
        reason = "more than " + std::to_string(entry_count_limit) + " entries";
        return false;
    }
    uint64_t total = 0;
    for (uint64_t index = 0; index < zip.count(); ++index) {
        std::string name;
        uint64_t size = 0;
        // Capping each size at one past the entry limit keeps a huge stated size from wrapping the
        // sum, while read_entries still refuses that entry by its own size.
        if (zip.stat(index, name, size) && !is_folder(name))
            total += std::min(size, entry_limit + 1);
    }
    if (total > total_limit) {
        reason = "more than " + std::to_string(total_limit) + " bytes in all";
        return false;
    }
    return true;
}

} // namespace

bool safe_entry_name(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find_first_of("\\:") != std::string::npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        // Without a further slash the length is huge and substr stops at the end. For "a//b" the
        // second part is empty and the name is refused.
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

bool read_entries(const ZipReader& zip, std::map<std::string, Bytes>& entries, std::string& reason) {
    if (!within_limits(zip, reason))
        return false;
    for (uint64_t index = 0; index < zip.count(); ++index) {
        std::string name;
        uint64_t size = 0;
        if (!zip.stat(index, name, size) || is_folder(name))
            continue;
        Bytes bytes;
        // The size is compared before extract, which allocates that many bytes up front.
        if (!safe_entry_name(name) || size > entry_limit || !zip.extract(index, size, bytes)) {
            reason = "an entry couldn't be read or has an unsafe name";
            return false;
        }
        entries[name] = std::move(bytes);
    }
    return true;
}

} // namespace quarn::savesync
