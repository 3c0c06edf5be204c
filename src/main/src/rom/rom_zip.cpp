/*
 * Finds the ROM in an open zip archive and unpacks it into memory. read_rom_from_zip chooses an
 * entry by name and recorded size, then reads it whole; the caller keeps the archive and has to
 * free it. Whenever the answer isn't Read, rom is left empty.
 */
#include <quarn/rom_zip.hpp>

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

bool has_rom_extension(const char* name) {
    std::string tail(name);
    if (tail.size() < 4) {
        return false;
    }
    tail = tail.substr(tail.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".z64" || tail == ".n64" || tail == ".v64";
}

// The largest ROM-named file of the archive; the earlier one on a tie.
std::optional<zip_uint64_t> choose_rom_entry(zip_t* archive) {
    std::optional<zip_uint64_t> chosen;
    zip_uint64_t chosen_size = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; i++) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            continue;
        }
        if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
            continue;
        }
        const std::string name(stat.name);
        if (!name.empty() && name.back() == '/') {
            continue;
        }
        // The limit is tested on the recorded size, before read_entry allocates that many bytes.
        if (!has_rom_extension(stat.name) || stat.size > max_archive_rom_size) {
            continue;
        }
        if (!chosen || stat.size > chosen_size) {
            chosen = static_cast<zip_uint64_t>(i);
            chosen_size = stat.size;
        }
    }
    return chosen;
}

// Reads the recorded size and then on to the entry's end: only at its end
// does the archive compare the entry's checksum, and only there does an entry
// longer than its recorded size show.
bool read_entry(zip_t* archive, zip_uint64_t index, std::vector<uint8_t>& bytes) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) {
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
        return false;
    }
    // The buffer has exactly the recorded size, so the first read can't run past it even if the
    // entry holds more.
    bytes.assign(stat.size, 0);
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    uint8_t beyond = 0;
    // The extra one-byte read must return 0. A 1 means the entry goes on past its recorded size,
    // and -1 means an error such as a wrong checksum.
    const bool complete =
        read >= 0 && static_cast<zip_uint64_t>(read) == stat.size && zip_fread(file, &beyond, sizeof(beyond)) == 0;
    // Closed in a statement of its own, so the entry is released even when the read fell short.
    const bool closed = zip_fclose(file) == 0;
    return complete && closed;
}

} // namespace

ZipRomRead read_rom_from_zip(zip* archive, std::vector<uint8_t>& rom) {
    rom.clear();
    const std::optional<zip_uint64_t> entry = choose_rom_entry(archive);
    if (!entry) {
        return ZipRomRead::NoRom;
    }
    if (!read_entry(archive, *entry, rom)) {
        // A failed read may have left part of the entry in the buffer.
        rom.clear();
        return ZipRomRead::Unreadable;
    }
    return ZipRomRead::Read;
}
