// Fuzz target for the ROM import's zip reading, with the libFuzzer entry
// point. The input is the archive. An archive must give a ROM entry within
// the size limit, or no ROM, or fail to read, without touching memory
// outside what it holds; the sanitizers catch any read out of bounds.
#include <quarn/rom_zip.hpp>

#include <zip.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source);
        return 0;
    }
    std::vector<uint8_t> rom;
    const ZipRomRead read = read_rom_from_zip(archive, rom);
    zip_discard(archive);
    if (read == ZipRomRead::Read ? rom.size() > max_archive_rom_size : !rom.empty()) {
        std::abort();
    }
    return 0;
}
