// Controller-button pictures: the game draws Nintendo 64 buttons from its own
// files, and a player holding a PlayStation, Xbox or Switch controller sees
// that controller's buttons instead. The replacements join the game's file
// table at start, and the game's glyph drawing asks here which picture to
// draw.
#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <dideve/rom.hpp>
#include <dideveui/file.hpp>
#include <input/controllers.hpp>
#include <presentation/program_hooks.hpp>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int glyph_count = 9;
constexpr int family_count = 3;
// The first of the game's glyphs that sit on the right stick: one picture
// of each serves every family.
constexpr int first_stick_glyph = 5;

constexpr std::array<const char*, glyph_count> game_files = {"n64bttna.wms",   "n64bttnb.wms",   "n64bttnz.wms",
                                                             "n64bttnshl.wms", "n64bttnshr.wms", "n64bttnup.wms",
                                                             "n64bttndn.wms",  "n64bttnlf.wms",  "n64bttnrt.wms"};
constexpr std::array<const char*, glyph_count> short_names = {"a", "b", "z", "l", "r", "up", "dn", "lf", "rt"};
constexpr std::array<const char*, family_count> prefixes = {"ps", "xb", "sw"};

constexpr uint32_t file_image = 0x0A000000;
constexpr std::size_t smallest_image = 32;

std::string replacement_name(int family, int glyph) {
    const std::string prefix = glyph >= first_stick_glyph ? "rs" : prefixes[static_cast<std::size_t>(family)];
    return prefix + "_" + short_names[static_cast<std::size_t>(glyph)] + ".wms";
}

struct Tables {
    std::array<int32_t, glyph_count> game_index{};
    std::array<std::array<int32_t, glyph_count>, family_count> variant{};
};

// Filled once, at the first file picture the game draws: by then the game's
// table and the added files are final.
const Tables& tables() {
    static const Tables t = [] {
        Tables filled;
        for (int c = 0; c < glyph_count; ++c) {
            filled.game_index[static_cast<std::size_t>(c)] =
                quarn::fs_rom_index(game_files[static_cast<std::size_t>(c)]);
            for (int f = 0; f < family_count; ++f)
                filled.variant[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)] =
                    quarn::fs_file_index(replacement_name(f, c));
        }
        return filled;
    }();
    return t;
}

bool log_swaps() {
    static const bool on = std::getenv("QUARN_GLYPH_LOG") != nullptr;
    return on;
}

std::atomic<int32_t> owner{-1};

} // namespace

void quarn::glyphs_init() {
    const std::filesystem::path folder = dideveui::file::get_program_path() / "assets" / "pad_glyphs";
    int count = 0;
    std::set<std::string> handled;
    for (int f = 0; f < family_count; ++f) {
        for (int c = 0; c < glyph_count; ++c) {
            const std::string name = replacement_name(f, c);
            if (!handled.insert(name).second)
                continue;
            std::vector<uint8_t> bytes = dideve::read_file(folder / name);
            if (bytes.size() < smallest_image || bytes[0] != 'w' || bytes[1] != 'n') {
                std::fprintf(stderr, "[glyphs] %s missing from %s\n", name.c_str(), folder.string().c_str());
                continue;
            }
            count += quarn::fs_register_file(name, std::move(bytes)) ? 1 : 0;
        }
    }
    std::fprintf(stderr, "[glyphs] %d controller button icons\n", count);
}

extern "C" void quarn_glyph_owner(int32_t port) { owner = port; }

extern "C" uint32_t quarn_glyph_id(uint8_t* rdram, uint32_t id, uint32_t of_controller) {
    if ((id >> 24) != (file_image >> 24))
        return id;
    const Tables& t = tables();
    const int32_t index = static_cast<int32_t>(id & 0xFFFFFF) - 1;
    int glyph = 0;
    while (glyph < glyph_count && t.game_index[static_cast<std::size_t>(glyph)] != index)
        ++glyph;
    if (glyph == glyph_count || (id & 0xFFFFFF) == 0)
        return id;
    const char* game_file = game_files[static_cast<std::size_t>(glyph)];
    // A state saved by an older build may point the entry at data this
    // image holds elsewhere.
    if (quarn::fs_restore_entry(rdram, index))
        std::fprintf(stderr, "[glyphs] %s: TOC entry from an older build restored\n", game_file);
    const int port = of_controller != 0 ? owner.load() : quarn::menu_owner_port();
    const int family = quarn::port_glyph_family(port);
    if (family < 0 || family >= family_count)
        return id;
    const int32_t v = t.variant[static_cast<std::size_t>(family)][static_cast<std::size_t>(glyph)];
    if (log_swaps())
        std::fprintf(stderr, "[glyphs] %s for %s %d: family %d\n", game_file,
                     of_controller != 0 ? "controller" : "menu owner", port + 1, family);
    if (v >= 0 && static_cast<uint32_t>(v) < quarn::fs_ram_count(rdram))
        return file_image | static_cast<uint32_t>(v + 1);
    return id;
}
