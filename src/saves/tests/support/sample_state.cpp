/*
 * Builds a fixed snapshot by hand, moves whole files between disk and memory, and rewrites a state
 * file as fuzz input. The snapshot's counts (two processes, one thread, one run-queue entry) are
 * what SampleLayout's offsets are computed from, and fuzz_input cuts a file at those offsets, so a
 * change to one must be carried through to the others.
 */
#include "sample_state.hpp"

#include <main_segment/names.hpp>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

namespace saves_test {
namespace {

using dideve::memory::word;

using main_segment::process_list;
constexpr uint64_t copied_from = 0x7F0000002000;

// An image as a snapshot takes it: the register file copied from a context
// at `copied_from`, its odd-register pointer in that context.
resumable::ThreadImage image(int32_t id, std::vector<SiteEntry> sites) {
    resumable::ThreadImage image{};
    image.id = id;
    image.ctx.r29 = dideve::sign_extend(0x801FFF00);
    image.ctx.r31 = static_cast<uint64_t>(id);
    image.ctx_addr = copied_from;
    // An address inside the context at `copied_from`, four bytes past its f0, not inside this
    // image; it is stored as a bare number and nothing here follows it.
    const uint64_t odd = copied_from + offsetof(dideve_context, f0) + sizeof(uint32_t);
    std::memcpy(&image.ctx.f_odd, &odd, sizeof(odd));
    image.depth = static_cast<uint32_t>(sites.size());
    // The sites must fit the image's fixed array; entries past `depth` stay zero.
    std::copy(sites.begin(), sites.end(), image.entries);
    return image;
}

} // namespace

quarn::Snapshot sample_snapshot() {
    quarn::Snapshot snapshot;
    snapshot.valid = true;
    snapshot.ram.assign(quarn::snapshot_ram_size, 0);
    uint8_t* ram = snapshot.ram.data();
    word(ram, process_list) = sample_parked_process;
    // The record's first word links to the next: head, parked, fresh, then the zero that ends the
    // list.
    word(ram, sample_parked_process) = sample_fresh_process;
    word(ram, sample_parked_process + 0x24) = 0x80000420;
    word(ram, sample_fresh_process + 0x24) = 0x80000420;

    snapshot.self = image(sample_self, {});
    quarn::ProcessImage parked{};
    parked.process = static_cast<int32_t>(sample_parked_process);
    parked.thread = image(static_cast<int32_t>(sample_parked_process + 0x30), {{68, 0}, {69, 0}, {1698, 0}});
    quarn::ProcessImage fresh{};
    fresh.process = static_cast<int32_t>(sample_fresh_process);
    fresh.fresh = 1;
    fresh.thread.id = static_cast<int32_t>(sample_fresh_process + 0x30);
    snapshot.procs = {parked, fresh};
    snapshot.threads = {image(sample_receiver, {{72, 0}})};
    snapshot.run_queue = {sample_receiver};
    snapshot.overlay = 2;
    snapshot.stadium = 3;
    snapshot.modules = {
        {"content_pack", {}}, {"uniform_picker", {1, 2, 3}}, {"files", {8, 7}}, {"season32", {4, 0, 0, 0}}};
    return snapshot;
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> fuzz_input(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> input(file.begin(), file.begin() + SampleLayout::ram);
    // Blanked, so the input does not depend on which build wrote the file.
    std::fill_n(input.begin() + SampleLayout::build_tag, 8, 0);
    std::vector<uint8_t> patches;
    // Each non-zero word becomes eight bytes, its offset in RAM and then its value, up to 16
    // words; later ones are dropped. The sample has four, so 32 bytes of patches and a count of 4.
    for (uint32_t offset = 0; offset < quarn::snapshot_ram_size && patches.size() < 16 * 8; offset += 4) {
        uint32_t value;
        std::memcpy(&value, file.data() + SampleLayout::ram + offset, sizeof(value));
        if (value == 0)
            continue;
        patches.insert(patches.end(), reinterpret_cast<uint8_t*>(&offset), reinterpret_cast<uint8_t*>(&offset) + 4);
        patches.insert(patches.end(), reinterpret_cast<uint8_t*>(&value), reinterpret_cast<uint8_t*>(&value) + 4);
    }
    input.push_back(static_cast<uint8_t>(patches.size() / 8));
    input.insert(input.end(), patches.begin(), patches.end());
    input.insert(input.end(), file.begin() + SampleLayout::self, file.end());
    return input;
}

} // namespace saves_test
