/*
 * Tells ROMs, logs and names left out of backups apart by file name alone, and carries whole files
 * and UTF-8 paths to and from strings.
 */
#include <saves/reset.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quarn::reset_files {
std::string lower_extension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // tolower accepts only EOF and values an unsigned char can hold, hence the parameter type for
    // bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The sync code's file is a secret and never leaves the device in a backup.
bool backup_skips(const std::filesystem::path& relative, bool is_folder) {
    // Only the last part of the path is compared, so a folder saves/backups is skipped as well.
    const std::string name = relative.filename().string();
    for (const char* skipped : {"backups", "dumps", "reset_pending", "picking.tmp", "open_launcher", "cloud_sync_code"})
        if (name == skipped)
            return true;
    // A folder called old.zip is not skipped, while a file of that name counts as a ROM.
    return !is_folder && (is_rom(relative) || is_log(relative));
}

bool is_rom(const std::filesystem::path& path) {
    const std::string extension = lower_extension(path);
    return extension == ".z64" || extension == ".n64" || extension == ".v64" || extension == ".zip";
}

bool is_log(const std::filesystem::path& path) { return lower_extension(path) == ".log"; }

std::string read_all(const std::filesystem::path& path) {
    // A file that can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_all(const std::filesystem::path& path, const char* bytes, size_t count) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(count));
    // Closing flushes what is still buffered, so a write that fails only then also gives false.
    out.close();
    return !out.fail();
}

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path from_utf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace quarn::reset_files
