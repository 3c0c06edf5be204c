// Season packs come from a server or the user's files: the unpacker takes
// any bytes, writes only inside its folder, and either accepts a pack that
// matches its manifest or says why not.
#include "pak_unpack.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path& scratch() {
    static const fs::path folder = fs::temp_directory_path() / ("velmor-unpack-fuzz-" + std::to_string(::getpid()));
    return folder;
}

// Nothing may land beside the folder the pack is unpacked into.
void check_contained(const fs::path& parent, const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
        if (entry.path() != folder)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path parent = scratch();
    const fs::path folder = parent / "pak";
    fs::remove_all(parent);
    fs::create_directories(parent);
    std::string error;
    const bool ok = quarn::unpack(std::string_view(reinterpret_cast<const char*>(data), size), folder, error);
    if (ok != error.empty())
        std::abort();
    check_contained(parent, folder);
    fs::remove_all(parent);
    return 0;
}
