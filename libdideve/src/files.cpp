#include <dideve/files.hpp>
#include <dideve/host_io.hpp>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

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

struct UnreadableFileNotice {
    std::mutex mutex;
    std::function<void(const std::string&)> notice;
};

UnreadableFileNotice& unreadable_file_notice() {
    static UnreadableFileNotice& table = *new UnreadableFileNotice;
    return table;
}

std::string name_text(const fs::path& path) {
    const std::u8string text = path.filename().u8string();
    return std::string(text.begin(), text.end());
}

void tell_set_aside(const fs::path& path, const fs::path& kept, std::string_view instead) {
    const std::string sentence =
        "Couldn't read " + name_text(path) + ": it's kept as " + name_text(kept) + " and " + std::string(instead) + ".";
    std::fprintf(stderr, "[files] %s\n", sentence.c_str());
    UnreadableFileNotice& table = unreadable_file_notice();
    std::lock_guard lock(table.mutex);
    if (table.notice)
        table.notice(sentence);
}

} // namespace

// Data must be on disk before a rename makes it the file's content, or a
// power cut can leave an empty file under the final name.
// Opened for writing: Windows flushes only a file open for writing (POSIX
// any descriptor).
bool dideve::sync_file(const fs::path& path) {
    const int fd = host_io::open(path, host_io::read_write);
    if (fd < 0) {
        return false;
    }
    const bool ok = host_io::sync(fd);
    // The caller reports why a sync failed.
    const int sync_error = errno;
    host_io::close(fd);
    errno = sync_error;
    return ok;
}

void dideve::sync_directory_of(const fs::path& path) { host_io::sync_directory(path.parent_path()); }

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

bool dideve::write_new_file(const fs::path& path, std::string_view bytes, bool sync) {
    const int descriptor = host_io::create_new(path);
    if (descriptor < 0)
        return false;
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const long long count = host_io::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    written = written && (!sync || host_io::sync(descriptor));
    written = host_io::close(descriptor) == 0 && written;
    if (!written) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    return written;
}

bool dideve::save_file_with_backup(const fs::path& path, std::string_view bytes) {
    // A short write (a full disk) must not replace the file with a torn copy.
    if (!write_new_file(temp_path(path), bytes, false)) {
        std::fprintf(stderr, "[files] couldn't save %s: the new content could not be written\n", path.string().c_str());
        return false;
    }
    return finalize_output_file_with_backup(path);
}

// The new content is synced and renamed over the target, so at every moment
// the target holds either the old or the new content in full; the old one is
// kept as the backup first. When the new content cannot be made durable or
// put in place, the write fails and the target, its backup and the new
// content in ".temp" all stay as they are: nothing is ever written over the
// target in place, where a crash would tear it.
bool dideve::finalize_output_file_with_backup(const fs::path& path) {
    const fs::path temp = temp_path(path);
    std::error_code ec;
    if (!fs::exists(temp, ec)) {
        std::fprintf(stderr, "[files] couldn't save %s: %s, then %s\n", path.string().c_str(), "no new content written",
                     "nothing to rename");
        return false;
    }
    if (!sync_file(temp)) {
        const std::error_code sync_error(errno, std::generic_category());
        std::fprintf(stderr, "[files] couldn't save %s: the new content could not be flushed (%s)\n",
                     path.string().c_str(), sync_error.message().c_str());
        return false;
    }

    if (fs::status(path, ec).type() != fs::file_type::not_found) {
        const std::error_code backup_error = make_backup(path);
        if (backup_error) {
            std::fprintf(stderr, "[files] no backup of %s (%s): saving without one\n", path.string().c_str(),
                         backup_error.message().c_str());
        }
    }

    std::error_code rename_error;
    fs::rename(temp, path, rename_error);
    if (rename_error) {
        std::fprintf(stderr, "[files] couldn't save %s: %s; the new content stays in %s\n", path.string().c_str(),
                     rename_error.message().c_str(), temp.string().c_str());
        return false;
    }
    sync_directory_of(path);
    return true;
}

// A hard link is the one operation that takes a name only while it is free;
// file systems without links (FAT on a memory card) check the name first.
bool dideve::rename_without_replacing(const fs::path& from, const fs::path& to) {
    if (host_io::hard_link(from, to)) {
        std::error_code ignored;
        fs::remove(from, ignored);
        return true;
    }
    std::error_code error;
    if (errno == EEXIST || fs::symlink_status(to, error).type() != fs::file_type::not_found)
        return false;
    fs::rename(from, to, error);
    return !error;
}

fs::path dideve::set_aside_unreadable(const fs::path& path, std::string_view instead) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return {};
    const std::tm local = host_io::local_time(std::time(nullptr));
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    const fs::path head = with_suffix(path, (std::string(".unreadable-") + stamp).c_str());
    for (int number = 1;; ++number) {
        const fs::path kept = number == 1 ? head : with_suffix(head, ("-" + std::to_string(number)).c_str());
        if (rename_without_replacing(path, kept)) {
            tell_set_aside(path, kept, instead);
            return kept;
        }
        // Only a name already taken is worth another try.
        if (fs::symlink_status(kept, error).type() == fs::file_type::not_found) {
            std::fprintf(stderr, "[files] couldn't read %s, nor move it aside: it stays\n", path.string().c_str());
            return {};
        }
    }
}

void dideve::set_unreadable_file_notice(std::function<void(const std::string& sentence)> notice) {
    UnreadableFileNotice& table = unreadable_file_notice();
    std::lock_guard lock(table.mutex);
    table.notice = std::move(notice);
}
