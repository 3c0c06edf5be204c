/*
 * Reads season files, checks them and matches them to the stubs in a pak. adv_info is the gate: it
 * fills in id, gen and CRC only after size, version and checksum hold, and the other functions
 * rely on its ok flag. A season file's name is derived from its id and gen, so a stub leads
 * straight to its file. season_of decides where those files live.
 */
#include <sync/folders.hpp>
#include <sync/season_files.hpp>

#include <saves/pak_image.hpp>

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

constexpr char adv_magic[8] = {'Q', 'R', 'N', 'A', 'D', 'V', '1', '\0'};
constexpr uint32_t adv_version = 2;
constexpr uint32_t season_block_size = 1908;
constexpr size_t crc_offset = 2084;

// Reads the lowest byte first: the bytes 34 12 give 0x1234. The caller must make sure that at +
// count lies within the bytes.
uint64_t little(const Bytes& bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

} // namespace

uint32_t crc32_of(const uint8_t* bytes, size_t count) { return static_cast<uint32_t>(::crc32_z(0, bytes, count)); }

std::string upper_hex(uint64_t value, int digits) {
    // Room for the 16 digits of a 64-bit value and the closing zero.
    char text[17];
    std::snprintf(text, sizeof(text), "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// Id 0x2A with gen 3 gives "season-000000000000002A-3.adv".
std::string adv_name(uint64_t id, uint32_t gen) {
    return "season-" + upper_hex(id, 16) + "-" + std::to_string(gen) + ".adv";
}

AdvInfo adv_info(const Bytes& bytes) {
    AdvInfo info;
    // Twelve bytes are the magic and the version. The version is filled in even when the file is
    // then turned down, but ok is not.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), adv_magic, sizeof(adv_magic)) != 0)
        return info;
    info.version = static_cast<uint32_t>(little(bytes, 8, 4));
    // The exact size has to be settled before the fixed offsets below are read.
    if (bytes.size() != season_file_size || info.version != adv_version)
        return info;
    // The CRC covers the bytes in front of it, 0 to 2083. The season block starts at 176, and 176
    // + 1908 = 2084 is where the CRC is stored.
    const uint32_t crc = crc32_of(bytes.data(), crc_offset);
    if (crc != little(bytes, crc_offset, 4) || little(bytes, 172, 4) != season_block_size)
        return info;
    info.id = little(bytes, 16, 8);
    info.gen = static_cast<uint32_t>(little(bytes, 24, 4));
    info.crc = crc;
    info.team_index = bytes[176];
    info.week = bytes[177];
    // The codes start at 44 with four bytes each, so index 31 ends at 172, where the block size
    // begins. A larger index leaves the team empty but the file good. A code of four letters has
    // no closing zero, hence strnlen.
    if (info.team_index <= 31) {
        const char* code = reinterpret_cast<const char*>(bytes.data()) + 44 + 4 * info.team_index;
        info.team.assign(code, strnlen(code, 4));
    }
    info.ok = true;
    return info;
}

// Folders under original/advanced share the season files of their standard twin:
// "x/original/advanced/a" leads to "x/advanced/a/season". Other folders have their own "season"
// inside.
fs::path season_of(const fs::path& folder) {
    const fs::path parent = folder.parent_path();
    if (parent.filename() == "advanced" && parent.parent_path().filename() == "original")
        return parent.parent_path().parent_path() / "advanced" / folder.filename() / "season";
    return folder / "season";
}

std::map<std::string, Bytes> season_files(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    std::error_code error;
    fs::directory_iterator listing(season_of(folder), error);
    for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
        std::error_code kind;
        if (!listing->is_regular_file(kind) || listing->path().extension() != ".adv")
            continue;
        const std::string name = listing->path().filename().string();
        bool read = false;
        Bytes bytes = read_file(listing->path(), &read);
        const AdvInfo info = adv_info(bytes);
        // A good file under another name is left out as well, since a stub's lookup by name would
        // miss it.
        if (read && info.ok && adv_name(info.id, info.gen) == name) {
            files.emplace(name, std::move(bytes));
            continue;
        }
        std::fprintf(stderr, "[sync] %s: not a season file this version reads; left out\n",
                     listing->path().string().c_str());
    }
    return files;
}

// True when each stub of the pak has a season file with the same id, gen and CRC. A missing pak or
// one of the wrong size has no stubs to check and also gives true. The first mismatch ends the
// check, and the reason is written only if the caller passed a place for it.
bool pair_ok(const fs::path& folder, std::string* reason) {
    bool read = false;
    const Bytes pak = read_file(folder / pak_name, &read);
    if (!read || pak.size() != pakimg::image_size)
        return true;
    for (const pakimg::Stub& stub : pakimg::stubs(pak.data())) {
        const AdvInfo info = adv_info(read_file(season_of(folder) / adv_name(stub.id, stub.gen)));
        if (info.ok && info.id == stub.id && info.gen == stub.gen && info.crc == stub.crc)
            continue;
        if (reason != nullptr)
            *reason = "season " + upper_hex(stub.id, 16) + " gen " + std::to_string(stub.gen) +
                      (info.ok ? ": its file's CRC differs" : ": no file");
        return false;
    }
    return true;
}

} // namespace quarn::savesync
