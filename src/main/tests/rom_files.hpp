// Files the ROM tests hand to the import: plain images and real zip
// archives written with libzip.
#pragma once

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace quarn_test {

inline std::vector<uint8_t> read_file_bytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Entries whose name ends in '/' are folders. `method` is the entries'
// compression (ZIP_CM_STORE keeps their bytes as they are in the file).
inline void write_zip(const std::filesystem::path& path,
                      const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries,
                      zip_int32_t method = ZIP_CM_DEFAULT) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : entries) {
        if (name.back() == '/') {
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
    }
    zip_close(archive);
}

// A zip of one stored ROM entry whose data has one byte changed after the
// entry's checksum was written: only the checksum tells.
inline void write_zip_with_bad_checksum(const std::filesystem::path& path, const std::vector<uint8_t>& rom) {
    write_zip(path, {{"game.z64", rom}}, ZIP_CM_STORE);
    std::vector<uint8_t> archive = read_file_bytes(path);
    const auto data = std::search(archive.begin(), archive.end(), rom.begin(), rom.begin() + 64);
    data[0x100] ^= 0x01;
    write_bytes(path, archive);
}

} // namespace quarn_test
