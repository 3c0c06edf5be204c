#include <dideve/host_io.hpp>
#include <saves/reset.hpp>
#include <saves/services.hpp>
#include <velmor/build_info.hpp>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace fs = std::filesystem;
using namespace quarn::reset_files;

namespace {

constexpr const char* backup_prefix = "Velmor Backup ";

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
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    return found;
}

bool quarn::reset_backups_exist() { return !reset_backups().empty(); }

// The archive is written by the zip library through a temporary file that
// takes the backup's name only when it is complete.
fs::path quarn::reset_make_backup(std::string& error) {
    const fs::path folder = reset_backups_folder();
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        error = "Couldn't make the folder " + utf8(folder) + " (" + made.message() + ").";
        std::fprintf(stderr, "[reset] backup: %s\n", error.c_str());
        return {};
    }
    const std::string when = stamp("%Y-%m-%d %H.%M.%S", std::time(nullptr));
    const fs::path target = folder / (backup_prefix + when + ".zip");
    int open_error = 0;
    zip_t* archive = zip_open(target.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &open_error);
    if (archive == nullptr) {
        error = "Couldn't start the backup.";
        return {};
    }
    Totals totals;
    bool complete = add_app_folder(archive, savestate_services().app_folder(), totals) &&
                    add_bytes(archive, "Velmor Backup.txt", readme(when));
    if (complete) {
        complete = zip_close(archive) == 0;
        if (!complete)
            zip_discard(archive);
    } else {
        zip_discard(archive);
    }
    std::error_code size_error;
    const std::uintmax_t zip_size = complete ? fs::file_size(target, size_error) : 0;
    if (!complete || size_error) {
        fs::remove(target, made);
        error = "Couldn't write the backup in " + utf8(folder) + ".";
        std::fprintf(stderr, "[reset] backup failed: %s\n", error.c_str());
        return {};
    }
    std::fprintf(stderr, "[reset] backup made: %s (%d files, %zu bytes, zip %zu bytes)\n", utf8(target).c_str(),
                 totals.files, totals.bytes, static_cast<size_t>(zip_size));
    return target;
}
