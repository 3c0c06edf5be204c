#include <dideve/host_io.hpp>
#include <ui/support_files.hpp>

#include "app_folder.hpp"
#include <quarn/platform.hpp>
#include <saves/crash_reports.hpp>

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// Whatever lies in the app folder is packed as the user's data, so only what
// the product itself wrote goes in: never the sync code or the Cloud Sync
// state, and a file too large to mail is cut to its end.
constexpr size_t file_limit = 8u << 20;
constexpr size_t total_limit = 48u << 20;

constexpr std::array log_names{"quarn.log", "quarn.prev.log", "quarn.early.log", "plays.log"};
constexpr std::array settings_names{"general.json", "graphics.json", "sound.json",   "controls.json", "mods.json",
                                    "season.json",  "rules.json",    "screens.json", "export.json",   "party.json"};

// A regular file only, opened without following a link and without waiting
// on a FIFO; the last `file_limit` bytes of a larger one.
std::optional<std::string> read_plain_file(const fs::path& path) {
    namespace host_io = dideve::host_io;
    const int fd = host_io::open(path, host_io::read_only | host_io::no_follow | host_io::no_wait);
    if (fd < 0)
        return std::nullopt;
    host_io::Status status;
    std::optional<std::string> contents;
    if (host_io::status(fd, status) && status.regular) {
        const auto size = static_cast<size_t>(status.size);
        const size_t kept = std::min(size, file_limit);
        std::string bytes(kept, '\0');
        size_t done = 0;
        const uint64_t start = size - kept;
        while (done < kept) {
            const long long got = host_io::read_at(fd, bytes.data() + done, kept - done, start + done);
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        if (done == kept)
            contents = std::move(bytes);
    }
    host_io::close(fd);
    return contents;
}

// Logs may name the user's folders or carry a credential; they go through
// the crash reports' scrubber line by line.
std::string scrubbed(const std::string& log) {
    std::string out;
    out.reserve(log.size());
    for (const std::string& line : crash_report::lines_of(log))
        out += crash_report::scrub(line) + "\n";
    return out;
}

std::string zip_name() {
    const std::time_t now = std::time(nullptr);
    std::tm local = dideve::host_io::local_time(now);
    char stamp[64];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H.%M.%S", &local);
    return std::string("Quarn logs ") + stamp + ".zip";
}

class Package {
public:
    explicit Package(zip_t* archive) : archive(archive) {}

    bool add(const std::string& name, std::string contents) {
        if (total + contents.size() > total_limit) {
            std::fprintf(stderr, "[logs] %s left out: the package is full\n", name.c_str());
            return true;
        }
        total += contents.size();
        const std::string& kept = buffers.emplace_back(std::move(contents));
        zip_source_t* source = zip_source_buffer(archive, kept.data(), kept.size(), 0);
        if (source == nullptr)
            return false;
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            return false;
        }
        return true;
    }

private:
    zip_t* archive;
    // The archive reads the buffers only when it is closed.
    std::deque<std::string> buffers;
    size_t total = 0;
};

bool add_folder_files(Package& package, const fs::path& folder, const std::string& prefix,
                      bool (*wanted)(const std::string& name)) {
    bool ok = true;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!wanted(name))
            continue;
        if (std::optional<std::string> contents = read_plain_file(entry->path()))
            ok = package.add(prefix + name, std::move(*contents)) && ok;
    }
    return ok;
}

bool pack(Package& package, const fs::path& folder) {
    bool ok = package.add("debug info.txt", debug_info());
    for (const char* name : log_names) {
        if (std::optional<std::string> log = read_plain_file(folder / name))
            ok = package.add(name, scrubbed(*log)) && ok;
    }
    ok = add_folder_files(package, folder, "settings/",
                          [](const std::string& name) {
                              return std::find(settings_names.begin(), settings_names.end(), name) !=
                                     settings_names.end();
                          }) &&
         ok;
    ok = add_folder_files(package, folder / "dumps", "dumps/",
                          [](const std::string& name) { return name.starts_with("crash-"); }) &&
         ok;
    return ok;
}

} // namespace

std::string save_logs() {
    fs::path folder = rom_drop_folder();
    if (folder.empty())
        folder = downloads_folder();
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path path = folder / zip_name();
    int status = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &status);
    if (archive == nullptr)
        return {};
    Package package(archive);
    if (!pack(package, app_folder())) {
        // Nothing has been written yet: libzip writes the whole archive into
        // a temporary file beside it at close, and renames it only then.
        zip_discard(archive);
        return {};
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    return path.string();
}

} // namespace quarn
