/*
 * Collects files by name while registration is open, then builds one new ROM image: the old image,
 * the new files' bytes, and after them a copy of the file table with the added entries at its end.
 * Files keep their order of registration, so a mark's count of pending files also leads to the
 * table index of the first file registered after it. The commit closes registration before it
 * looks at the ROM, so it can't be tried again. The fs_ functions for registering, marking and
 * committing work on one shared AddedFiles, which takes no lock.
 */
#include "added_files.hpp"
#include "ascii_case.hpp"
#include "toc.hpp"

#include <content/game_files.hpp>
#include <quarn/notices.hpp>

#include <dideve/rom.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn {

namespace {

// The game's file names hold 15 characters and the added ones a "~" first.
constexpr std::size_t longest_name = 15;
constexpr std::size_t alignment = 16;

} // namespace

std::string fs_name(const std::string& name) {
    const std::string lower = lower_case(name);
    return lower.starts_with('~') ? lower : "~" + lower;
}

bool AddedFiles::register_file(const std::string& name, std::vector<uint8_t> data) {
    const std::string registered = fs_name(name);
    const char* refused = committed_                         ? "too late"
                          : registered.size() > longest_name ? "name too long"
                          : data.empty()                     ? "empty"
                                                             : nullptr;
    if (refused != nullptr) {
        std::fprintf(stderr, "[fs] %s not added (%s)\n", registered.c_str(), refused);
        return false;
    }
    // A repeated name replaces the bytes in place, so that the file keeps its position and no mark
    // shifts.
    const auto same =
        std::find_if(pending_.begin(), pending_.end(), [&](const NewFile& file) { return file.name == registered; });
    if (same != pending_.end())
        same->bytes = std::move(data);
    else
        pending_.push_back({registered, std::move(data)});
    return true;
}

// Adds no "~", tests no length and appends a repeated name as a second file. file_index looks for
// the "~" form, so it finds only those of these names that already start with one.
void AddedFiles::register_exact(const std::string& name, std::vector<uint8_t> data) {
    if (committed_ || data.empty())
        return;
    pending_.push_back({lower_case(name), std::move(data)});
}

// Has to come before the commit, which empties the pending list that is counted here.
void AddedFiles::mark(int mark) {
    if (mark >= 0 && mark < static_cast<int>(marks_.size()))
        marks_[static_cast<std::size_t>(mark)] = pending_.size();
}

// With 1000 entries in the game's table and 3 files pending at the mark this gives 1003; it is 0
// until a commit has added files.
uint32_t AddedFiles::cart_count(int mark) const {
    if (mark < 0 || mark >= static_cast<int>(marks_.size()) || !original_)
        return 0;
    return *original_ + static_cast<uint32_t>(marks_[static_cast<std::size_t>(mark)]);
}

int AddedFiles::file_index(const std::string& name) const {
    const auto found = added_.find(fs_name(name));
    return found == added_.end() ? -1 : found->second;
}

std::optional<std::vector<uint8_t>> AddedFiles::commit(std::span<const uint8_t> rom) {
    if (committed_)
        return std::nullopt;
    committed_ = true;
    std::vector<NewFile> files = std::move(pending_);
    pending_.clear();
    if (files.empty() || toc::magic_of(rom) == toc::Magic::none)
        return std::nullopt;
    if (toc::magic_of(rom) == toc::Magic::unknown) {
        std::fprintf(stderr, "[fs] unknown file system: %zu file(s) not added\n", files.size());
        return std::nullopt;
    }
    const std::optional<toc::Toc> table = toc::read_toc(rom);
    if (!table) {
        post_notice("The game's file list looks damaged, so the extra button icons weren't added.");
        return std::nullopt;
    }
    const std::size_t entry_size = table->entry_size();
    std::size_t room = rom.size() + (table->count + files.size()) * entry_size + alignment;
    for (const NewFile& file : files)
        room += file.bytes.size() + alignment - 1;
    std::vector<uint8_t> image;
    image.reserve(room);
    image.assign(rom.begin(), rom.end());
    std::vector<uint8_t> entries(rom.begin() + static_cast<std::ptrdiff_t>(table->table),
                                 rom.begin() + static_cast<std::ptrdiff_t>(table->entry(table->count)));
    // Set only after the checks above have passed, so cart_count stays 0 when the ROM is left as
    // it was.
    original_ = table->count;
    for (NewFile& file : files) {
        toc::pad_image(image);
        // Taken after the padding, and counted from toc::base rather than from the start of the
        // image.
        const auto offset = static_cast<uint32_t>(image.size() - toc::base);
        const auto size = static_cast<uint32_t>(file.bytes.size());
        image.insert(image.end(), file.bytes.begin(), file.bytes.end());
        file.bytes = {};
        // The name is cut so that a zero byte always ends it.
        std::vector<uint8_t> entry(entry_size, 0);
        const std::size_t name_field = table->name_size();
        std::copy_n(file.name.begin(), std::min(file.name.size(), name_field - 1), entry.begin());
        toc::place_entry(entry.data(), table->format, size, offset);
        // Worked out before the entry goes in: with 1000 entries there already, the new file gets
        // index 1000.
        added_[file.name] = static_cast<int>(entries.size() / entry_size);
        entries.insert(entries.end(), entry.begin(), entry.end());
    }
    toc::pad_image(image);
    const std::size_t count = entries.size() / entry_size;
    // The header's table offset and entry count are written before the table is appended, while
    // the end of the image is still the place where the table will start.
    toc::put32(&image[toc::base + 8], static_cast<uint32_t>(image.size() - toc::base));
    toc::put32(&image[toc::base + 12], static_cast<uint32_t>(count));
    image.insert(image.end(), entries.begin(), entries.end());
    std::fprintf(stderr, "[fs] %zu file(s) added: TOC %u -> %zu entries\n", files.size(), table->count, count);
    return image;
}

AddedFiles& added_files() {
    static AddedFiles files;
    return files;
}

bool fs_register_file(const std::string& name, std::vector<uint8_t> data) {
    return added_files().register_file(name, std::move(data));
}

void fs_register_exact(const std::string& name, std::vector<uint8_t> data) {
    added_files().register_exact(name, std::move(data));
}

void fs_mark(int mark) { added_files().mark(mark); }

uint32_t fs_cart_count(int mark) { return added_files().cart_count(mark); }

int fs_file_index(const std::string& name) { return added_files().file_index(name); }

// The ROM is replaced only when the commit returns an image; otherwise it isn't touched.
void fs_commit_files() {
    if (std::optional<std::vector<uint8_t>> image = added_files().commit(dideve::get_rom()))
        dideve::set_rom_contents(std::move(*image));
}

} // namespace quarn
