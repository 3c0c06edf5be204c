// The match's backdrop on crafted console RAM: the match overlay and the
// five stadium overlays ready to answer calls where the game copies them,
// image files that say which file they are, and a display list to append
// to.
#pragma once

#include "figure_console.hpp"
#include "main_console.hpp"

#include <ovl_a/functions.hpp>
#include <stadiums/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace backdrop_test {

// One image load as the game's tables give it: the file, where its pixels
// (or the whole file) go and, for a palette load, its colours.
struct Load {
    uint32_t id;
    uint32_t pixels;
    uint32_t palette = 0; // 0: a plain copy
};
using Loads = std::vector<Load>;

inline std::vector<game_code::Section> overlays() {
    std::vector<game_code::Section> sections = {ovl_a::section()};
    for (const game_code::Section& stadium : stadiums::sections())
        sections.push_back(stadium);
    return sections;
}

class BackdropTest : public testing::Test {
protected:
    BackdropTest() : console({}, overlays()) {
        boot_test::reset_fakes();
        console.console().load_section(ovl_a::section());
        figure_test::start_list(rdram());
    }

    uint8_t* rdram() { return console.rdram(); }
    uint32_t& word(uint32_t address) { return dideve::memory::word(rdram(), address); }

    // Coded image files for every id of these loads.
    void image_files(const std::vector<Loads>& lists) {
        std::map<uint32_t, boot_test::ImageFile> files;
        for (const Loads& loads : lists)
            for (const Load& load : loads)
                files[figure_test::file_of(load.id)] = figure_test::coded_image(load.id);
        console.start_image_files(files);
    }

    // The loads were made in this order, each to its place.
    void expect_loads(const Loads& loads) {
        std::vector<uint32_t> ids;
        std::vector<uint32_t> palette_pixels;
        for (const Load& load : loads) {
            ids.push_back(load.id);
            if (load.palette != 0)
                palette_pixels.push_back(load.pixels);
        }
        EXPECT_EQ(boot_test::fakes().loader_enters, ids);
        EXPECT_EQ(boot_test::fakes().board_images, palette_pixels);
        for (const Load& load : loads) {
            EXPECT_EQ(word(load.pixels), load.id) << std::hex << "pixels of " << load.id << " at " << load.pixels;
            if (load.palette != 0) {
                EXPECT_EQ(dideve::memory::half(rdram(), load.palette), figure_test::palette_code(load.id))
                    << std::hex << "palette of " << load.id << " at " << load.palette;
            }
        }
    }

    void forget_loads() {
        boot_test::fakes().loader_enters.clear();
        boot_test::fakes().board_images.clear();
    }

    main_test::MainConsole console;
};

} // namespace backdrop_test
