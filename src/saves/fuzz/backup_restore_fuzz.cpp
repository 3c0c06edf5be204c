// Fuzz target for putting a full backup back, with the libFuzzer entry
// point. The input is the backup zip; a restore marker names it and the
// pending restore runs in an app folder of this process's own, as at start.
// Whatever the archive holds, the restore returns, the marker is gone, and
// nothing is written outside the app folder (the folder beside it stays
// empty).
#include <saves/reset.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct FuzzFolders {
    fs::path root = fs::temp_directory_path() / ("velmor-restore-fuzz-" + std::to_string(::getpid()));
    fs::path app = root / "space" / "app";
    fs::path beside = root / "space" / "beside";
    fs::path backup = root / "backup.zip";
    FuzzFolders() { fs::create_directories(beside); }
    ~FuzzFolders() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

void write_file(const fs::path& path, const uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const FuzzFolders folders;
    fs::create_directories(folders.app);
    write_file(folders.backup, data, size);
    const std::string marker = "restore\n" + folders.backup.string() + "\n";
    write_file(folders.app / "reset_pending", reinterpret_cast<const uint8_t*>(marker.data()), marker.size());
    quarn::reset_data_pending(folders.app, "start");
    if (fs::exists(folders.app / "reset_pending") || !fs::is_empty(folders.beside))
        std::abort();
    return 0;
}
