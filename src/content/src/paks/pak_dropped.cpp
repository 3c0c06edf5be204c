/*
 * Installs the pak files someone has dropped into a folder, one after another in the order of
 * their paths. A file that is installed, or already was, is removed from the folder. One that
 * fails is reported in the log and in a notice, then renamed so that the next scan passes it by.
 */
#include "pak_files.hpp"
#include "pak_install.hpp"
#include "pak_update.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>
#include <content/services.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace fs = std::filesystem;

namespace quarn {
namespace {

bool dropped_pack(const fs::directory_entry& entry) {
    std::error_code error;
    const std::string name = entry.path().filename().string();
    // macOS puts "._" companion files beside the real ones on some disks; they carry the same
    // extension but no pak.
    if (!entry.is_regular_file(error) || name.starts_with("._"))
        return false;
    std::string extension = entry.path().extension().string();
    // Lower-casing lets "Season.QZPAK" count too. The cast to unsigned char matters, as tolower is
    // undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".qzpak";
}

// The folder's entries as far as they could be listed: a listing that fails
// midway keeps what it found.
std::vector<fs::path> dropped_packs(const fs::path& folder) {
    std::vector<fs::path> packs;
    if (folder.empty())
        return packs;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (dropped_pack(*entry))
            packs.push_back(entry->path());
    }
    // A directory is listed in no particular order. Collecting first also means that installing,
    // which removes and renames files, doesn't disturb the listing.
    std::sort(packs.begin(), packs.end());
    return packs;
}

void install_dropped(const fs::path& file) {
    std::error_code status;
    if (season_pak_installed() && file_exists(pak_copy()) && read_file(pak_copy()) == read_file(file)) {
        std::fprintf(stderr, "[season pak] %s: already installed\n", file.string().c_str());
        fs::remove(file, status);
        return;
    }
    std::string error;
    if (pak_install_file(file, "", error)) {
        std::fprintf(stderr, "[season pak] %s: installed\n", file.string().c_str());
        fs::remove(file, status);
        return;
    }
    std::fprintf(stderr, "[season pak] %s: %s\n", file.string().c_str(), error.c_str());
    content_services().post_notice("The 2026 Season in " + file.filename().string() + " wasn't installed: " + error +
                                   ".");
    // "Season.qzpak" becomes "Season.failed", which dropped_pack no longer matches.
    fs::path failed = file;
    failed.replace_extension(".failed");
    fs::rename(file, failed, status);
}

} // namespace

void install_dropped_packs(const fs::path& folder) {
    for (const fs::path& file : dropped_packs(folder))
        install_dropped(file);
}

} // namespace quarn
