/*
 * Carries out the game's write of one 32-byte block to the Controller Pak, both in the image in
 * memory and in the pak's file. write_block holds paks_mutex throughout: it passes the new bytes
 * through the stub guard, keeps a history copy when a burst of changes begins, updates the image
 * and then writes the file. If the file can't be written, the image gets its old bytes back and
 * the user is told.
 */
#include "pak_store.hpp"

#include <dideve/host_io.hpp>
#include <divederirid/context.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quarn::pak {
namespace {

constexpr uint32_t answer_ok = 0;
constexpr uint32_t answer_no_pak = 1;
constexpr uint32_t answer_failed = 4;
constexpr uint32_t block_size = 32;
constexpr uint32_t blocks = pakimg::image_size / block_size;
// Blocks 0 to 39 hold the ID, the index pages and the note table.
constexpr uint32_t last_table_block = 39;

void guard_stubs(const Pak& record, uint32_t block, uint8_t* bytes) {
    Module& state = module();
    for (const pakimg::Stub& stub :
         pakimg::guard_block(record.image.data(), block, bytes, state.season_save_slot, state.released))
        std::fprintf(stderr,
                     "[pak] kept the season stub in slot %d (season %016llX gen %u, week %d): a write that wasn't a "
                     "Save of that slot would have changed it (block %u)\n",
                     stub.slot, static_cast<unsigned long long>(stub.id), stub.gen, stub.week + 1, block);
}

void release(const pakimg::SeasonRefs& deleted) {
    for (const pakimg::SeasonRef& gone : deleted) {
        std::fprintf(stderr, "[pak] season %016llX gen %u: its note was deleted\n",
                     static_cast<unsigned long long>(gone.first), gone.second);
        module().released.insert(gone);
    }
}

// The block goes to the file through its own handle, flushed to the disk
// before the game hears that it was saved. Empty on success.
std::string write_to_file(const Pak& record, uint32_t block) {
    // Cleared so that an old error isn't taken for the reason; a failure that leaves it at 0 is
    // reported as "write failed".
    errno = 0;
    std::FILE* file = dideve::host_io::open_stream(record.file, "r+b");
    if (file == nullptr)
        return std::strerror(errno);
    // The chain stops at the first step that fails. Block 40, the first after the tables, goes to
    // byte 1280.
    bool written = std::fseek(file, static_cast<long>(block * block_size), SEEK_SET) == 0 &&
                   std::fwrite(record.image.data() + block * block_size, 1, block_size, file) == block_size &&
                   std::fflush(file) == 0 && dideve::host_io::sync(dideve::host_io::descriptor_of(file));
    const std::string reason = written ? "" : (errno != 0 ? std::strerror(errno) : "write failed");
    // A failed close counts only when the steps before it worked, so the first reason is the one
    // reported.
    if (std::fclose(file) != 0 && written)
        return std::strerror(errno);
    return reason;
}

} // namespace

uint32_t write_block(uint8_t* rdram, uint32_t channel, uint32_t block, uint32_t buffer) {
    if (channel != 0)
        return answer_no_pak;
    // A block past the end of the image is answered as written, but nothing is stored.
    if (block >= blocks)
        return answer_ok;
    Module& state = module();
    std::lock_guard lock(state.paks_mutex);
    Pak& record = load(0);
    if (!record.usable)
        return answer_no_pak;
    settle_save_marker();
    uint8_t* stored = record.image.data() + block * block_size;
    uint8_t old_bytes[block_size];
    uint8_t new_bytes[block_size];
    std::memcpy(old_bytes, stored, block_size);
    for (uint32_t i = 0; i < block_size; ++i)
        new_bytes[i] = dideve::memory::byte(rdram, buffer + i);
    // The guard comes before the comparison, so that the comparison, the image and the file all
    // use the bytes it leaves.
    if (state.guard_on)
        guard_stubs(record, block, new_bytes);
    // Seasons are released only once the write that deletes their note has
    // reached the file: until then the pak still holds their stubs.
    pakimg::SeasonRefs deleted;
    // A write that changes nothing still goes to the file, but starts no burst and makes no
    // history copy.
    if (std::memcmp(old_bytes, new_bytes, block_size) != 0) {
        const Clock::time_point now = state.now();
        // The first change, or one after a pause longer than burst_gap, begins a new burst. The
        // history copy must be taken before the image is altered, or it would hold part of the new
        // save.
        if (!state.any_change || now - state.last_change > burst_gap) {
            mark_save_started(record.file, save_history(record.file, record.image, "before a write"));
            ++state.change_bursts;
        }
        state.any_change = true;
        state.last_change = now;
        if (state.guard_on && block <= last_table_block) {
            // released_by needs the whole image before and after the write. The copy is made only
            // for table blocks, where a note can be deleted.
            const std::vector<uint8_t> before = record.image;
            std::memcpy(stored, new_bytes, block_size);
            deleted = pakimg::released_by(before.data(), record.image.data());
        }
    }
    std::memcpy(stored, new_bytes, block_size);
    const std::string error = write_to_file(record, block);
    if (error.empty()) {
        release(deleted);
        return answer_ok;
    }
    // The image goes back to what the game was told is stored. A retry with the same bytes then
    // counts as a change again.
    std::memcpy(stored, old_bytes, block_size);
    notify("Couldn't save to the Controller Pak (saves/" + record.file.filename().string() + "): " + error +
           ".\n\nThe last save did not complete. The full path is " + record.file.string());
    return answer_failed;
}

} // namespace quarn::pak
