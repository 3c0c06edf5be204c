/*
 * Installs and removes the season pak. An install checks size and checksum, unpacks into a new
 * ".incoming-" folder and then swaps by two renames: the installed folder moves aside as ".old-"
 * and the new one takes its place. If the second rename fails, the old folder is renamed back.
 * Only after the swap come the kept copy, the refresh of the content roots and the seeding of the
 * rosters. Installing and removing both hold install_mutex while they change the folders.
 */
#include <content/season_pak.hpp>

#include "pak_files.hpp"
#include "pak_install.hpp"
#include "pak_unpack.hpp"

#include <content/content_dirs.hpp>
#include <content/rosters.hpp>
#include <sync/quarnsha.hpp>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fs = std::filesystem;

namespace quarn {
namespace {

constexpr uintmax_t free_space_margin = 16u * 1024u * 1024u;

// Leftovers of an earlier run that died inside an install are cleared first,
// so that at most one ".old-" folder ever exists: the one a crash between the
// two renames leaves, which the next start puts back.
void clear_moved_aside() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(paks_dir(), error)) {
        if (entry.path().filename().string().starts_with(".old-"))
            fs::remove_all(entry.path(), error);
    }
}

bool install(const std::string& bytes, const std::string& sha256, std::string& error) {
    if (bytes.size() > pak_file_limit) {
        error = "the file is too big for a season pak";
        return false;
    }
    const std::string hash = quarnsha::sha256_hex(bytes.data(), bytes.size());
    // An empty checksum skips the comparison, for callers that have none to give.
    if (!sha256.empty() && sha256 != hash) {
        error = "the download doesn't match the server's checksum";
        std::fprintf(stderr, "[season pak] SHA-256 %s, the catalog says %s\n", hash.c_str(), sha256.c_str());
        return false;
    }

    std::lock_guard lock(install_mutex());
    const fs::path paks = paks_dir();
    std::error_code status;
    fs::create_directories(paks, status);
    const fs::space_info space = fs::space(paks, status);
    // Four times the file's size plus 16 MiB must be free: a file of 100 MiB needs 416 MiB. When
    // the space can't be told, the install goes on. The cast keeps the product from wrapping where
    // size_t has 32 bits.
    if (!status && space.available < 4 * static_cast<uintmax_t>(bytes.size()) + free_space_margin) {
        error = "there isn't enough free space";
        return false;
    }

    const fs::path incoming = paks / (".incoming-" + random_tag());
    fs::remove_all(incoming, status);
    try {
        if (!unpack(bytes, incoming, error)) {
            fs::remove_all(incoming, status);
            return false;
        }
    } catch (...) {
        // Nothing half unpacked stays behind; pak_install_bytes turns the exception into the error
        // text.
        fs::remove_all(incoming, status);
        throw;
    }

    // Not before the new pak is fully unpacked: until then an ".old-" folder may be the last whole
    // pak there is.
    clear_moved_aside();
    const fs::path installed = season_pak_dir();
    const fs::path old = paks / (".old-" + random_tag());
    const bool had_pack = file_exists(installed);
    if (had_pack) {
        fs::rename(installed, old, status);
        if (status) {
            error = "the installed pak couldn't be moved aside (" + status.message() + ")";
            fs::remove_all(incoming, status);
            return false;
        }
    }
    fs::rename(incoming, installed, status);
    if (status) {
        // The message is built first, because the calls after it overwrite `status`.
        error = "the new pak couldn't be put in place (" + status.message() + ")";
        fs::remove_all(incoming, status);
        if (had_pack)
            fs::rename(old, installed, status);
        return false;
    }
    if (had_pack)
        fs::remove_all(old, status);

    // The pak is already in place, so a copy that can't be written is only logged and the install
    // still succeeds.
    if (!write_file(pak_copy(), bytes))
        std::fprintf(stderr, "[season pak] couldn't keep a copy at %s\n", pak_copy().string().c_str());
    content_dirs_refresh();
    std::fprintf(stderr, "[season pak] installed %s %s (%zu bytes, SHA-256 %s)\n", "season2026",
                 season_pak_version().c_str(), bytes.size(), hash.c_str());
    rosters_seed();
    return true;
}

std::string lower_extension(const fs::path& file) {
    std::string extension = file.extension().string();
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char may hold for bytes from 0x80 up.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Tells a season pak from other zips by a "pak.json" in any letter case. zip_discard closes the
// archive without writing to it.
bool zip_with_manifest(const fs::path& file) {
    int status = 0;
    zip_t* archive = zip_open(file.string().c_str(), ZIP_RDONLY, &status);
    if (archive == nullptr)
        return false;
    const bool found = zip_name_locate(archive, "pak.json", ZIP_FL_NOCASE) >= 0;
    zip_discard(archive);
    return found;
}

} // namespace

// A static inside the function is built on first use, so other source files can lock it no matter
// when they start.
std::mutex& install_mutex() {
    static std::mutex mutex;
    return mutex;
}

fs::path pak_copy() { return paks_dir() / "season2026.qzpak"; }

// The size is asked before the file is read, so that an oversized one never gets into memory.
bool pak_install_file(const fs::path& file, const std::string& sha256, std::string& error) {
    std::error_code status;
    const uintmax_t size = fs::file_size(file, status);
    if (status) {
        error = "the file can't be read";
        return false;
    }
    if (size > pak_file_limit) {
        error = "the file is too big for a season pak";
        return false;
    }
    return pak_install_bytes(read_file(file), sha256, error);
}

bool pak_install_bytes(const std::string& bytes, const std::string& sha256, std::string& error) {
    try {
        return install(bytes, sha256, error);
    } catch (const std::exception& raised) {
        error = raised.what();
        return false;
    }
}

bool pak_remove(std::string& error) {
    std::lock_guard lock(install_mutex());
    clear_moved_aside();
    const fs::path installed = season_pak_dir();
    std::error_code status;
    if (file_exists(installed)) {
        const fs::path old = paks_dir() / (".old-" + random_tag());
        // Renamed first and deleted afterwards, so that a deletion that stops halfway never leaves
        // a partial pak at the installed path.
        fs::rename(installed, old, status);
        if (status) {
            error = status.message();
            return false;
        }
        fs::remove_all(old, status);
    }
    fs::remove(pak_copy(), status);
    content_dirs_refresh();
    std::fprintf(stderr, "[season pak] removed %s\n", "season2026");
    return true;
}

// A ".qzpak" is taken by its extension alone; a ".zip" is opened, since it could hold anything.
bool is_pak_file(const fs::path& file) {
    const std::string extension = lower_extension(file);
    if (extension == ".qzpak")
        return true;
    return extension == ".zip" && zip_with_manifest(file);
}

} // namespace quarn
