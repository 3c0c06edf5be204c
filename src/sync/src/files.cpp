#include <sync/files.hpp>
#include <sync/quarnsha.hpp>

#include <dideve/files.hpp>
#include <dideve/host_io.hpp>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

namespace host_io = dideve::host_io;

bool write_all(int descriptor, const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const long long written = host_io::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

enum class Access { usual, owner_only };

// Another program may hold the target open for a moment (a virus scanner or
// a backup tool on the desktop), which refuses the rename until it lets go.
constexpr int rename_retries = 10;
constexpr auto rename_retry_wait = std::chrono::milliseconds(50);

bool rename_over(const fs::path& from, const fs::path& to) {
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        fs::rename(from, to, error);
        if (!error || attempt == rename_retries)
            return !error;
        std::this_thread::sleep_for(rename_retry_wait);
    }
}

// The temporary file is made anew, never opened through a link someone
// left under its name, so the bytes land only where the rename puts them.
// An owner-only file gets its permissions on the open file as well, before
// any byte is written, whatever the process's mask.
bool write_with(const fs::path& path, const Bytes& bytes, Access access) {
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    fs::remove(temporary, error);
    const unsigned mode = access == Access::owner_only ? 0600 : 0644;
    const int descriptor =
        host_io::open(temporary, host_io::write_only | host_io::create | host_io::exclusive | host_io::no_follow, mode);
    if (descriptor < 0)
        return false;
    bool good = access == Access::usual || host_io::set_permissions(descriptor, mode);
    good = good && write_all(descriptor, bytes) && host_io::sync(descriptor);
    good = host_io::close(descriptor) == 0 && good;
    if (!good || !rename_over(temporary, path)) {
        fs::remove(temporary, error);
        return false;
    }
    // The rename is only lasting once the folder that holds the name is on
    // the disk too.
    dideve::sync_directory_of(path);
    return true;
}

} // namespace

Bytes read_file(const fs::path& path, bool* ok) {
    if (ok != nullptr)
        *ok = false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    Bytes bytes;
    char block[16384];
    while (in.read(block, sizeof(block)) || in.gcount() > 0)
        bytes.insert(bytes.end(), block, block + in.gcount());
    if (in.bad())
        return {};
    if (ok != nullptr)
        *ok = true;
    return bytes;
}

bool write_file(const fs::path& path, const Bytes& bytes) { return write_with(path, bytes, Access::usual); }

bool write_private_file(const fs::path& path, const Bytes& bytes) {
    return write_with(path, bytes, Access::owner_only);
}

std::string sha256(const Bytes& bytes) { return quarnsha::sha256_hex(bytes.data(), bytes.size()); }

std::string stamp(int64_t when, const char* format) {
    const std::time_t time = static_cast<std::time_t>(when);
    std::tm local = dideve::host_io::local_time(time);
    char text[40];
    if (std::strftime(text, sizeof(text), format, &local) == 0)
        return {};
    return text;
}

std::string bundle_file_name(int64_t when) { return "Velmor Saves " + stamp(when, "%Y-%m-%d %H.%M.%S") + ".qzsave"; }

std::string str(const fs::path& path) { return path.string(); }

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

} // namespace quarn::savesync
