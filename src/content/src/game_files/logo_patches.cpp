// The product's logo over six title images of the game. Each patch is made
// for the supported ROM's image, so an image with another digest keeps its
// own art; a first image of another digest is a rebranded ROM, whose logos
// all stay.
#include "dropins.hpp"

#include <content/game_image.hpp>

#include <dideveui/file.hpp>

#include <xxhash.h>

#include <cstdio>

#ifndef VELMOR_LOGO_DIGESTS
#define VELMOR_LOGO_DIGESTS 0, 0, 0, 0, 0, 0
#endif

namespace quarn {

namespace logo27_files {

// The digests are values of the supported ROM's own files, which this
// repository does not hold: a build is given them through the build setting
// VELMOR_LOGO_DIGESTS, as it is given the ROM's hash.
const std::array<Original, 6>& originals() {
    static constexpr uint64_t digests[] = {VELMOR_LOGO_DIGESTS};
    static_assert(std::size(digests) == 6, "VELMOR_LOGO_DIGESTS lists the six title images' digests");
    static const std::array<Original, 6> table{{
        {"quarntit", digests[0], Treatment::none},
        {"nf_bg", digests[1], Treatment::erase_new_features},
        {"quarnmm", digests[2], Treatment::fill_inside_border},
        {"quarn_logo", digests[3], Treatment::clear_then_one_bit},
        {"quarnlogo", digests[4], Treatment::fill},
        {"quarn2000", digests[5], Treatment::fill},
    }};
    return table;
}

} // namespace logo27_files

namespace {

using logo27_files::Treatment;

constexpr int32_t border = 3;

// The colour of the pixel at (width / 2, 1) over every pixel of the image,
// or all but a border of it.
void fill_from_top(Image8& image, int32_t keep) {
    if (image.height < 2)
        return;
    const std::size_t source = 4 * static_cast<std::size_t>(image.width + image.width / 2);
    const std::array<uint8_t, 4> colour{image.pixels[source], image.pixels[source + 1], image.pixels[source + 2],
                                        image.pixels[source + 3]};
    for (int32_t y = keep; y < image.height - keep; ++y) {
        for (int32_t x = keep; x < image.width - keep; ++x)
            std::copy(colour.begin(), colour.end(),
                      image.pixels.begin() + static_cast<std::ptrdiff_t>(4 * (y * image.width + x)));
    }
}

void prepare(Image8& image, Treatment treatment) {
    switch (treatment) {
    case Treatment::erase_new_features:
        erase_new_features_logo(image);
        break;
    case Treatment::fill_inside_border:
        fill_from_top(image, border);
        break;
    case Treatment::clear_then_one_bit:
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{0});
        break;
    case Treatment::fill:
        fill_from_top(image, 0);
        break;
    case Treatment::none:
        break;
    }
}

} // namespace

Branding collect_logo_patches(std::span<const uint8_t> rom, const toc::Toc& table,
                              std::span<const logo27_files::Original> logos, std::vector<DropIn>& files) {
    const std::filesystem::path folder = dideveui::file::get_program_path() / "art" / "logo27";
    for (std::size_t row = 0; row < logos.size(); ++row) {
        const logo27_files::Original& original = logos[row];
        const std::string image_name = std::string(original.name) + ".wms";
        Overlay patch;
        if (!read_overlay(folder / (std::string(original.name) + ".ovl"), patch))
            continue;
        const int index = toc::find(rom, table, image_name);
        const std::optional<std::vector<uint8_t>> bytes =
            index < 0 ? std::nullopt : toc::read_file(rom, table, static_cast<uint32_t>(index));
        // A build without the digests cannot tell the supported ROM's art:
        // it pastes nothing and calls no ROM rebranded.
        if (!bytes || original.digest == 0)
            continue;
        if (XXH3_64bits(bytes->data(), bytes->size()) != original.digest) {
            std::fprintf(stderr, "[art] %s is the ROM's own art: no 2027 logo over it\n", image_name.c_str());
            if (row == 0) {
                std::fprintf(stderr, "[art] a rebranded ROM: its own logos stay\n");
                return Branding::rebranded;
            }
            continue;
        }
        Image8 image;
        if (!decode_wms8(*bytes, image))
            continue;
        prepare(image, original.treatment);
        paste(image, patch);
        if (original.treatment == Treatment::clear_then_one_bit)
            one_bit(image);
        files.push_back({image_name, encode_wms8(image)});
    }
    return Branding::supported;
}

} // namespace quarn
