// Mods packed as zip archives, read with libzip. An archive is outside
// input: before any entry is read, the number of entries, every entry's
// name and every entry's declared size are checked, and an entry is never
// read past the size it declares.
#include <dideve/host_io.hpp>
#include <dideve/mods/mod_file_handle.hpp>

#include <zip.h>

#include <cstdio>
#include <string_view>

namespace dideve::mods {

// Accepts relative names with forward slashes that have no ".." component. The test is per
// component: "a/../b" fails at its second one, while "a..b/c" passes. Backslash and colon are
// refused because Windows reads them as a separator and a drive mark.
bool is_safe_zip_entry_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find_first_of("\\:") != std::string_view::npos) {
        return false;
    }
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        if (name.substr(0, slash) == "..") {
            return false;
        }
        // After the last component the rest becomes empty and the loop ends; a folder entry such
        // as "dir/" ends the same way.
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return true;
}

namespace {

// Takes over the source in every case: an opened archive owns it, and after a failed open it is
// still the caller's, so it is freed here. A null source passes through as a null archive, which
// lets both constructors skip a check of their own.
zip* open_archive(zip_source_t* source) {
    if (source == nullptr) {
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source);
    }
    return archive;
}

} // namespace

ZipModFileHandle::ZipModFileHandle(const std::filesystem::path& archive_path, ModOpenError& error) {
    FILE* file = host_io::open_stream(archive_path, "rb");
    if (file == nullptr) {
        error = ModOpenError::FileReadError;
        return;
    }
    zip_error_t source_error;
    zip_error_init(&source_error);
    // The source owns the file from here on and closes it.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &source_error);
    zip_error_fini(&source_error);
    // With no source made, nothing else would close the file.
    if (source == nullptr) {
        std::fclose(file);
    }
    archive = open_archive(source);
    error = archive != nullptr && check_entries() ? ModOpenError::Good : ModOpenError::InvalidZip;
}

// The 0 tells libzip not to free the bytes, and it does not copy them either, so the memory behind
// the span must outlive this handle.
ZipModFileHandle::ZipModFileHandle(std::span<const uint8_t> bytes, ModOpenError& error) {
    zip_error_t source_error;
    zip_error_init(&source_error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &source_error);
    zip_error_fini(&source_error);
    archive = open_archive(source);
    error = archive != nullptr && check_entries() ? ModOpenError::Good : ModOpenError::InvalidZip;
}

ZipModFileHandle::~ZipModFileHandle() {
    // Discarding closes the archive without writing and releases its source. This also covers an
    // archive that opened but failed check_entries.
    if (archive != nullptr) {
        zip_discard(archive);
    }
}

bool ZipModFileHandle::check_entries() {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<uint64_t>(count) > max_zip_entries) {
        return false;
    }
    for (zip_int64_t i = 0; i < count; i++) {
        zip_stat_t stat;
        // The valid bits are tested first because libzip sets just the fields it knows; name and
        // size mean nothing without them. One bad entry rejects the whole archive.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
            !is_safe_zip_entry_name(stat.name) || stat.size > max_zip_entry_size) {
            return false;
        }
    }
    return true;
}

// An empty result alone does not mean failure: an entry of zero bytes also returns an empty
// vector, but with found set to true. The declared size is held against max_size before the buffer
// is allocated.
std::vector<uint8_t> ZipModFileHandle::read_file(const std::string& path, bool& found, uint64_t max_size) {
    found = false;
    if (archive == nullptr) {
        return {};
    }
    const zip_int64_t index = zip_name_locate(archive, path.c_str(), ZIP_FL_ENC_RAW);
    zip_stat_t stat;
    if (index < 0 || zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > max_size) {
        return {};
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(stat.size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // One call may deliver less than asked for, so reading goes on from the filled part until
        // the buffer is full, the data ends or an error occurs.
        const zip_int64_t got = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // An entry that inflates to more or fewer bytes than it declares, or
    // fails its checksum, is damaged.
    uint8_t extra = 0;
    // The one-byte read past the end must return exactly 0: a 1 means more data than declared, a
    // negative value an error such as a wrong checksum, which libzip reports only at the end of
    // the data.
    const bool complete = filled == bytes.size() && zip_fread(file, &extra, 1) == 0;
    zip_fclose(file);
    if (!complete) {
        return {};
    }
    found = true;
    return bytes;
}

bool ZipModFileHandle::file_exists(const std::string& path) {
    return archive != nullptr && zip_name_locate(archive, path.c_str(), ZIP_FL_ENC_RAW) >= 0;
}

std::size_t ZipModFileHandle::entry_count() {
    const zip_int64_t count = archive != nullptr ? zip_get_num_entries(archive, 0) : 0;
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::string ZipModFileHandle::entry_name(std::size_t index) {
    const char* name = archive != nullptr ? zip_get_name(archive, index, ZIP_FL_ENC_RAW) : nullptr;
    return name != nullptr ? name : "";
}

// Streams the entry in pieces of up to 64 KiB, passing each piece's offset to write. Pieces are
// handed over before the end is verified, so on false the caller may already hold part of the
// output and must drop it.
bool ZipModFileHandle::extract_entry(std::size_t index, ZipWriteFunc write, void* opaque) {
    zip_stat_t stat;
    if (archive == nullptr || zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
        return false;
    }
    uint8_t buffer[65536];
    uint64_t written = 0;
    bool good = true;
    while (good) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof(buffer));
        if (got <= 0) {
            good = got == 0 && written == stat.size;
            break;
        }
        const auto count = static_cast<std::size_t>(got);
        // The total is compared before write is called, so no byte beyond the declared size is
        // handed on. A short write ends the loop as a failure.
        good = written + count <= stat.size && write(opaque, written, buffer, count) == count;
        written += count;
    }
    zip_fclose(file);
    return good;
}

} // namespace dideve::mods
