/*
 * Keeps one bundle for each slot, next to a small file with its revision. A reader gets the bundle
 * only when that revision is the one it asks for; otherwise the result is empty, as if no copy had
 * been kept.
 */
#include <sync/cloud_state.hpp>

#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::savesync::cloud {
namespace {

fs::path slot_file(const fs::path& config, int slot, const char* ending) {
    if (slot < 1 || slot > 3)
        slot = 1;
    return config / synced_folder_name / ("slot" + std::to_string(slot) + ending);
}

} // namespace

// The bundle goes first, so that a revision file never names a copy that
// is not there.
void keep_synced_copy(const fs::path& config, int slot, uint64_t rev, const Bytes& bundle) {
    if (write_file(slot_file(config, slot, ".qzsave"), bundle) &&
        write_file(slot_file(config, slot, ".rev"), text_bytes(std::to_string(rev))))
        return;
    std::fprintf(stderr, "[cloud] couldn't keep the synced copy of slot %d\n", slot);
}

Bytes synced_copy(const fs::path& config, int slot, uint64_t rev) {
    bool read = false;
    const Bytes kept = read_file(slot_file(config, slot, ".rev"), &read);
    // The bytes must match exactly: revision 12 needs a file holding just "12", without a line
    // end.
    if (!read || kept != text_bytes(std::to_string(rev)))
        return {};
    return read_file(slot_file(config, slot, ".qzsave"));
}

} // namespace quarn::savesync::cloud
