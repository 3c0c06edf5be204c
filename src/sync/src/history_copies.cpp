/*
 * Keeps bytes as copies in a folder's history and later puts season files back from them when a
 * pak's stubs call for them. Keeping and restoring build the same name stem from the season file's
 * name, and that stem is how a restore finds its candidates. A restore also keeps the file it is
 * about to overwrite, so the two directions feed each other.
 */
#include <sync/folders.hpp>
#include <sync/season_files.hpp>
#include <sync/staging.hpp>

#include <saves/pak_image.hpp>

#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

constexpr const char* history_folder = "pak_history";

// Four characters is the length of ".adv": "season-X-3.adv" becomes "season-X-3-replaced". A
// shorter name is used whole, since the subtraction would wrap around.
std::string replaced_stem(const std::string& name) {
    return (name.size() < 4 ? name : name.substr(0, name.size() - 4)) + "-replaced";
}

// The files of the history folder whose names begin with the stem.
std::vector<fs::path> copies_of(const fs::path& folder, const std::string& stem) {
    std::vector<fs::path> copies;
    std::error_code error;
    fs::directory_iterator listing(folder / history_folder, error);
    // The error is tested before the iterator, so a history folder that doesn't exist gives an
    // empty list instead of an exception.
    for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
        if (listing->path().filename().string().starts_with(stem))
            copies.push_back(listing->path());
    }
    return copies;
}

bool name_taken(const fs::path& path) {
    std::error_code error;
    // The link itself is examined, not its target, so a dangling link still counts as taken.
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

std::string history_copy_name(const fs::path& folder, const std::string& stem, std::time_t when,
                              const std::string& extension) {
    std::string base = pakimg::history_name(stem, when);
    base.resize(base.size() - 4);
    if (!name_taken(folder / (base + extension)))
        return base + extension;
    // When the plain name is taken, "-2" to "-99" are tried; after that the empty name tells the
    // caller that no copy can be made.
    for (int number = 2; number <= 99; ++number) {
        const std::string candidate = base + "-" + std::to_string(number) + extension;
        if (!name_taken(folder / candidate))
            return candidate;
    }
    return {};
}

bool keep_replaced(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    const std::string stem = replaced_stem(name);
    for (const fs::path& copy : copies_of(folder, stem)) {
        bool read = false;
        // Equal bytes already kept under this stem count as success, so repeated imports don't
        // pile up identical copies.
        if (read_file(copy, &read) == bytes && read)
            return true;
    }
    std::error_code error;
    fs::create_directories(folder / history_folder, error);
    const std::string copy = history_copy_name(folder / history_folder, stem, std::time(nullptr), ".adv");
    return !copy.empty() && write_file(folder / history_folder / copy, bytes);
}

int restore_replaced_seasons(const fs::path& folder, const Bytes& image) {
    if (image.size() != pakimg::image_size)
        return 0;
    int count = 0;
    for (const pakimg::Stub& stub : pakimg::stubs(image.data())) {
        const std::string name = adv_name(stub.id, stub.gen);
        const fs::path target = season_of(folder) / name;
        bool had = false;
        const Bytes current = read_file(target, &had);
        const AdvInfo in_place = adv_info(current);
        if (had && in_place.ok && in_place.crc == stub.crc)
            continue;
        for (const fs::path& copy : copies_of(folder, replaced_stem(name))) {
            const Bytes bytes = read_file(copy);
            const AdvInfo info = adv_info(bytes);
            // The stem only narrows the search by name; the copy's own id, gen and CRC decide
            // whether it is the season the stub means.
            if (!info.ok || info.id != stub.id || info.gen != stub.gen || info.crc != stub.crc)
                continue;
            // The present file must be kept before it is overwritten; if that fails, the target
            // stays as it is and isn't counted.
            if ((!had || keep_replaced(folder, name, current)) && write_file(target, bytes)) {
                ++count;
                std::fprintf(stderr, "[sync] put back %s (an import had replaced it)\n", name.c_str());
            }
            break;
        }
    }
    return count;
}

} // namespace quarn::savesync
