// Copy-on-write file mappings inside a larger reservation, for the mapped
// ROM. One implementation per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace dideve::platform {

std::size_t page_size();

// A file mapped privately (writes become private copies) over the start of a
// read/write reservation that is not backed in advance.
struct FileMapping {
    uint8_t* base = nullptr;
    std::size_t file_size = 0;
    std::size_t reserved_size = 0;
};

// Maps `path` into a reservation of max(2 x its page-rounded size,
// `minimum_reservation`) bytes. On failure `failure_reason` holds why and the
// result has a null base.
FileMapping map_file_copy_on_write(const std::filesystem::path& path, std::size_t minimum_reservation,
                                   std::string& failure_reason);
void release_mapping(const FileMapping& mapping);

} // namespace dideve::platform
