#include <dideve/files.hpp>
#include <dideve/host_io.hpp>
#include <saves/reset.hpp>
#include <saves/services.hpp>
#include <velmor/build_info.hpp>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace fs = std::filesystem;
using namespace quarn::reset_files;

namespace {

constexpr const char* backup_prefix = "Velmor Backup ";
// The folder a backup is written in until it is complete.
constexpr const char* backup_working_prefix = "Velmor Backup in progress-";

std::string stamp(const char* format, std::time_t when) {
    std::tm local = dideve::host_io::local_time(when);
    char text[64];
    std::strftime(text, sizeof(text), format, &local);
    return text;
}

bool add_bytes(zip_t* archive, const std::string& name, const std::string& bytes) {
    void* copy = std::malloc(std::max<size_t>(bytes.size(), 1));
    if (copy == nullptr)
        return false;
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    if (source == nullptr) {
        std::free(copy);
        return false;
    }
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

struct Totals {
    int files = 0;
    size_t bytes = 0;
};

// Every file of the app folder but the ones left out at the first level and
// the ones over 64 MiB. False when an add failed.
bool add_app_folder(zip_t* archive, const fs::path& app, Totals& totals) {
    std::error_code error;
    fs::recursive_directory_iterator walk(app, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        const fs::path relative = walk->path().lexically_relative(app);
        std::error_code kind;
        const bool folder = walk->is_directory(kind);
        if (walk.depth() == 0 && backup_skips(relative, folder)) {
            if (folder)
                walk.disable_recursion_pending();
            continue;
        }
        if (folder || !walk->is_regular_file(kind))
            continue;
        const std::uintmax_t size = walk->file_size(kind);
        if (size > largest_backed_up_file) {
            std::fprintf(stderr, "[reset] backup: left out %s (%llu bytes)\n", utf8(relative).c_str(),
                         static_cast<unsigned long long>(size));
            continue;
        }
        const std::string bytes = read_all(walk->path());
        if (!add_bytes(archive, utf8(relative.generic_string()), bytes))
            return false;
        ++totals.files;
        totals.bytes += bytes.size();
    }
    if (error)
        std::fprintf(stderr, "[reset] backup: reading the folder stopped: %s\n", error.message().c_str());
    return true;
}

std::string readme(const std::string& when) {
    return std::string("Velmor ") + velmor::build::version + " (build " + velmor::build::number_text + ") on " +
           velmor::build::platform + ", " + when +
           ".\nSettings, saves and setup from the app folder. The ROM isn't in it.\nSettings > Saves > Restore a "
           "Backup puts it back.\n";
}

} // namespace

fs::path quarn::reset_backups_folder() {
    const fs::path documents = savestate_services().documents_folder();
    if (!documents.empty())
        return documents / "Velmor Backups";
    return savestate_services().app_folder() / "backups";
}

// Backups of one second are "Velmor Backup <time>.zip", then
// "Velmor Backup <time> (2).zip" and on; as text " (2)" would sort before
// the second's first backup, and " (10)" before " (9)".
std::pair<std::string, long> quarn::reset_files::backup_order(const std::string& name) {
    std::string stamp = name.substr(0, name.size() - std::min<size_t>(name.size(), 4));
    long number = 1;
    const size_t open = stamp.rfind(" (");
    if (open != std::string::npos && stamp.ends_with(")") && open + 3 < stamp.size() &&
        stamp.find_first_not_of("0123456789", open + 2) == stamp.size() - 1) {
        number = std::atol(stamp.c_str() + open + 2);
        stamp.resize(open);
    }
    return {stamp, number};
}

std::vector<fs::path> quarn::reset_backups() {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(reset_backups_folder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kind;
        if (name.starts_with(backup_prefix) && lower_extension(name) == ".zip" && entry->is_regular_file(kind))
            found.push_back(entry->path());
    }
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return backup_order(a.filename().string()) > backup_order(b.filename().string());
    });
    return found;
}

bool quarn::reset_backups_exist() { return !reset_backups().empty(); }

namespace {

// The zip library writes the archive through a temporary file beside it and
// renames that to its name when it is complete; both lie in a folder of
// this backup's own, so that a failure, or a kill, leaves nothing but that
// folder, and never touches another backup.
bool write_archive(const fs::path& zip, const std::string& when, Totals& totals) {
    int open_error = 0;
    zip_t* archive = zip_open(zip.string().c_str(), ZIP_CREATE | ZIP_EXCL, &open_error);
    if (archive == nullptr)
        return false;
    const bool complete = add_app_folder(archive, quarn::savestate_services().app_folder(), totals) &&
                          add_bytes(archive, "Velmor Backup.txt", readme(when));
    if (complete && zip_close(archive) == 0)
        return true;
    zip_discard(archive);
    return false;
}

// The first free name of the backups of this second; a name another backup
// took meanwhile is never replaced.
fs::path take_free_name(const fs::path& zip, const fs::path& folder, const std::string& when) {
    for (long number = 1;; ++number) {
        const std::string tail = number == 1 ? ".zip" : " (" + std::to_string(number) + ").zip";
        const fs::path target = folder / (backup_prefix + when + tail);
        if (dideve::rename_without_replacing(zip, target))
            return target;
        std::error_code error;
        if (fs::symlink_status(target, error).type() == fs::file_type::not_found)
            return {};
    }
}

fs::path failed(const fs::path& working, const fs::path& folder, std::string& error) {
    std::error_code ignored;
    if (!working.empty())
        fs::remove_all(working, ignored);
    error = "Couldn't write the backup in " + utf8(folder) + ".";
    std::fprintf(stderr, "[reset] backup failed: %s\n", error.c_str());
    return {};
}

} // namespace

fs::path quarn::reset_make_backup(std::string& error) {
    const fs::path folder = reset_backups_folder();
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        error = "Couldn't make the folder " + utf8(folder) + " (" + made.message() + ").";
        std::fprintf(stderr, "[reset] backup: %s\n", error.c_str());
        return {};
    }
    const fs::path working = dideve::host_io::make_unique_folder(folder, backup_working_prefix);
    if (working.empty()) {
        error = "Couldn't start the backup.";
        return {};
    }
    const std::string when = stamp("%Y-%m-%d %H.%M.%S", std::time(nullptr));
    const fs::path zip = working / "backup.zip";
    Totals totals;
    if (!write_archive(zip, when, totals))
        return failed(working, folder, error);
    std::error_code size_error;
    const std::uintmax_t zip_size = fs::file_size(zip, size_error);
    const fs::path target = size_error ? fs::path() : take_free_name(zip, folder, when);
    if (target.empty())
        return failed(working, folder, error);
    std::error_code ignored;
    fs::remove_all(working, ignored);
    std::fprintf(stderr, "[reset] backup made: %s (%d files, %zu bytes, zip %zu bytes)\n", utf8(target).c_str(),
                 totals.files, totals.bytes, static_cast<size_t>(zip_size));
    return target;
}

namespace {

// A zip that reads whole is a backup someone named so, not a leftover.
bool complete_zip(const fs::path& path) {
    int error = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr)
        return false;
    zip_discard(archive);
    return true;
}

// What a backup killed half-way leaves: its own folder, and from builds
// before it, the zip library's unfinished temporary file beside the
// backup's name ("Velmor Backup <time>.zip." and six letters or digits).
bool backup_leftover(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code kind;
    if (name.starts_with(backup_working_prefix))
        return entry.is_directory(kind);
    const std::string extension = entry.path().extension().string();
    return name.starts_with(backup_prefix) && lower_extension(entry.path().stem()) == ".zip" && extension.size() == 7 &&
           std::all_of(extension.begin() + 1, extension.end(), [](unsigned char c) { return std::isalnum(c); }) &&
           entry.is_regular_file(kind) && !complete_zip(entry.path());
}

} // namespace

void quarn::reset_clean_backup_leftovers() {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(reset_backups_folder(), error), end; !error && entry != end;
         entry.increment(error))
        if (backup_leftover(*entry))
            found.push_back(entry->path());
    for (const fs::path& path : found) {
        std::error_code gone;
        fs::remove_all(path, gone);
        const std::string reason = gone ? " (" + gone.message() + ")" : "";
        std::fprintf(stderr, "[reset] backup: removed %s, left by a backup that didn't finish%s\n",
                     utf8(path.filename()).c_str(), reason.c_str());
    }
}
