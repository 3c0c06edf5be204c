#include <dideve/files.hpp>

#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path with_suffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// The backup is itself replaced atomically, so a crash while it is made
// leaves the older backup rather than a torn one.
std::error_code make_backup(const fs::path& path) {
    std::error_code ec;
    const fs::path bak = dideve::backup_path(path);
    const fs::path bak_temp = with_suffix(path, ".bak.temp");
    fs::copy_file(path, bak_temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        dideve::sync_file(bak_temp);
        fs::rename(bak_temp, bak, ec);
    }
    if (ec) {
        std::error_code ignored;
        fs::remove(bak_temp, ignored);
    }
    return ec;
}

} // namespace

// Data must be on disk before a rename makes it the file's content, or a
// power cut can leave an empty file under the final name.
bool dideve::sync_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void dideve::sync_directory_of(const fs::path& path) {
    fs::path dir = path.parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

fs::path dideve::backup_path(const fs::path& path) { return with_suffix(path, ".bak"); }
fs::path dideve::temp_path(const fs::path& path) { return with_suffix(path, ".temp"); }

std::ifstream dideve::open_input_file_with_backup(const fs::path& path, std::ios_base::openmode mode) {
    std::ifstream stream(path, mode | std::ios_base::in);
    if (stream.is_open()) {
        return stream;
    }
    return open_input_backup_file(path, mode);
}

std::ifstream dideve::open_input_backup_file(const fs::path& path, std::ios_base::openmode mode) {
    return std::ifstream(backup_path(path), mode | std::ios_base::in);
}

std::ofstream dideve::open_output_file_with_backup(const fs::path& path, std::ios_base::openmode mode) {
    return std::ofstream(temp_path(path), mode | std::ios_base::out | std::ios_base::trunc);
}

// The new content is synced and renamed over the target, so at every moment
// the target holds either the old or the new content in full; the old one is
// kept as the backup first.
bool dideve::finalize_output_file_with_backup(const fs::path& path) {
    const fs::path temp = temp_path(path);
    std::error_code ec;
    if (!fs::exists(temp, ec)) {
        std::fprintf(stderr, "[files] couldn't save %s: %s, then %s\n", path.c_str(), "no new content written",
                     "nothing to rename");
        return false;
    }
    sync_file(temp);

    if (fs::status(path, ec).type() != fs::file_type::not_found) {
        const std::error_code backup_error = make_backup(path);
        if (backup_error) {
            std::fprintf(stderr, "[files] no backup of %s (%s): saving without one\n", path.c_str(),
                         backup_error.message().c_str());
        }
    }

    std::error_code rename_error;
    fs::rename(temp, path, rename_error);
    if (!rename_error) {
        sync_directory_of(path);
        return true;
    }

    // Renaming can fail where the target is, for example, a busy file on a
    // foreign file system; writing over it is the last resort.
    std::error_code copy_error;
    fs::copy_file(temp, path, fs::copy_options::overwrite_existing, copy_error);
    if (!copy_error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        std::fprintf(stderr, "[files] %s replaced (it couldn't be renamed over: %s)\n", path.c_str(),
                     rename_error.message().c_str());
        return true;
    }
    std::fprintf(stderr, "[files] couldn't save %s: %s, then %s\n", path.c_str(), rename_error.message().c_str(),
                 copy_error.message().c_str());
    return false;
}
