#include <dideve/file_read.hpp>
#include <dideve/files.hpp>
#include <dideve/host_io.hpp>
#include <saves/reset.hpp>
#include <saves/services.hpp>

#include <zip.h>

#include <cstdio>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;
using namespace quarn::reset_files;

namespace {

struct Marker {
    bool restore = false;
    bool keep_rom = false;
    std::string backup;
};

// The marker holds one of the two forms the Reset Data screens write, whole,
// or it is no marker: one emptied, cut short or overwritten by anything else
// (a disk fault, a sync tool, a stray file) must never clear the folder. A
// FIFO put in its place is not waited on, and a huge file is read no
// further than a path could need.
std::optional<Marker> read_marker(const fs::path& path) {
    constexpr std::size_t longest_marker = 64 * 1024;
    const std::string text = dideve::read_regular_file_start(path, longest_marker);
    if (text == "reset keep_rom=1\n" || text == "reset keep_rom=0\n")
        return Marker{false, text == "reset keep_rom=1\n", {}};
    constexpr std::string_view restore = "restore\n";
    if (!text.starts_with(restore) || !text.ends_with('\n'))
        return std::nullopt;
    const std::string backup = text.substr(restore.size(), text.size() - restore.size() - 1);
    if (backup.empty() || backup.find('\n') != std::string::npos || backup.find('\0') != std::string::npos)
        return std::nullopt;
    return Marker{true, true, backup};
}

// What a reset or restore keeps directly in the app folder.
bool stays(const fs::directory_entry& entry, bool keep_rom) {
    const fs::path name = entry.path().filename();
    if (name == "backups")
        return true;
    std::error_code kind;
    if (!entry.is_regular_file(kind))
        return false;
    return is_log(name) || (keep_rom && is_rom(name));
}

// The marker itself stays until the very end, so that a run killed half-way
// through does the work again at its next start.
void clear_folder(const fs::path& app, bool keep_rom) {
    int removed = 0, kept = 0, failed = 0;
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator entry(app, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().filename() != "reset_pending")
            entries.push_back(*entry);
    for (const fs::directory_entry& entry : entries) {
        const std::string name = utf8(entry.path().filename());
        if (stays(entry, keep_rom)) {
            ++kept;
            if (keep_rom && is_rom(entry.path().filename()))
                std::fprintf(stderr, "[reset] kept the ROM %s\n", name.c_str());
            continue;
        }
        std::error_code gone;
        fs::remove_all(entry.path(), gone);
        if (gone) {
            std::fprintf(stderr, "[reset] couldn't remove %s: %s\n", name.c_str(), gone.message().c_str());
            ++failed;
        } else {
            ++removed;
        }
    }
    std::fprintf(stderr, "[reset] cleared %s: %d removed, %d kept, %d failed\n", utf8(app).c_str(), removed, kept,
                 failed);
}

// An entry's name is only ever a path inside the app folder, and never one
// of the names a backup leaves out.
bool left_out(const fs::path& name) {
    if (name.empty() || name.has_root_directory() || name.has_root_name() || *name.begin() == "..")
        return true;
    if (name == "Velmor Backup.txt")
        return true;
    const bool nested = std::distance(name.begin(), name.end()) > 1;
    return backup_skips(*name.begin(), nested);
}

// A backup never holds a file larger than the backup takes in, so an entry
// that declares more is damage or a forgery; it is refused before anything
// is allocated for it. An entry must also inflate to exactly what it
// declares.
std::string extract(zip_t* archive, zip_uint64_t index, zip_uint64_t size, bool& ok) {
    ok = false;
    if (size > largest_backed_up_file)
        return {};
    std::string bytes(size, '\0');
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        return {};
    char extra = 0;
    ok = zip_fread(file, bytes.data(), size) == static_cast<zip_int64_t>(size) && zip_fread(file, &extra, 1) == 0;
    zip_fclose(file);
    return bytes;
}

// The number of entries that could not be put back.
int restore_from(zip_t* archive, const fs::path& app, const std::string& backup) {
    int restored = 0, skipped = 0, failed = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        const zip_uint64_t index = static_cast<zip_uint64_t>(i);
        if (zip_stat_index(archive, index, 0, &stat) != 0 || stat.name == nullptr || (stat.valid & ZIP_STAT_SIZE) == 0)
            continue;
        const std::string stored = stat.name;
        if (stored.ends_with("/"))
            continue;
        const fs::path name = from_utf8(stored).lexically_normal();
        if (left_out(name)) {
            ++skipped;
            continue;
        }
        bool ok = false;
        const std::string bytes = extract(archive, index, stat.size, ok);
        const fs::path target = app / name;
        std::error_code ignored;
        fs::create_directories(target.parent_path(), ignored);
        if (!ok || !write_all(target, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "[reset] restore: couldn't write %s\n", utf8(name).c_str());
            ++failed;
            continue;
        }
        ++restored;
    }
    std::fprintf(stderr, "[reset] restored %d files from %s (%d left out)\n", restored, backup.c_str(), skipped);
    return failed;
}

// The backup is read where it lies, not copied into memory whole: it may be
// of any size. Anything but a regular file under its name is refused
// without waiting on it.
zip_t* open_backup(const std::string& backup) {
    const int descriptor = dideve::open_regular_file(from_utf8(backup));
    if (descriptor < 0)
        return nullptr;
    zip_t* archive = zip_fdopen(descriptor, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    if (archive == nullptr)
        dideve::host_io::close(descriptor);
    return archive;
}

// Put on screen once the program is up: the log alone would leave the user
// wondering why the saves are not back.
void tell(const std::string& backup, const std::string& what) {
    quarn::savestate_services().post_notice("The backup " + utf8(from_utf8(backup).filename()) + " " + what + ".");
}

void tell_restore_incomplete(const std::string& backup, const std::string& reason) {
    std::fprintf(stderr, "[reset] restore: put back only in part: %s\n", reason.c_str());
    tell(backup, "was put back only in part: " + reason);
}

void restore_or_tell(zip_t* archive, const fs::path& app, const std::string& backup) {
    try {
        const int failed = restore_from(archive, app, backup);
        if (failed > 0)
            tell_restore_incomplete(backup, std::to_string(failed) + (failed == 1 ? " file" : " files") +
                                                " couldn't be restored (quarn.log names them)");
    } catch (const std::exception& failure) {
        // The folder is already cleared: the program must still start, and
        // the marker go, or every later start would clear it again.
        tell_restore_incomplete(backup, std::string("it stopped (") + failure.what() + ")");
    }
}

} // namespace

void quarn::reset_data_pending(const fs::path& app, const char* moment) {
    const fs::path marker_path = app / "reset_pending";
    std::error_code error;
    if (!fs::is_regular_file(marker_path, error))
        return;
    const std::optional<Marker> read = read_marker(marker_path);
    if (!read) {
        std::fprintf(stderr, "[reset] %s: the marker isn't a reset or a restore: nothing changed\n", moment);
        dideve::set_aside_unreadable(marker_path, "nothing was reset or restored");
        return;
    }
    const Marker& marker = *read;
    zip_t* archive = nullptr;
    if (marker.restore) {
        std::fprintf(stderr, "[reset] %s: %s%s%s\n", moment, "restore ", marker.backup.c_str(), "");
        archive = open_backup(marker.backup);
        if (archive == nullptr) {
            std::fprintf(stderr, "[reset] restore: couldn't read %s: nothing changed\n", marker.backup.c_str());
            tell(marker.backup, "couldn't be read: nothing was changed");
            fs::remove(marker_path, error);
            return;
        }
    } else {
        std::fprintf(stderr, "[reset] %s: %s%s%s\n", moment, "reset ", "",
                     marker.keep_rom ? "keep_rom=1" : "keep_rom=0");
    }
    clear_folder(app, marker.keep_rom);
    if (archive != nullptr) {
        restore_or_tell(archive, app, marker.backup);
        zip_discard(archive);
    } else {
        savestate_services().experience_reset();
        // The sync code may also live in the platform's secret store.
        savestate_services().secure_erase("cloud_sync_code");
    }
    fs::remove(marker_path, error);
    std::fprintf(stderr, "[reset] done (%s)\n", moment);
}
