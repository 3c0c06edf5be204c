// Recording fakes of what the main segment's engine calls and is not built
// yet: the product's save-state, replay and glyph hooks, the boot segment's
// image heap, and the game flow's first process and sound tables. Every test resets them; a test
// changes a behaviour through the fields below.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine_test {

// What the image loader puts in a descriptor for a file-table entry.
struct ImageFile {
    uint32_t format = 24;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t anchor_x = 0;
    uint32_t anchor_y = 0;
};

struct GlyphCopy {
    uint32_t sprite;
    uint32_t pen;
    uint32_t row;
    uint32_t font;
    uint32_t index;
    bool operator==(const GlyphCopy&) const = default;
};

struct EngineFakes {
    // Product hooks.
    std::function<void(uint8_t*, dideve_context*)> on_pass; // the save-state tick
    size_t passes = 0;
    std::map<uint32_t, uint32_t> glyph_ids; // ids the glyph hook replaces

    // Images by file-table entry; an entry not listed fails to load.
    std::map<uint32_t, ImageFile> image_files;
    // Runs at the start of every load (a resume test freezes there).
    std::function<void(uint8_t*, dideve_context*)> on_image_load;
    std::vector<uint32_t> loads;       // entries, in order
    std::vector<uint32_t> freed_data;  // handles
    size_t image_heap_resets = 0;
    bool blank_images_fail = false;
    uint32_t next_handle = 0x80500000;
    std::vector<std::pair<uint32_t, uint32_t>> fills; // sprite, byte
    std::vector<GlyphCopy> glyphs;

    // Music lookup: (bank name, cue) to (song file address, song number).
    std::map<std::pair<std::string, uint32_t>, std::pair<uint32_t, uint32_t>> songs;
    // Bank names that stand for three other files.
    std::map<std::string, std::tuple<uint32_t, uint32_t, uint32_t>> bank_files;

    // Game flow: what the game's first process does; it ends at once when
    // unset.
    std::function<void(uint8_t*, dideve_context*)> boot_process;
};

EngineFakes& engine();
void reset_engine();

} // namespace engine_test
