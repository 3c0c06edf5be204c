/*
 * Puts announcer files from the given folders into a cartridge image and replaces the game's file
 * lookup so that they can be found. The file table's header is read and checked first; then the
 * files are sorted into names the table lacks, names it has but the halving search misses, and
 * names that need nothing. New data goes to the end of the image, followed by a copy of the table
 * with the new entries behind the old ones. The lookup is patched after that, and only when the
 * first two groups are not both empty.
 */
#include "cart_announcer.hpp"
#include "cart_code.hpp"
#include "cart_image.hpp"
#include "cart_patch.hpp"

#include <boot/names.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

namespace quarn::cart {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t header = 0x150C40;
constexpr std::size_t lookup_call = 0x28DC;
constexpr uint32_t game_branch = 0x12600027;
constexpr std::size_t lookup_routine = 0x1D5B4;
constexpr uint32_t max_entries = 0x10000;

struct FileSystem {
    std::size_t entry_size = 0;
    std::size_t name_size = 0;
    std::size_t table = 0;
    uint32_t count = 0;
};

// The header and its table, checked against the image before anything is
// read from them.
std::optional<FileSystem> file_system(std::span<const uint8_t> image) {
    if (image.size() < header + 0x10)
        return std::nullopt;
    FileSystem found;
    if (image[header] == 'f' && image[header + 1] == 's')
        found = {40, 24};
    else if (image[header] == 'z' && image[header + 1] == 's')
        found = {32, 20};
    else
        return std::nullopt;
    found.count = read_word(image, header + 0xC);
    const uint64_t table = header + static_cast<uint64_t>(read_word(image, header + 8));
    // The sum is made in 64 bits, so a large offset from the header cannot wrap round and pass the
    // size check.
    if (found.count > max_entries || table + uint64_t{found.count} * found.entry_size > image.size())
        return std::nullopt;
    found.table = static_cast<std::size_t>(table);
    return found;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The name as an entry holds it: zero-filled to the name size.
std::vector<uint8_t> entry_name(const std::string& name, std::size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    // The name must not be longer than size. is_announcer_file lets through only names shorter
    // than that, so at least one zero byte ends each name.
    std::copy(name.begin(), name.end(), bytes.begin());
    return bytes;
}

const uint8_t* name_of(std::span<const uint8_t> image, const FileSystem& fs, std::size_t index) {
    return image.data() + fs.table + index * fs.entry_size;
}

bool equal_ignoring_case(const uint8_t* a, const std::vector<uint8_t>& b) {
    return std::equal(b.begin(), b.end(), a, [](uint8_t x, uint8_t y) {
        const auto fold = [](uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; };
        return fold(x) == fold(y);
    });
}

// The game's own halving search over the sorted table.
bool found_exactly(std::span<const uint8_t> image, const FileSystem& fs, const std::vector<uint8_t>& name) {
    int64_t low = 0;
    // Signed, so that an empty table starts with high at -1 and the loop does not run.
    int64_t high = static_cast<int64_t>(fs.count) - 1;
    while (low <= high) {
        const int64_t middle = (low + high) / 2;
        // A bytewise, case-sensitive comparison. An entry that differs from the name in case, or
        // lies out of order, can be missed here though the search through all entries sees it.
        const int order = std::memcmp(name.data(), name_of(image, fs, static_cast<std::size_t>(middle)), fs.name_size);
        if (order == 0)
            return true;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return false;
}

bool is_announcer_file(const fs::path& path, std::size_t name_size) {
    const std::string extension = lower(path.extension().string());
    return (extension == ".wbk" || extension == ".ptr" || extension == ".bfx") &&
           path.filename().string().size() < name_size;
}

// Regular files only: a link could lead out of the folder and a pipe would
// block the export.
std::map<std::string, fs::path> listed_files(const std::vector<fs::path>& folders) {
    std::map<std::string, fs::path> files;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code status_error;
            // symlink_status looks at the link itself, not at its target, so links fail the check
            // for a regular file.
            const fs::file_status status = it->symlink_status(status_error);
            if (status_error)
                continue;
            if (!fs::is_regular_file(status)) {
                if (!fs::is_directory(status))
                    std::fprintf(stderr, "[export] announcer file %s left out: not a plain file\n",
                                 it->path().string().c_str());
                continue;
            }
            // The map is keyed by file name, so a file in a later folder replaces one of the same
            // name from an earlier folder.
            files[it->path().filename().string()] = it->path();
        }
    }
    return files;
}

// At most `limit` bytes; nothing when the file is larger or unreadable.
std::optional<std::vector<uint8_t>> read_bounded(const fs::path& path, std::size_t limit) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > limit)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte more than allowed, so that a file that has grown since its size was taken shows up
    // as too large instead of being cut off.
    std::vector<uint8_t> data(limit + 1);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    if (in.bad() || read > limit)
        return std::nullopt;
    data.resize(read);
    return data;
}

std::size_t rounded(std::size_t bytes) { return (bytes + 15) / 16 * 16; }

struct Added {
    std::vector<uint8_t> name;
    uint32_t length;
    uint32_t offset;
};

std::vector<Added> append_files(std::vector<uint8_t>& image, const FileSystem& fs, const std::vector<fs::path>& queue) {
    std::vector<Added> added;
    for (const fs::path& path : queue) {
        // Room for the data, the grown table and the boundaries within the
        // cartridge's size.
        const std::size_t table_after = (fs.count + added.size() + 1) * fs.entry_size;
        // The table is written after all the files, so its space is set aside now, with the
        // entries added so far and one for this file.
        const std::size_t used = rounded(image.size()) + 16 + table_after;
        const std::size_t room = cartridge_limit > used ? cartridge_limit - used : 0;
        const std::optional<std::vector<uint8_t>> data = read_bounded(path, std::min(room, announcer_file_limit));
        if (!data) {
            std::fprintf(stderr, "[export] announcer file %s left out: unreadable or too large for the cartridge\n",
                         path.filename().string().c_str());
            continue;
        }
        const std::size_t at = align_for_append(image);
        image.insert(image.end(), data->begin(), data->end());
        added.push_back({entry_name(lower(path.filename().string()), fs.name_size), static_cast<uint32_t>(data->size()),
                         static_cast<uint32_t>(at - header)});
        std::fprintf(stderr, "[export] announcer file %s added\n", path.filename().string().c_str());
    }
    return added;
}

void append_table(std::vector<uint8_t>& image, const FileSystem& fs, const std::vector<Added>& added) {
    // Copied out first: the image cannot insert a range of itself, and growing it may move its
    // storage.
    const std::vector<uint8_t> old(image.begin() + static_cast<std::ptrdiff_t>(fs.table),
                                   image.begin() + static_cast<std::ptrdiff_t>(fs.table + fs.count * fs.entry_size));
    const std::size_t table = align_for_append(image);
    write_word(image, header + 8, static_cast<uint32_t>(table - header));
    write_word(image, header + 0xC, fs.count + static_cast<uint32_t>(added.size()));
    // The new entries follow the old ones and are not sorted in, so a halving search cannot be
    // relied on to reach them. That is why the lookup is replaced as well.
    image.insert(image.end(), old.begin(), old.end());
    for (const Added& file : added) {
        std::vector<uint8_t> entry(fs.entry_size, 0);
        std::copy(file.name.begin(), file.name.end(), entry.begin());
        image.insert(image.end(), entry.begin(), entry.end());
        const std::size_t at = image.size() - fs.entry_size;
        write_word(image, at + fs.name_size, file.length);
        write_word(image, at + fs.name_size + 4, file.offset);
        // With a 24-byte name the length lies at 24 and the offset at 28, and the entry goes on
        // with two words at 32 and 36, the second being the length again. A 32-byte entry has
        // length and offset at 20 and 24 and ends in four zero bytes.
        if (fs.entry_size == 40) {
            write_word(image, at + 32, 5);
            write_word(image, at + 36, file.length);
        }
    }
}

} // namespace

void add_announcer_files(std::vector<uint8_t>& image, const std::vector<fs::path>& folders,
                         std::vector<std::string>& features) {
    const std::optional<FileSystem> fs = file_system(image);
    // The image stays as it is unless its file table can be read and the word to be patched is the
    // one expected.
    if (!fs || !holds(image, lookup_call, game_branch))
        return;
    std::vector<fs::path> queue;
    int present = 0;
    for (const auto& [name, path] : listed_files(folders)) {
        if (!is_announcer_file(path, fs->name_size))
            continue;
        const std::vector<uint8_t> wanted = entry_name(lower(name), fs->name_size);
        bool listed = false;
        for (std::size_t i = 0; i < fs->count && !listed; ++i)
            listed = equal_ignoring_case(name_of(image, *fs, i), wanted);
        if (!listed)
            queue.push_back(path);
        else if (!found_exactly(image, *fs, wanted))
            ++present;
    }
    if (queue.empty() && present == 0)
        return;
    // The map gave the files by name; sorting by path sets the order in which they claim the
    // remaining room.
    std::sort(queue.begin(), queue.end());
    const std::vector<Added> added = append_files(image, *fs, queue);
    if (!added.empty())
        append_table(image, *fs, added);
    write_bytes(image, lookup_routine, fs->entry_size == 40 ? lookup40_code() : lookup_code());
    write_word(image, lookup_call, jal_to(boot::file_lookup_code));
    const int files = present + static_cast<int>(added.size());
    if (files > 0)
        features.push_back(std::to_string(files) + " announcer files of your own");
}

} // namespace quarn::cart
