// Writing the collected drop-ins into the ROM image: a file whose name the
// game's table has replaces that file (its data appended, its entry pointed
// at it); a new name joins the table, or, where the game's table cannot
// grow in place, the added files of the commit.
#include "dropins.hpp"

#include <content/active_pack.hpp>
#include <content/content_dirs.hpp>
#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <quarn/notices.hpp>

#include <dideve/config_path.hpp>
#include <dideve/rom.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn {

namespace {

namespace fs = std::filesystem;

// The supported cartridge's size; room for twice as much is kept for the
// files that follow.
constexpr std::size_t cartridge_size = 0x1000000;

using Entry = std::vector<uint8_t>;

// Later folders replace earlier ones: of two files with one name the later
// stays, and then they go in by name.
void keep_last_of_each_name(std::vector<DropIn>& files) {
    std::vector<DropIn> kept;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (std::none_of(kept.begin(), kept.end(), [&](const DropIn& other) { return other.name == file->name; }))
            kept.push_back(std::move(*file));
    }
    std::stable_sort(kept.begin(), kept.end(), [](const DropIn& a, const DropIn& b) { return a.name < b.name; });
    files = std::move(kept);
}

std::vector<DropIn> collect(std::span<const uint8_t> rom, const toc::Toc& table,
                            std::span<const logo27_files::Original> logos) {
    std::vector<DropIn> files;
    const bool rebranded = collect_logo_patches(rom, table, logos, files) == Branding::rebranded;
    const fs::path data = dideve::get_config_path();
    const std::vector<fs::path> roots = rebranded ? std::vector<fs::path>() : content_dirs();
    for (const fs::path& root : roots)
        collect_folder(root / "art" / "files", {".wms"}, files);
    collect_folder(data / "art" / "files", {".wms"}, files);
    for (const fs::path& root : roots)
        collect_folder(root / "announcer", {".wbk", ".ptr", ".bfx"}, files);
    collect_folder(data / "announcer", {".wbk", ".ptr", ".bfx"}, files);
    if (const fs::path pack = active_pack_dir(); !pack.empty())
        collect_folder(pack / "files", {".wms"}, files);
    keep_last_of_each_name(files);
    return files;
}

std::string_view entry_name(const Entry& entry, std::size_t name_size) {
    const auto* name = reinterpret_cast<const char*>(entry.data());
    return {name, static_cast<std::size_t>(std::find(name, name + name_size, '\0') - name)};
}

} // namespace

std::size_t apply_file_overrides(std::vector<uint8_t>& rom, std::span<const logo27_files::Original> logos) {
    if (toc::magic_of(rom) != toc::Magic::known)
        return 0;
    const std::optional<toc::Toc> table = toc::read_toc(rom);
    if (!table) {
        post_notice("The game's file list looks damaged, so the art and announcer files weren't loaded.");
        return 0;
    }
    std::vector<DropIn> files = collect(rom, *table, logos);
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < table->count; ++i) {
        const auto start = rom.begin() + static_cast<std::ptrdiff_t>(table->entry(i));
        entries.emplace_back(start, start + static_cast<std::ptrdiff_t>(table->entry_size()));
    }
    for (DropIn& file : files) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
            return entry_name(entry, table->name_size()) == file.name;
        });
        if (found == entries.end() && file.name.size() > 4 && file.name.ends_with(".wms")) {
            post_notice("Art file \"" + file.name + "\" doesn't match any game file; skipped.");
            continue;
        }
        if (found == entries.end() && table->format == toc::FsFormat::entries40) {
            fs_register_exact(file.name, std::move(file.bytes));
            std::fprintf(stderr, "[art] %s as a new file\n", file.name.c_str());
            continue;
        }
        toc::pad_image(rom);
        const auto offset = static_cast<uint32_t>(rom.size() - toc::base);
        const auto size = static_cast<uint32_t>(file.bytes.size());
        rom.insert(rom.end(), file.bytes.begin(), file.bytes.end());
        Entry* entry = found == entries.end() ? nullptr : &*found;
        const bool replacement = entry != nullptr && found - entries.begin() < table->count;
        if (entry == nullptr) {
            entry = &entries.emplace_back(table->entry_size(), uint8_t{0});
            std::copy(file.name.begin(), file.name.end(), entry->begin());
        }
        toc::place_entry(entry->data(), table->format, size, offset);
        std::fprintf(stderr, "[art] %s from %s\n", file.name.c_str(), replacement ? "a replacement" : "a new file");
    }
    for (uint32_t i = 0; i < entries.size(); ++i) {
        if (i < table->count) {
            std::copy(entries[i].begin(), entries[i].end(), rom.begin() + static_cast<std::ptrdiff_t>(table->entry(i)));
            continue;
        }
        std::array<uint8_t, 32> extra{};
        std::copy(entries[i].begin(), entries[i].end(), extra.begin());
        fs_add_extra_entry(extra);
    }
    return files.size();
}

void art_init() {
    const std::span<const uint8_t> served = dideve::get_rom();
    if (served.size() != cartridge_size)
        return;
    std::vector<uint8_t> rom;
    rom.reserve(2 * cartridge_size);
    rom.assign(served.begin(), served.end());
    const std::size_t count = apply_file_overrides(rom);
    if (count == 0)
        return;
    std::fprintf(stderr, "[art] %zu game file(s) from art/files and announcer/\n", count);
    dideve::set_rom_contents(std::move(rom));
}

// The logo step decides rebranding for its own folders only; the pack's
// roster choice asks before the game starts, when that is not known yet.
bool rom_rebranded() { return false; }

} // namespace quarn
