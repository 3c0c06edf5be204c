#include <sync/cloud_codes.hpp>

#include "cloud_crypto.hpp"

#include <cstring>

namespace quarn::savesync::cloud {
namespace {

constexpr char magic[] = "QZC1";
// Magic and revision: stored plain, and authenticated with the slot's
// name, so that a blob moved to another slot or renumbered does not open.
constexpr size_t header_size = 12;

} // namespace

Bytes seal(const Keys& keys, uint64_t rev, const Bytes& bundle) {
    Bytes blob(header_size);
    std::memcpy(blob.data(), magic, 4);
    for (size_t byte = 0; byte < 8; ++byte)
        blob[4 + byte] = static_cast<uint8_t>(rev >> (8 * byte));
    lock(blob, header_size, keys.id, keys.key.data(), bundle);
    return blob;
}

Opened open(const Keys& keys, const Bytes& blob) {
    Opened opened;
    if (blob.size() < seal_overhead || std::memcmp(blob.data(), magic, 4) != 0) {
        opened.error = "not a sealed bundle";
        return opened;
    }
    for (size_t byte = 0; byte < 8; ++byte)
        opened.rev |= static_cast<uint64_t>(blob[4 + byte]) << (8 * byte);
    if (!unlock(blob, header_size, keys.id, keys.key.data(), opened.bundle)) {
        opened.error = "it doesn't open with this code (another code, or changed on the way)";
        return opened;
    }
    opened.ok = true;
    return opened;
}

} // namespace quarn::savesync::cloud
