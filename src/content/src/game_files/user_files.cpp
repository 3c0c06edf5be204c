#include "user_files.hpp"

#include <dideve/file_read.hpp>
#include <dideve/rom.hpp>

#include <algorithm>
#include <mutex>
#include <optional>

namespace quarn {

namespace {

namespace fs = std::filesystem;

// Each added file also takes its padding to 16 bytes and a table entry; the
// tables themselves are copied once more when the files are committed.
constexpr std::size_t entry_room = 16 + 40;
constexpr std::size_t table_room = 1024 * 1024;

// Room left in the image for files added at start, worked out from the
// image as it was before any of them.
class ImageRoom {
public:
    bool take(std::size_t size) {
        std::lock_guard lock(mutex_);
        if (!left_)
            left_ = largest_rom_image - std::min(largest_rom_image, dideve::get_rom().size() + table_room);
        const std::size_t needed = size + entry_room;
        if (needed > *left_)
            return false;
        *left_ -= needed;
        return true;
    }

private:
    std::mutex mutex_;
    std::optional<std::size_t> left_;
};

ImageRoom& image_room() {
    static ImageRoom room;
    return room;
}

} // namespace

UserFile read_user_file(const fs::path& path) {
    // Status follows links: a link to a file counts as that file, a link that
    // leads round in a loop as no file.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status))
        return {{}, UserFileRefusal::not_regular};
    // The file is checked again once open: it may have been replaced by a
    // FIFO, or grown, since its status was read.
    std::vector<uint8_t> bytes;
    switch (dideve::read_regular_file(path, largest_user_file, bytes)) {
    case dideve::FileReadResult::Read:
        return {std::move(bytes), UserFileRefusal::none};
    case dideve::FileReadResult::TooLarge:
        return {{}, UserFileRefusal::too_large};
    case dideve::FileReadResult::Unreadable:
        break;
    }
    return {{}, UserFileRefusal::unreadable};
}

bool take_image_room(std::size_t size) { return image_room().take(size); }

std::string refusal_reason(UserFileRefusal refusal) {
    switch (refusal) {
    case UserFileRefusal::not_regular:
        return " isn't a file that can be read; skipped.";
    case UserFileRefusal::too_large:
        return " is larger than the game reads a file (1 MB); skipped.";
    case UserFileRefusal::no_room:
        return " doesn't fit: the game's files are full (64 MB); skipped.";
    case UserFileRefusal::unreadable:
    case UserFileRefusal::none:
        break;
    }
    return " couldn't be read; skipped.";
}

std::vector<fs::path> sorted_files(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return files;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code kind_error;
        if (fs::is_regular_file(entry->path(), kind_error))
            files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace quarn
