// Address-space reservations and copy-on-write file mappings: console RAM
// and the mapped ROM are both a large reservation of which only a part is
// backed. One implementation per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace dideve::platform {

std::size_t page_size();

// Reserves `size` bytes with no access; null on failure.
uint8_t* reserve_address_space(std::size_t size);
// Opens [base, base + size) of a reservation for reading and writing.
bool make_read_write(uint8_t* base, std::size_t size);
void release_address_space(uint8_t* base, std::size_t size);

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
