/*
 * Holds the one ROM image the program works with and serves reads from it. The image is either a
 * mapping of the stored file or a buffer in memory, and a single view covers whichever is in use.
 * Loading tries the mapping first and falls back to reading the whole file; later replacements go
 * into the mapping when they may and fit, and into a buffer otherwise. A provider, once set,
 * answers reads instead of the image.
 */
#include <dideve/game_registry.hpp>
#include <dideve/rom.hpp>

#include "platform/file_mapping.hpp"
#include "stored_rom_file.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;
using dideve::platform::FileMapping;

namespace {

// A mapping reserves at least this much so that a patched, larger image can
// still be written into it.
constexpr std::size_t minimum_mapping_reservation = 0x4000000;

// The view owns nothing: it points into owned or into mapping.base, so it has to be set again
// whenever either is replaced. A null mapping.base means the image is not mapped.
struct LoadedRom {
    std::vector<uint8_t> owned;
    FileMapping mapping;
    fs::path mapped_path;
    std::span<const uint8_t> view;
    bool from_mods = false;
    // The mapping the mod loader may still be reading while it installs
    // patched bytes; released when it is done.
    FileMapping retired;
    dideve::rom_provider* provider = nullptr;
};

// Set up and replaced before the game runs or on the game thread during
// overlay loading, never concurrently, so it takes no lock.
LoadedRom loaded;

// Mapping is opt-in: an unset variable or exactly "0" leaves it off, and any other value, even an
// empty one, turns it on.
bool mapping_switched_on() {
    const char* value = std::getenv("QUARN_ROM_MAP");
    return value != nullptr && std::strcmp(value, "0") != 0;
}

// Writes only the pages that differ, so the rest stays shared with the file.
std::size_t copy_changed_pages(uint8_t* mapping, std::span<const uint8_t> bytes) {
    const std::size_t page = dideve::platform::page_size();
    std::size_t changed = 0;
    for (std::size_t offset = 0; offset < bytes.size(); offset += page) {
        // The last page may be partial: with 4096-byte pages, 10000 bytes are compared as 4096,
        // 4096 and 1808.
        const std::size_t length = std::min(page, bytes.size() - offset);
        if (std::memcmp(mapping + offset, bytes.data() + offset, length) != 0) {
            std::memcpy(mapping + offset, bytes.data() + offset, length);
            changed++;
        }
    }
    return changed;
}

} // namespace

// NotMapped tells the caller to read the file another way, while FailedCheck means the contents
// were seen and refused. In both cases the image already loaded stays in place.
dideve::MapRomResult dideve::map_rom_file(const fs::path& path,
                                          const std::function<bool(std::span<const uint8_t>)>& check) {
    if (!mapping_switched_on()) {
        return MapRomResult::NotMapped;
    }
    std::string reason;
    const FileMapping mapping = platform::map_file_copy_on_write(path, minimum_mapping_reservation, reason);
    if (mapping.base == nullptr) {
        std::fprintf(stderr, "[rom] copied (%s)\n", reason.c_str());
        return MapRomResult::NotMapped;
    }
    if (!check(std::span<const uint8_t>(mapping.base, mapping.file_size))) {
        platform::release_mapping(mapping);
        std::fprintf(stderr, "[rom] %s failed the ROM check\n", path.string().c_str());
        return MapRomResult::FailedCheck;
    }
    // The new mapping has passed its check by now, so the old image can go; the view is moved to
    // the new one before anything reads it again.
    platform::release_mapping(loaded.mapping);
    loaded.owned = {};
    loaded.mapping = mapping;
    loaded.mapped_path = path;
    loaded.view = {mapping.base, mapping.file_size};
    std::fprintf(stderr, "[rom] mapped %zu from %s\n", mapping.file_size, path.string().c_str());
    return MapRomResult::Mapped;
}

bool dideve::load_stored_rom(const std::string& game_id) {
    const GameEntry* entry = find_game(game_id);
    if (entry == nullptr) {
        return false;
    }
    // With a provider set, the stored file is neither opened nor checked, but the game must still
    // be registered.
    if (loaded.provider != nullptr) {
        return true;
    }
    const fs::path path = get_config_path() / entry->stored_filename();
    const auto check = [entry](std::span<const uint8_t> rom) { return check_rom(*entry, rom); };
    switch (map_rom_file(path, check)) {
    case MapRomResult::Mapped:
        return true;
    case MapRomResult::FailedCheck:
        // A stored file that fails the check is removed here, and below as well when it was read
        // by copying.
        remove_stored_rom_file(path);
        return false;
    case MapRomResult::NotMapped:
        break;
    }
    std::vector<uint8_t> rom = read_file(path);
    if (rom.empty() || !check(rom)) {
        remove_stored_rom_file(path);
        return false;
    }
    set_rom_contents(std::move(rom));
    return true;
}

void dideve::set_rom_contents(std::vector<uint8_t>&& bytes) {
    if (loaded.mapping.base == nullptr) {
        loaded.owned = std::move(bytes);
        loaded.view = loaded.owned;
        return;
    }
    // The test is against the reserved size, not the file size, so an image that has grown can
    // still be written in place. During mod loading this path is skipped, since the bytes being
    // read may lie in this very mapping.
    if (!loaded.from_mods && bytes.size() <= loaded.mapping.reserved_size) {
        const std::size_t changed = copy_changed_pages(loaded.mapping.base, bytes);
        // The view takes the new length, so a shorter image hides whatever the mapping still holds
        // after it.
        loaded.view = {loaded.mapping.base, bytes.size()};
        std::fprintf(stderr, "[rom] mapped %zu from %s: %zu changed page(s) copied (%zu KB)\n", bytes.size(),
                     loaded.mapped_path.string().c_str(), changed, changed * platform::page_size() / 1024);
        bytes = {};
        return;
    }
    std::fprintf(stderr, "[rom] copied (%s)\n", loaded.from_mods ? "a mod patches the ROM" : "larger than the mapping");
    loaded.owned = std::move(bytes);
    loaded.view = loaded.owned;
    if (loaded.from_mods) {
        platform::release_mapping(loaded.retired);
        // The old mapping is kept alive until set_rom_from_mods(false) releases it.
        loaded.retired = loaded.mapping;
    } else {
        platform::release_mapping(loaded.mapping);
    }
    loaded.mapping = {};
    loaded.mapped_path.clear();
}

// load_mods brackets the mod loader with true and false; the closing call must come after the
// loader's last use of the old bytes.
void dideve::set_rom_from_mods(bool from_mods) {
    loaded.from_mods = from_mods;
    if (!from_mods) {
        platform::release_mapping(loaded.retired);
        loaded.retired = {};
    }
}

std::span<const uint8_t> dideve::get_rom() { return loaded.view; }

bool dideve::is_rom_loaded() { return !loaded.view.empty() || loaded.provider != nullptr; }

void dideve::set_rom_provider(rom_provider* provider) { loaded.provider = provider; }

dideve::rom_provider* dideve::get_rom_provider() { return loaded.provider; }

void dideve::read_rom(uint64_t rom_offset, std::span<uint8_t> destination) {
    if (loaded.provider != nullptr) {
        // Providers serve at most one 4 KiB chunk per call.
        constexpr std::size_t chunk_size = 4096;
        for (std::size_t done = 0; done < destination.size(); done += chunk_size) {
            const std::size_t count = std::min(chunk_size, destination.size() - done);
            loaded.provider->read(rom_offset + done, destination.data() + done, count);
        }
        return;
    }
    // Reads past the image's end, which a broken or hostile request can ask
    // for, get zeros instead of touching memory beyond it.
    const std::size_t available = rom_offset < loaded.view.size() ? loaded.view.size() - rom_offset : 0;
    // For a 100-byte image, 16 bytes asked at offset 90 give 10 copied and 6 zeros. An offset at
    // or past the end makes available 0 rather than letting the unsigned subtraction wrap.
    const std::size_t copied = std::min(available, destination.size());
    if (copied != 0) {
        std::memcpy(destination.data(), loaded.view.data() + rom_offset, copied);
    }
    std::fill(destination.begin() + static_cast<std::ptrdiff_t>(copied), destination.end(), 0);
}
