#include "console_bounds.hpp"
#include "game_lists.hpp"
#include "game_words.hpp"

#include <dideve/host_io.hpp>
#include <saves/state_file.hpp>

#include <dideve/file_read.hpp>

#include <algorithm>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <istream>

namespace quarn {
namespace {

constexpr uint32_t max_thread_images = 64;
constexpr uint32_t max_modules = 64;
constexpr uint32_t max_module_name = 256;
constexpr uint32_t max_module_data = 0x100000;

// Reads fields in file order; every length is held against the bytes the
// file still has before anything is allocated for it.
class FieldReader {
public:
    FieldReader(std::istream& in, uint64_t size) : in_(in), left_(size) {}

    bool bytes(void* destination, uint64_t count) {
        if (count > left_)
            return false;
        in_.read(static_cast<char*>(destination), static_cast<std::streamsize>(count));
        if (static_cast<uint64_t>(in_.gcount()) != count)
            return false;
        left_ -= count;
        return true;
    }

    template <typename Value>
    bool value(Value& value) {
        return bytes(&value, sizeof(Value));
    }

    template <typename Element>
    bool vector(std::vector<Element>& elements, uint32_t limit) {
        uint32_t count;
        if (!value(count) || count > limit || uint64_t{count} * sizeof(Element) > left_)
            return false;
        elements.resize(count);
        return bytes(elements.data(), uint64_t{count} * sizeof(Element));
    }

private:
    std::istream& in_;
    uint64_t left_;
};

bool read_body(FieldReader& reader, Snapshot& snapshot) {
    if (!reader.vector(snapshot.ram, snapshot_ram_size) || snapshot.ram.size() != snapshot_ram_size)
        return false;
    if (!reader.value(snapshot.self) || !reader.vector(snapshot.procs, max_processes) ||
        !reader.vector(snapshot.threads, max_thread_images) || !reader.vector(snapshot.run_queue, max_run_queue) ||
        !reader.value(snapshot.overlay) || !reader.value(snapshot.stadium))
        return false;
    uint32_t module_count;
    if (!reader.value(module_count) || module_count > max_modules)
        return false;
    snapshot.modules.resize(module_count);
    for (ModuleBlock& block : snapshot.modules) {
        uint32_t name_length;
        if (!reader.value(name_length) || name_length > max_module_name)
            return false;
        block.name.resize(name_length);
        if (!reader.bytes(block.name.data(), name_length) || !reader.vector(block.data, max_module_data))
            return false;
    }
    return true;
}

bool id_in_ram(int32_t id) { return id == 0 || thread_in_ram(id); }

// A re-created process thread resumes through its recorded chain, so the
// chain must be one the game could have parked: from the entry function the
// image's process record names, down to the process sleep.
bool process_sane(const Snapshot& snapshot, const ProcessImage& image) {
    const uint32_t process = static_cast<uint32_t>(image.process);
    if (!record_in_ram(process, process_record_size) ||
        static_cast<uint32_t>(image.thread.id) != process + resumable::process_thread_offset || image.fresh > 1)
        return false;
    if (image.fresh == 1)
        return true;
    uint32_t entry_function;
    std::memcpy(&entry_function, snapshot.ram.data() + dideve::memory::host_offset(process + game::process::entry),
                sizeof(entry_function));
    return resumable::odd_pointer_offset_valid(image.thread) &&
           parked_chain_refusal(image.thread.depth, image.thread.overflow, image.thread.entries, entry_function) ==
               Refusal::ok;
}

// The process list in the RAM image is the one the game walks after the
// load; it must name exactly the processes whose threads come back.
bool process_list_matches(Snapshot& snapshot) {
    const std::vector<int32_t> listed = process_list(snapshot.ram.data());
    return std::equal(listed.begin(), listed.end(), snapshot.procs.begin(), snapshot.procs.end(),
                      [](int32_t process, const ProcessImage& image) { return process == image.process; });
}

// Each console thread comes back once: as a re-created process thread or
// as a thread kept in place (listed ascending, as a snapshot takes them).
bool threads_distinct(const Snapshot& snapshot) {
    std::vector<int32_t> ids;
    for (const ProcessImage& image : snapshot.procs)
        ids.push_back(image.thread.id);
    const bool ascending = std::adjacent_find(snapshot.threads.begin(), snapshot.threads.end(),
                                              [](const resumable::ThreadImage& a, const resumable::ThreadImage& b) {
                                                  return a.id >= b.id;
                                              }) == snapshot.threads.end();
    for (const resumable::ThreadImage& image : snapshot.threads)
        ids.push_back(image.id);
    std::sort(ids.begin(), ids.end());
    return ascending && std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

bool snapshot_sane(Snapshot& snapshot) {
    if (!image_sane(snapshot.self) || !resumable::odd_pointer_offset_valid(snapshot.self))
        return false;
    for (const ProcessImage& image : snapshot.procs) {
        if (!process_sane(snapshot, image))
            return false;
    }
    for (const resumable::ThreadImage& image : snapshot.threads) {
        if (!image_sane(image) || !resumable::odd_pointer_offset_valid(image))
            return false;
    }
    const bool queue_in_ram = std::all_of(snapshot.run_queue.begin(), snapshot.run_queue.end(), thread_in_ram);
    return queue_in_ram && threads_distinct(snapshot) && process_list_matches(snapshot);
}

} // namespace

bool image_sane(const resumable::ThreadImage& image) {
    if (image.depth > site_stack_capacity)
        return false;
    const bool sites_known = std::all_of(image.entries, image.entries + image.depth,
                                         [](const SiteEntry& entry) { return entry.site <= ss_site_count; });
    return sites_known && id_in_ram(image.id);
}

StateFileRead read_state(std::istream& in, uint64_t size) {
    FieldReader reader(in, size);
    StateFileRead result;
    char magic[sizeof(file_magic)];
    uint32_t version;
    if (!reader.bytes(magic, sizeof(magic)) || std::memcmp(magic, file_magic, sizeof(magic)) != 0 ||
        !reader.value(version) || version != file_version) {
        result.error = StateFileError::not_readable;
        return result;
    }
    // A file cut inside its build tag is damaged, not another version's.
    uint64_t build_tag;
    if (!reader.value(build_tag)) {
        result.error = StateFileError::not_readable;
        return result;
    }
    if (build_tag != ss_build_tag) {
        result.error = StateFileError::other_version;
        return result;
    }
    if (!read_body(reader, result.snapshot) || !snapshot_sane(result.snapshot)) {
        result.snapshot = Snapshot{};
        result.error = StateFileError::not_readable;
        return result;
    }
    result.snapshot.valid = true;
    return result;
}

// Only a regular file is read: a FIFO or a device under a slot's name
// would block the game thread for ever. Such a thing is not readable; a
// missing file is the caller's "empty" case.
StateFileRead read_state_file(const std::filesystem::path& path) {
    const int fd = dideve::open_regular_file(path);
    if (fd < 0) {
        std::error_code error;
        StateFileRead result;
        const bool present =
            std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
        result.error = present ? StateFileError::not_readable : StateFileError::cannot_open;
        return result;
    }
    dideve::host_io::Status status;
    dideve::host_io::status(fd, status);
    __gnu_cxx::stdio_filebuf<char> file(fd, std::ios::in | std::ios::binary);
    std::istream in(&file);
    return read_state(in, status.size);
}

std::string state_file_error_text(StateFileError error) {
    if (error == StateFileError::other_version)
        return "Save state is from another version of the app";
    return "Save state file not readable";
}

} // namespace quarn
