// Fuzz target for opening a mod packed as a zip archive, with the libFuzzer
// entry point. The input is the archive, opened from memory; the files the
// mod system reads are looked up and read. An archive either opens or is
// refused, and nothing read may exceed the entry size limit.
#include <dideve/mods/mod_file_handle.hpp>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    dideve::mods::ModOpenError error = dideve::mods::ModOpenError::Good;
    dideve::mods::ZipModFileHandle archive(std::span<const uint8_t>(data, size), error);
    if (error != dideve::mods::ModOpenError::Good) {
        if (error != dideve::mods::ModOpenError::InvalidZip) {
            std::abort();
        }
        return 0;
    }
    for (const char* name : {"mod.json", "thumb.png", "mod_syms.bin", "mod_binary.bin", "patch.bps", "../mod.json"}) {
        bool found = false;
        const std::vector<uint8_t> bytes = archive.read_file(name, found, dideve::mods::max_zip_entry_size);
        if ((!found && !bytes.empty()) || bytes.size() > dideve::mods::max_zip_entry_size) {
            std::abort();
        }
        if (found && !archive.file_exists(name)) {
            std::abort();
        }
    }
    return 0;
}
