// Fuzz target for the save-state reader, with the libFuzzer entry point.
// A state file holds 8 MiB of console RAM, far more than a fuzzer's input,
// so the input describes the file around it:
//   bytes 0-23   the file's header (magic, version, build tag, RAM length);
//                a build tag of 0 stands for this build's, so that seeds
//                outlive changes of the site tables
//   byte 24      n, at most 16 words to set in the otherwise zero RAM
//   n x 8 bytes  RAM offset and word
//   the rest     the file's bytes after the RAM
// The RAM is put in between only when the header's length is 8 MiB. Every
// input must come out as a snapshot that keeps the reader's limits, or be
// refused; the sanitizers catch any read out of bounds.
#include <saves/state_file.hpp>

#include <cstdlib>
#include <cstring>
#include <streambuf>
#include <vector>

namespace {

class MemoryBuffer : public std::streambuf {
public:
    explicit MemoryBuffer(std::vector<char>& bytes) { setg(bytes.data(), bytes.data(), bytes.data() + bytes.size()); }
};

constexpr size_t header_size = 24;
constexpr size_t max_patches = 16;

bool within_limits(const quarn::Snapshot& snapshot) {
    return snapshot.valid && snapshot.ram.size() == quarn::snapshot_ram_size && snapshot.procs.size() <= 4096 &&
           snapshot.threads.size() <= 64 && snapshot.run_queue.size() <= 64 && snapshot.modules.size() <= 64;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < header_size + 1)
        return 0;
    std::vector<char> file(data, data + header_size);
    uint64_t tag;
    std::memcpy(&tag, file.data() + 12, sizeof(tag));
    if (tag == 0)
        std::memcpy(file.data() + 12, &ss_build_tag, sizeof(ss_build_tag));
    uint32_t ram_length;
    std::memcpy(&ram_length, file.data() + 20, sizeof(ram_length));

    const size_t patches = data[header_size] % (max_patches + 1);
    size_t at = header_size + 1;
    if (ram_length == quarn::snapshot_ram_size) {
        file.reserve(header_size + quarn::snapshot_ram_size + size);
        file.resize(header_size + quarn::snapshot_ram_size);
        for (size_t i = 0; i < patches && at + 8 <= size; ++i, at += 8) {
            uint32_t offset;
            std::memcpy(&offset, data + at, sizeof(offset));
            offset = (offset % quarn::snapshot_ram_size) & ~3u;
            std::memcpy(file.data() + header_size + offset, data + at + 4, sizeof(uint32_t));
        }
    }
    at = std::min(size, header_size + 1 + patches * 8);
    file.insert(file.end(), data + at, data + size);

    MemoryBuffer buffer(file);
    std::istream in(&buffer);
    const quarn::StateFileRead read = quarn::read_state(in, file.size());
    const bool refused = read.error != quarn::StateFileError::none && !read.snapshot.valid;
    if (!refused && !(read.error == quarn::StateFileError::none && within_limits(read.snapshot)))
        std::abort();
    return 0;
}
