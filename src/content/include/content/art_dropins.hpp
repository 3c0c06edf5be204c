// Game files replaced or added by dropping files into folders: images in
// "art"/"files", announcer banks and scripts in "announcer", and the
// product's logo patches over six title images. Applied once, at game start,
// before anything else joins the game's files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarn {

namespace logo27_files {

// What a title image gets before the logo is pasted over it.
enum class Treatment {
    none,
    // The game's "new features" logo is painted out.
    erase_new_features,
    // All but a 3-pixel border takes the colour of the pixel at (width / 2, 1).
    fill_inside_border,
    // Cleared to transparent; after the paste, alpha becomes all or nothing.
    clear_then_one_bit,
    // The whole image takes the colour of the pixel at (width / 2, 1).
    fill,
};

struct Original {
    const char* name; // ".wms" and ".ovl" are appended
    // XXH3-64 of the supported ROM's unpacked file; 0 when this build was
    // not given it.
    uint64_t digest;
    Treatment treatment;
};

// The supported ROM's title images, the first of which tells a rebranded
// ROM.
const std::array<Original, 6>& originals();

} // namespace logo27_files

// Rewrites the runtime's ROM image with the drop-ins; only a 16 MiB image,
// the supported cartridge's size, is touched.
void art_init();
// Applies the logo patches and drop-in folders to the image in place; the
// number of files it collected.
std::size_t apply_file_overrides(std::vector<uint8_t>& rom,
                                 std::span<const logo27_files::Original> logos = logo27_files::originals());
// How long the VS screen holds for the announcer's call of a name (lower
// case, at most 8 bytes); -1 for a name no script was dropped in for.
int announcer_vs_pause(const std::string& name);
bool rom_rebranded();

} // namespace quarn
