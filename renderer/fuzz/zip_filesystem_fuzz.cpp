// Fuzz target for the zip file system, with the libFuzzer entry point. The
// input is an archive: it is written to an anonymous file, opened with and
// without a base path, and every indexed entry is loaded into a buffer of
// its size and one a byte short. Nothing may be read outside the mapped
// file or written outside the buffers; the sanitizers catch any access
// that does.
#include <lantern/filesystem/lantern_filesystem_zip.hpp>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Entries larger than this are sized but not loaded, to keep runs fast.
constexpr size_t maxLoadedEntry = 1 << 20;

void exercise(const Lantern::FileSystemZip& archive) {
    std::vector<uint8_t> buffer;
    for (Lantern::FileSystem::Iterator it = archive.begin(); !(it == archive.end()); ++it) {
        const std::string& name = *it;
        const size_t size = archive.getSize(name);
        if (!archive.exists(name) || size == 0 || size > maxLoadedEntry) {
            continue;
        }
        buffer.assign(size, 0);
        archive.load(name, buffer.data(), size - 1);
        archive.load(name, buffer);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const int descriptor = memfd_create("zip-fuzz", MFD_CLOEXEC);
    if (descriptor < 0) {
        return 0;
    }
    if (size == 0 || write(descriptor, data, size) == ssize_t(size)) {
        const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
        for (const char* basePath : {"", "pack"}) {
            if (const auto archive = Lantern::FileSystemZip::create(path, basePath)) {
                exercise(*archive);
            }
        }
    }
    close(descriptor);
    return 0;
}
