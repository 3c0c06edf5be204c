/*
 * Opens zip archives for reading, tests entry names and types, and unpacks single entries into
 * memory under a byte limit. None of these steps calls another, so a caller has to ask plain_name
 * and is_link itself before it hands an entry's bytes to write_bytes, which takes the path as
 * given.
 */
#include "zip_entries.hpp"

#include <fstream>

namespace fs = std::filesystem;

namespace quarn::zip_entries {

// The archive reads from `bytes` without a copy of its own (the 0 tells libzip not to free them),
// so they must outlive it.
Archive open_bytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // An opened archive owns its source; after a failed open it is still ours to free.
    if (source != nullptr && archive == nullptr)
        zip_source_free(source);
    zip_error_fini(&error);
    return Archive(archive);
}

Archive open_file(const fs::path& path) {
    int error = 0;
    return Archive(zip_open(path.string().c_str(), ZIP_RDONLY, &error));
}

bool plain_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find_first_of("\\:") != std::string_view::npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part == "." || part == "..")
            return false;
        // Tested before the empty part, so that "a/b/" passes while "a//b" is refused.
        if (slash == std::string_view::npos)
            return true;
        if (part.empty())
            return false;
        start = slash + 1;
    }
}

bool entry_name(zip_t* archive, zip_uint64_t index, std::string& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0)
        return false;
    name = stat.name;
    return true;
}

// A link would be written as a plain file holding its target, but nothing
// the program unpacks has any business carrying one.
bool is_link(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    constexpr zip_uint32_t type_mask = 0170000;
    constexpr zip_uint32_t link_type = 0120000;
    // The Unix mode sits in the upper 16 bits: 0120777 masked gives 0120000, a link.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & type_mask) == link_type;
}

EntryRead read_entry(zip_t* archive, zip_uint64_t index, uint64_t allowance, std::string& bytes) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        return EntryRead::damaged;
    std::string chunk(64 * 1024, '\0');
    for (;;) {
        const zip_int64_t count = zip_fread(file, chunk.data(), chunk.size());
        if (count < 0) {
            zip_fclose(file);
            return EntryRead::damaged;
        }
        if (count == 0)
            break;
        // `bytes` starts empty and never grows past the allowance, so the difference can't wrap:
        // with 100000 allowed and 65536 read, 34464 are left.
        if (static_cast<uint64_t>(count) > allowance - bytes.size()) {
            zip_fclose(file);
            return EntryRead::too_big;
        }
        bytes.append(chunk.data(), static_cast<size_t>(count));
    }
    return zip_fclose(file) == 0 ? EntryRead::read : EntryRead::damaged;
}

bool write_bytes(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    // The error needs no test of its own: without the folder the open below fails and the result
    // is false.
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    return static_cast<bool>(file);
}

} // namespace quarn::zip_entries
