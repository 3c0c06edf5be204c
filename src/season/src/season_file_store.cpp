/*
 * Keeps the files of a season in one directory, each save under a generation number in its name.
 * The directory listing is the only record of which generations exist: write takes the number
 * after the newest, and prune goes through the same listing to delete old ones. read opens exactly
 * the generation it is given and leaves the check of its contents to parse.
 */
#include "season_file.hpp"

#include <sync/files.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace quarn::season_file {
namespace {

namespace fs = std::filesystem;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string name_prefix(uint64_t id) { return "season-" + id_text(id) + "-"; }

// Id 255 and generation 3 give "season-00000000000000FF-3.adv".
fs::path file_path(const fs::path& dir, uint64_t id, uint32_t generation) {
    return dir / (name_prefix(id) + std::to_string(generation) + ".adv");
}

// Takes the digits between the prefix and the last four characters. Those four are not looked at
// here; generations checks the extension. `generation` is set only on success.
bool parse_gen(const std::string& name, const std::string& prefix, uint32_t& generation) {
    constexpr size_t extension_size = 4;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < prefix.size() + 1 + extension_size)
        return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension_size);
    uint64_t value = 0;
    for (char c : digits) {
        if (!is_digit(c))
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checked after each digit, so `value` stays far below the 64-bit limit however long the
        // name is.
        if (value > UINT32_MAX)
            return false;
    }
    generation = static_cast<uint32_t>(value);
    return true;
}

// The files come in directory order, not by generation. An error part way ends the listing and
// keeps what was found.
std::vector<Generation> generations(const fs::path& dir, uint64_t id) {
    std::vector<Generation> found;
    const std::string prefix = name_prefix(id);
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        uint32_t generation = 0;
        if (entry.extension() == ".adv" && parse_gen(entry.filename().string(), prefix, generation))
            found.push_back({generation, entry});
    }
    return found;
}

// -1 when there are no files, which makes the first generation 0. The wider type holds that as
// well as every 32-bit generation.
int64_t newest_gen(const fs::path& dir, uint64_t id) {
    int64_t newest = -1;
    for (const Generation& file : generations(dir, id))
        newest = std::max<int64_t>(newest, file.generation);
    return newest;
}

std::optional<fs::path> write(const fs::path& dir, Sidecar& sidecar) {
    // The generation and the CRC are set in `sidecar` even if the write then fails, so the
    // returned path is what tells the caller that they name a real file.
    sidecar.generation = static_cast<uint32_t>(newest_gen(dir, sidecar.id) + 1);
    const std::vector<uint8_t> bytes = serialise(sidecar);
    // The whole file reaches the disk under a temporary name first, so the
    // final name only ever holds a complete season.
    const fs::path path = file_path(dir, sidecar.id, sidecar.generation);
    if (!savesync::write_file(path, bytes))
        return std::nullopt;
    return path;
}

// The size is checked before anything is read: a file that travelled
// between machines may be anything, of any length.
std::optional<Sidecar> read(const fs::path& dir, uint64_t id, uint32_t generation, uint32_t stub_crc) {
    // Opened at its end, so tellg gives the size; the seek back to 0 has to come before the read.
    std::ifstream in(file_path(dir, id, generation), std::ios::binary | std::ios::ate);
    if (!in || in.tellg() != static_cast<std::streamoff>(file_size))
        return std::nullopt;
    std::vector<uint8_t> bytes(file_size);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return parse(bytes, id, generation, stub_crc);
}

void prune(const fs::path& dir, uint64_t id, uint32_t newest, const SeasonRefs& keep) {
    for (const Generation& file : generations(dir, id)) {
        // With `newest` 5, generations 4 and 5 stay and 0 to 3 go, unless `keep` names them. The
        // sum is made in 64 bits so that the highest generation does not wrap to 0 and get
        // deleted.
        if (static_cast<uint64_t>(file.generation) + 1 >= newest || keep.count({id, file.generation}) != 0)
            continue;
        // A file that cannot be deleted stays for a later prune to try again.
        std::error_code ignored;
        fs::remove(file.path, ignored);
    }
}

} // namespace quarn::season_file
