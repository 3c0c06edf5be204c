/*
 * Maps a whole file into memory, read-only, and holds the descriptor and the mapping until the
 * object is destroyed. The constructor drops the result of open, so callers that use it have to
 * ask isOpen.
 */
#include "lantern/filesystem/lantern_mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Lantern {

MappedFile::MappedFile(const std::filesystem::path& path) { open(path); }

MappedFile::~MappedFile() {
    if (isOpen()) {
        munmap(mapping, fileSize);
    }
    if (descriptor >= 0) {
        close(descriptor);
    }
}

bool MappedFile::open(const std::filesystem::path& path) {
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        std::fprintf(stderr, "open for %s failed with error %s.\n", path.c_str(), std::strerror(errno));
        return false;
    }
    const off_t end = lseek(descriptor, 0, SEEK_END);
    if (end < 0) {
        std::fprintf(stderr, "lseek failed with error %s.\n", std::strerror(errno));
    } else {
        fileSize = size_t(end);
        // mmap rejects a length of 0, so an empty file ends in the failure path below.
        void* mapped = mmap(nullptr, fileSize, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED) {
            mapping = mapped;
            return true;
        }
        std::fprintf(stderr, "mmap failed with error %s.\n", std::strerror(errno));
    }
    // Undoes the partial set-up, so that the destructor does not close the same descriptor again.
    close(descriptor);
    descriptor = -1;
    fileSize = 0;
    return false;
}

bool MappedFile::isOpen() const { return mapping != nullptr; }

} // namespace Lantern
