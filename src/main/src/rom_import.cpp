/*
 * Imports a ROM from a plain file or from a zip and explains the result. import_rom tells the two
 * apart by their first bytes; a zip's largest fitting entry is unpacked into memory, written to a
 * temporary file in the config folder and given to dideve::select_rom, just as a plain file is
 * given directly. store_rom adds a code and a message for its caller. A flag shared across the
 * process lets rom_error_text stay silent once after a hand-over.
 */
#include <quarn/other_engine.hpp>
#include <quarn/product.hpp>
#include <quarn/rom_import.hpp>

#include <dideve/config_path.hpp>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using dideve::RomValidationError;

namespace {

// Lives across calls: one call sets it and a later rom_error_text takes it, possibly on another
// thread.
std::atomic<bool> rom_handed_over{false};

bool is_zip(const fs::path& path) {
    // Starting from zeros matters: if the file can't be opened or is shorter than four bytes, the
    // bytes not read stay 0 and the comparison fails without a separate check.
    uint8_t magic[4] = {};
    std::ifstream stream(path, std::ios::binary);
    stream.read(reinterpret_cast<char*>(magic), sizeof(magic));
    return magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4;
}

// Compares the last four characters in lower case, so "GAME.Z64" passes and "game.z64.txt"
// doesn't. Names shorter than four characters are turned away first, since the substr below would
// start out of range.
bool has_rom_extension(const char* name) {
    std::string tail(name);
    if (tail.size() < 4) {
        return false;
    }
    tail = tail.substr(tail.size() - 4);
    // The unsigned char parameter keeps tolower defined for name bytes above 127, which a signed
    // char would pass as negative numbers.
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
        // An entry that can't be described is passed over, so one bad record doesn't hide a good
        // ROM further on.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            continue;
        }
        // libzip marks in valid which fields it filled in; without these two flags the name and
        // size below can't be relied on.
        if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
            continue;
        }
        const std::string name(stat.name);
        // Zip archives record a folder as a name ending in a slash.
        if (!name.empty() && name.back() == '/') {
            continue;
        }
        // Oversized entries drop out here, before extract_entry allocates a buffer of the recorded
        // size.
        if (!has_rom_extension(stat.name) || stat.size > max_archive_rom_size) {
            continue;
        }
        // With sizes 8, 32 and 32 the second entry wins: 32 beats 8, but the last 32 is not
        // greater. The test for no choice yet lets even an entry of size 0 be taken first.
        if (!chosen || stat.size > chosen_size) {
            chosen = static_cast<zip_uint64_t>(i);
            chosen_size = stat.size;
        }
    }
    return chosen;
}

// Returns the whole entry, or nothing if it can't be found, opened or read in full. The archive
// has to stay open during the call.
std::optional<std::vector<uint8_t>> extract_entry(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(stat.size);
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    // The sign is tested before the cast, because an error of -1 would turn into a huge unsigned
    // number.
    const bool complete = read >= 0 && static_cast<zip_uint64_t>(read) == stat.size;
    // Closing checks the entry's CRC: a damaged archive fails here.
    const bool intact = zip_fclose(file) == 0;
    if (!complete || !intact) {
        return std::nullopt;
    }
    return bytes;
}

// NotARom covers an archive that won't open and one with no fitting entry, FailedToOpen an entry
// that can't be unpacked, and OtherError a temporary file that can't be written. Otherwise the
// verdict is select_rom's.
RomValidationError import_from_zip(const fs::path& path, const std::string& game_id) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        return RomValidationError::NotARom;
    }
    const std::optional<zip_uint64_t> entry = choose_rom_entry(archive);
    if (!entry) {
        zip_discard(archive);
        return RomValidationError::NotARom;
    }
    const std::optional<std::vector<uint8_t>> bytes = extract_entry(archive, *entry);
    // The unpacked bytes are a copy of their own, so the archive is freed before they are checked
    // and no later return has to do it.
    zip_discard(archive);
    if (!bytes) {
        return RomValidationError::FailedToOpen;
    }

    // select_rom takes a path, so the unpacked bytes have to go through a file.
    const fs::path temporary = dideve::get_config_path() / ".import-rom.tmp";
    RomValidationError result = RomValidationError::OtherError;
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        stream.close();
        // Tested after the close, when the last buffered bytes have been written: a disk that
        // fills up at that point leaves OtherError standing.
        if (stream) {
            result = dideve::select_rom(temporary, game_id);
        }
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return result;
}

} // namespace

RomValidationError import_rom(const fs::path& path, const std::string& game_id) {
    // An error here is dropped; for a zip, a folder that is still missing shows up as a temporary
    // file that can't be written.
    std::error_code ignored;
    fs::create_directories(dideve::get_config_path(), ignored);
    if (is_zip(path)) {
        return import_from_zip(path, game_id);
    }
    return dideve::select_rom(path, game_id);
}

std::string rom_error_text(RomValidationError result) {
    // Reading and clearing are one step, so one hand-over silences one call, whatever result that
    // call was given.
    if (rom_handed_over.exchange(false)) {
        return {};
    }
    switch (result) {
    case RomValidationError::Good:
        return "ok, stored";
    case RomValidationError::FailedToOpen:
        return "Couldn't read that file. Check it isn't empty and that the app may open it.";
    case RomValidationError::NotARom:
        return "That isn't an N64 ROM. Pick the game's .z64, .n64 or .v64 file, or a .zip holding one.";
    case RomValidationError::IncorrectRom:
        return "That's an N64 ROM, but not Ostrel Quarn 2000.";
    case RomValidationError::NotYet:
        return "That version of the game isn't supported yet.";
    case RomValidationError::IncorrectVersion:
        return "That's Ostrel Quarn 2000, but not the USA v1.1 copy Velmor plays: it may be another version or "
               "region, damaged, or modified.";
    case RomValidationError::OtherError:
        return "The ROM is fine, but it couldn't be saved in the app folder (" + dideve::get_config_path().string() +
               "). Check there's free space.";
    }
    return "Something went wrong reading that file.";
}

void quarn::mark_rom_handed_over() { rom_handed_over = true; }

bool quarn::store_rom(const fs::path& path, int& code, std::string& message) {
    const RomValidationError result = import_rom(path, game_id);
    code = 0;
    const std::string file_name = path.filename().string();
    if (result == RomValidationError::Good) {
        dideve::check_all_stored_roms();
        std::fprintf(stderr, "[rom] stored from %s\n", file_name.c_str());
        return true;
    }
    // The file couldn't be read or the ROM couldn't be saved, which says nothing about which game
    // it is; the general text fits both.
    if (result == RomValidationError::FailedToOpen || result == RomValidationError::OtherError) {
        code = 3;
        message = rom_error_text(result);
    } else if (result == RomValidationError::IncorrectRom || result == RomValidationError::IncorrectVersion) {
        if (experience_hand_over(path)) {
            rom_handed_over = true;
        }
    }
    // A code of 3 from above passes both branches and keeps its message. What still has 0 here,
    // such as NotARom, IncorrectRom or NotYet, becomes 1.
    if (result == RomValidationError::IncorrectVersion) {
        code = 2;
        message = "That's Ostrel Quarn 2000, but not the USA v1.1 copy Velmor needs. A different region or version "
                  "won't work, and a damaged file looks the same: try dumping it again.";
    } else if (code == 0) {
        code = 1;
        message = "That's not the right game. Velmor needs Ostrel Quarn 2000 for the N64, USA, v1.1.";
    }
    rom_handed_over = false;
    std::fprintf(stderr, "[rom] %s: not stored (%d)\n", file_name.c_str(), static_cast<int>(result));
    return false;
}
