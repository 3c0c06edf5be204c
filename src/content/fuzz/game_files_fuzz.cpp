// The game file system's table of contents and the game's image formats
// read from bytes nobody checked: a ROM image a mod patched, an image file
// dropped into a folder. The input is read as the ROM image's file system
// (its header at the input's start) and as an image and a patch file.
#include "added_files.hpp"
#include "toc.hpp"

#include <content/game_image.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> rom(quarn::toc::base, 0);
    rom.insert(rom.end(), data, data + size);
    if (const std::optional<quarn::toc::Toc> table = quarn::toc::read_toc(rom)) {
        for (uint32_t i = 0; i < table->count && i < 64; ++i) {
            (void)quarn::toc::entry_name(rom, *table, i);
            (void)quarn::toc::read_file(rom, *table, i);
        }
        (void)quarn::toc::find(rom, *table, "~credits.wms");
    }
    quarn::AddedFiles files;
    files.register_file("fuzz.wms", {1, 2, 3});
    (void)files.commit(rom);

    const std::span<const uint8_t> file(data, size);
    quarn::Image8 image;
    if (quarn::decode_wms8(file, image))
        (void)quarn::encode_wms8(image);
    quarn::Overlay patch;
    if (quarn::parse_overlay(file, patch) && image.width > 0)
        quarn::paste(image, patch);
    return 0;
}
