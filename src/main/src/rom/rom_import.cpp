/*
 * Takes a picked file to the stored ROM and puts the outcome into words. import_rom looks at the
 * first bytes: a zip has its ROM unpacked to a temporary file in the config folder, anything else
 * goes by its own path, and both end in dideve::select_rom, which gives the verdict. store_rom
 * runs the same import for callers that want a code and a message. The texts come from one switch,
 * and a flag shared across the process can make rom_error_text answer once with an empty string.
 */
#include <devices/utf8_path.hpp>
#include <dideve/host_io.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/other_engine.hpp>
#include <quarn/product.hpp>
#include <quarn/rom_import.hpp>
#include <quarn/rom_zip.hpp>

#include <dideve/config_path.hpp>
#include <dideve/file_read.hpp>

#include <zip.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using dideve::RomValidationError;

namespace {

// Set by mark_rom_handed_over and store_rom, and taken by rom_error_text. It is atomic, so testing
// and clearing it there is one step even with several threads.
std::atomic<bool> rom_handed_over{false};

// A build without the accepted ROM's hash turns every copy of the game away;
// the fault is the build's, not the file's.
const char* const unverifiable_rom_text =
    "This build of Velmor can't verify any ROM: it was built without the accepted ROM's hash, so your file may "
    "well be the right one. A build gets the hash through its VELMOR_ROM_HASH setting (see the README).";

// Looks for the signature of a zip's first local entry. A file shorter than four bytes gives a
// short read and counts as no zip; so does an empty archive, which starts with another signature.
bool starts_like_zip(int fd) {
    uint8_t magic[4] = {};
    return dideve::host_io::read_at(fd, magic, sizeof(magic), 0) == static_cast<long long>(sizeof(magic)) &&
           magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4;
}

// Takes the descriptor over: the archive closes it.
RomValidationError import_from_zip(int fd, const std::string& game_id) {
    int error = 0;
    zip_t* archive = zip_fdopen(fd, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        // zip_fdopen owns the descriptor only once it succeeds, so after a failed open it has to
        // be closed here.
        dideve::host_io::close(fd);
        return RomValidationError::NotARom;
    }
    std::vector<uint8_t> rom;
    const ZipRomRead read = read_rom_from_zip(archive, rom);
    // The bytes are already in rom, so the archive can go before the outcome is looked at, and no
    // return below has to free it.
    zip_discard(archive);
    if (read == ZipRomRead::NoRom) {
        return RomValidationError::NotARom;
    }
    if (read == ZipRomRead::Unreadable) {
        return RomValidationError::FailedToOpen;
    }

    const fs::path temporary = dideve::get_config_path() / ".import-rom.tmp";
    // Stands if the temporary file can't be written, so a full disk is reported as a saving
    // problem and not as a bad ROM.
    RomValidationError result = RomValidationError::OtherError;
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(rom.data()), static_cast<std::streamsize>(rom.size()));
        // Closing flushes what is still buffered. A write that fails only then shows in the
        // stream's state, and select_rom gets a finished file.
        stream.close();
        if (stream) {
            result = dideve::select_rom(temporary, game_id);
        }
    }
    // A failed removal doesn't change the verdict; the next import truncates the leftover.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return result;
}

} // namespace

RomValidationError import_rom(const fs::path& path, const std::string& game_id) {
    std::error_code ignored;
    fs::create_directories(dideve::get_config_path(), ignored);
    // Only a regular file is opened: a FIFO, device or socket would block the
    // import or never end. The ROM check refuses the others as unreadable.
    const int fd = dideve::open_regular_file(path);
    // From here the descriptor belongs to import_from_zip, which closes it on each path.
    if (fd >= 0 && starts_like_zip(fd)) {
        return import_from_zip(fd, game_id);
    }
    // select_rom works from the path, so this descriptor is done with. A negative one has nothing
    // to close and still goes on to select_rom for its verdict.
    if (fd >= 0) {
        dideve::host_io::close(fd);
    }
    return dideve::select_rom(path, game_id);
}

namespace {

std::string rom_verdict(RomValidationError result) {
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
        // With no hash to compare against, this result says nothing about the file, so the text
        // speaks of the build instead.
        if (quarn::expected_rom_hash() == 0) {
            return unverifiable_rom_text;
        }
        return "That's Ostrel Quarn 2000, but not the USA v1.1 copy Velmor plays: it may be another version or "
               "region, damaged, or modified.";
    case RomValidationError::OtherError:
        return "The ROM is fine, but it couldn't be saved in the app folder (" + dideve::get_config_path().string() +
               "). Check there's free space.";
    }
    return "Something went wrong reading that file.";
}

} // namespace

std::string rom_error_text(RomValidationError result) {
    // The exchange clears the flag as it reads it: after one hand-over the first call returns an
    // empty string, the second the usual text.
    if (rom_handed_over.exchange(false)) {
        return {};
    }
    return rom_verdict(result);
}

std::string quarn::rom_file_verdict(const fs::path& path, RomValidationError result) {
    std::error_code error;
    // The file is called missing only when the lookup itself worked. If it failed, say on a folder
    // that may not be searched, the general text stays.
    if (result == RomValidationError::FailedToOpen && !fs::exists(path, error) && !error)
        return "There's no file at " + devices::utf8_path(path) + ".";
    return rom_verdict(result);
}

std::atomic<uint32_t> quarn::stored_rom_changes{0};

void quarn::mark_rom_handed_over() { rom_handed_over = true; }

// On success code is 0 and message is left untouched; on failure both are set.
bool quarn::store_rom(const fs::path& path, int& code, std::string& message) {
    const RomValidationError result = import_rom(path, game_id);
    code = 0;
    const std::string file_name = path.filename().string();
    if (result == RomValidationError::Good) {
        dideve::check_all_stored_roms();
        std::fprintf(stderr, "[rom] stored from %s\n", file_name.c_str());
        return true;
    }
    if (result == RomValidationError::IncorrectRom || result == RomValidationError::IncorrectVersion) {
        if (experience_hand_over(path)) {
            rom_handed_over = true;
        }
    }
    const bool unreadable = result == RomValidationError::FailedToOpen || result == RomValidationError::OtherError;
    // FailedToOpen and OtherError give 3, IncorrectVersion gives 2, and the rest, such as NotARom,
    // IncorrectRom and NotYet, give 1.
    code = unreadable ? 3 : result == RomValidationError::IncorrectVersion ? 2 : 1;
    // The setup says what the command line says of the same file: a file
    // that is no ROM at all is told so, not taken for another game.
    message = rom_file_verdict(path, result);
    rom_handed_over = false;
    std::fprintf(stderr, "[rom] %s: not stored (%d)\n", file_name.c_str(), static_cast<int>(result));
    return false;
}
