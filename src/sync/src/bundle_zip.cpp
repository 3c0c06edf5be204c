/*
 * Wraps libzip for archives in memory, reading through ZipReader and writing through write_zip.
 * Most of the care goes into who owns a libzip source: a call that succeeds takes it over, and one
 * that fails leaves it to be freed here.
 */
#include "bundle_zip.hpp"

#include <zip.h>

namespace quarn::savesync {

// The bytes are not copied, so they must outlive the reader. Empty or unreadable input leaves the
// archive null, and count() then answers 0.
ZipReader::ZipReader(const Bytes& bytes) {
    if (bytes.empty())
        return;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (archive_ == nullptr)
            zip_source_free(source);
    }
    zip_error_fini(&error);
}

ZipReader::~ZipReader() {
    if (archive_ != nullptr)
        zip_discard(archive_);
}

uint64_t ZipReader::count() const {
    const zip_int64_t entries = archive_ == nullptr ? 0 : zip_get_num_entries(archive_, 0);
    return entries < 0 ? 0 : static_cast<uint64_t>(entries);
}

bool ZipReader::stat(uint64_t index, std::string& name, uint64_t& size) const {
    zip_stat_t status;
    zip_stat_init(&status);
    // libzip marks which fields it filled in, so a name or size is used just when its bit is set.
    if (zip_stat_index(archive_, index, 0, &status) != 0 || (status.valid & ZIP_STAT_NAME) == 0 ||
        (status.valid & ZIP_STAT_SIZE) == 0 || status.name == nullptr)
        return false;
    name = status.name;
    size = status.size;
    return true;
}

// A stream that inflates past its stated size, or ends short of it, is a
// damaged or hostile entry: its buffer never grows beyond that size.
bool ZipReader::extract(uint64_t index, uint64_t size, Bytes& out) const {
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (file == nullptr)
        return false;
    out.assign(size, 0);
    uint64_t done = 0;
    bool good = true;
    while (good && done < size) {
        const zip_int64_t got = zip_fread(file, out.data() + done, size - done);
        // Zero means the stream ended early and a negative value an error; both stop the loop.
        good = got > 0;
        done += good ? static_cast<uint64_t>(got) : 0;
    }
    uint8_t beyond = 0;
    // One more read must find the end. With a stated size of 100, an entry of 60 fails in the loop
    // and one of 120 fails here.
    good = good && zip_fread(file, &beyond, 1) == 0;
    zip_fclose(file);
    if (!good)
        out.clear();
    return good;
}

bool ZipReader::extract_named(const std::string& name, uint64_t limit, Bytes& out) const {
    bool found = false;
    uint64_t found_index = 0;
    uint64_t found_size = 0;
    for (uint64_t index = 0; index < count(); ++index) {
        std::string entry;
        uint64_t size = 0;
        if (stat(index, entry, size) && entry == name) {
            found = true;
            found_index = index;
            found_size = size;
        }
    }
    // The limit is checked before anything is allocated; out stays untouched when no entry matches
    // or it is too large.
    return found && found_size <= limit && extract(found_index, found_size, out);
}

bool write_zip(const std::vector<std::pair<std::string, const Bytes*>>& entries, Bytes& out) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = target == nullptr ? nullptr : zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        if (target != nullptr)
            zip_source_free(target);
        return false;
    }
    // zip_close drops the archive's hold on the target, so a second one is taken to read the
    // finished bytes afterwards.
    zip_source_keep(target);
    bool good = true;
    for (const auto& [name, bytes] : entries) {
        // The source points into the caller's bytes, which are compressed in zip_close and must
        // stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            if (source != nullptr)
                zip_source_free(source);
            good = false;
            break;
        }
        good = zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) == 0;
        if (!good)
            break;
    }
    // A failed close leaves the archive open, as one never closed is.
    if (!good || zip_close(archive) != 0) {
        // Discarding releases the archive's hold on the target, and the free after it releases the
        // one kept above.
        zip_discard(archive);
        zip_source_free(target);
        return false;
    }
    zip_stat_t status;
    zip_stat_init(&status);
    good = zip_source_stat(target, &status) == 0 && (status.valid & ZIP_STAT_SIZE) != 0 && zip_source_open(target) == 0;
    if (good) {
        out.assign(status.size, 0);
        // A short read counts as a failure, so out is either the whole archive or empty.
        good = zip_source_read(target, out.data(), status.size) == static_cast<zip_int64_t>(status.size);
        zip_source_close(target);
    }
    zip_source_free(target);
    if (!good)
        out.clear();
    return good;
}

} // namespace quarn::savesync
