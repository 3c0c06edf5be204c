// Controller-button pictures on controllers of each button style: the
// replacements registered from the program's folder at game start, and the
// game's glyph ids swapped for the style of the controller the glyph is for.
#include "pads/pad_fixture.hpp"

#include <content/game_files.hpp>
#include <input/port_input.hpp>
#include <quarn/content_services.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <boot/names.hpp>
#include <dideve/rom.hpp>
#include <divederirid/context.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

extern "C" {
uint32_t quarn_glyph_id(uint8_t* rdram, uint32_t id, uint32_t of_controller);
void quarn_glyph_owner(int32_t port);
}

namespace {

namespace rom_data = velmor_test::game_data;
using pads_test::TestPad;
using pads_test::update_until;

const char* const game_files[] = {"n64bttna.wms",  "n64bttnb.wms",  "n64bttnz.wms",  "n64bttnshl.wms", "n64bttnshr.wms",
                                  "n64bttnup.wms", "n64bttndn.wms", "n64bttnlf.wms", "n64bttnrt.wms"};
const char* const short_names[] = {"a", "b", "z", "l", "r", "up", "dn", "lf", "rt"};

using boot::fs_header;
using boot::fs_table;
constexpr uint32_t ram_header = dideve::memory::console_base + 0x100000;
constexpr uint32_t ram_table = dideve::memory::console_base + 0x100100;
constexpr uint32_t entry_size = 40;
constexpr uint32_t offset_word = 28;

// The fourth port plays an N64-style pad; the controllers read this once, at
// their first step.
const bool n64_on_port_4 = ::setenv("QUARN_PAD_FAMILY", "4:n64", 1) == 0;

uint32_t image_id(int index) { return 0x0A000000u | static_cast<uint32_t>(index + 1); }

struct Start {
    std::string log;
    uint32_t rom_count = 0;
};

// The game's files in a cartridge image, and the game's start registering
// the pictures from a program folder where xb_z.wms is missing and ps_r.wms
// is one byte short of a header, then committing them.
const Start& start() {
    static const Start s = [] {
        Start made;
        std::vector<rom_data::File> files = {{"other.wms", std::vector<uint8_t>(64, 7)}};
        for (const char* name : game_files)
            files.push_back({name, std::vector<uint8_t>(64, 1)});
        std::vector<uint8_t> rom(0x1000, 0);
        rom_data::put_file_system(rom, files);
        dideve::set_rom_contents(std::move(rom));

        const std::filesystem::path program =
            std::filesystem::temp_directory_path() / ("velmor-glyphs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(program / "assets");
        std::filesystem::copy(PAD_GLYPHS, program / "assets" / "pad_glyphs");
        std::filesystem::remove(program / "assets" / "pad_glyphs" / "xb_z.wms");
        std::filesystem::resize_file(program / "assets" / "pad_glyphs" / "ps_r.wms", 31);
        ::setenv("QUARN_RESOURCES", program.c_str(), 1);
        quarn::fs_mark(0);
        quarn::fs_mark(1);
        quarn::fs_mark(2);
        testing::internal::CaptureStderr();
        quarn::glyphs_init();
        made.log = testing::internal::GetCapturedStderr();
        quarn::fs_commit_files();
        ::unsetenv("QUARN_RESOURCES");
        std::filesystem::remove_all(program);
        made.rom_count = static_cast<uint32_t>(files.size());
        return made;
    }();
    return s;
}

// The game's copy of the committed table in console RAM, `count` entries
// long as the game has read it.
void copy_table(velmor_test::ConsoleRam& ram, uint32_t count) {
    const std::span<const uint8_t> rom = dideve::get_rom();
    const std::size_t header = rom_data::file_system;
    const std::size_t table = header + quarn::rd32(rom.data(), header + 8);
    const uint32_t entries = quarn::rd32(rom.data(), header + 12);
    for (uint32_t i = 0; i < 16; i += 4)
        ram.write_word(ram_header + i, quarn::rd32(rom.data(), header + i));
    ram.write_word(ram_header + 12, count);
    for (uint32_t i = 0; i < entries * entry_size; i += 4)
        ram.write_word(ram_table + i, quarn::rd32(rom.data(), table + i));
    ram.write_word(fs_header, ram_header);
    ram.write_word(fs_table, ram_table);
}

uint32_t game_id(int glyph) { return image_id(quarn::fs_rom_index(game_files[glyph])); }

uint32_t replacement_id(const std::string& name) { return image_id(quarn::fs_file_index(name)); }

// A press of A that the game reads makes the pad's player drive the menus.
void press_a(TestPad& pad, int port) {
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
    pad.hold(SDL_CONTROLLER_BUTTON_A, true);
    quarn::port_input(port, &buttons, &x, &y);
    pad.hold(SDL_CONTROLLER_BUTTON_A, false);
    quarn::port_input(port, &buttons, &x, &y);
    EXPECT_EQ(quarn::menu_owner_port(), port);
}

class ButtonGlyphs : public pads_test::PadTest {
protected:
    ButtonGlyphs() {
        EXPECT_TRUE(n64_on_port_4);
        start();
        copy_table(ram, 100);
    }
    velmor_test::ConsoleRam ram;
};

TEST_F(ButtonGlyphs, TheGameStartRegistersEveryPictureItFinds) {
    EXPECT_NE(start().log.find("[glyphs] xb_z.wms missing from "), std::string::npos) << start().log;
    EXPECT_NE(start().log.find("[glyphs] ps_r.wms missing from "), std::string::npos) << start().log;
    EXPECT_NE(start().log.find("[glyphs] 17 controller button icons\n"), std::string::npos) << start().log;
    EXPECT_EQ(quarn::fs_file_index("xb_z.wms"), -1);
    EXPECT_EQ(quarn::fs_file_index("ps_r.wms"), -1);
    EXPECT_EQ(quarn::rom_file("~sw_a.wms"), dideve::read_file(std::filesystem::path(PAD_GLYPHS) / "sw_a.wms"));
}

// Each controller style on its own port, pressing to drive the menus: every
// glyph becomes the style's picture, the four C buttons the right stick's
// for all three, and the N64-style pad keeps the game's own, as does a
// style whose picture was not registered.
TEST_F(ButtonGlyphs, EachButtonStyleSeesItsOwnPictures) {
    TestPad playstation("Glyphs PS4", 0x054C, 0x09CC);
    TestPad xbox("Glyphs Xbox One", 0x045E, 0x02EA);
    TestPad nintendo("Glyphs Switch Pro", 0x057E, 0x2009);
    TestPad n64("Glyphs N64 style");
    TestPad* pads[] = {&playstation, &xbox, &nintendo, &n64};
    ASSERT_TRUE(update_until([&] { return n64.port() == 3 && nintendo.port() == 2 && xbox.port() == 1; }));
    const char* prefixes[] = {"ps", "xb", "sw", nullptr};
    for (int port = 0; port < 4; ++port) {
        press_a(*pads[port], port);
        quarn_glyph_owner(port);
        for (int glyph = 0; glyph < 9; ++glyph) {
            SCOPED_TRACE(std::string(pads[port]->name) + " " + game_files[glyph]);
            uint32_t expected = game_id(glyph);
            const bool not_registered = (port == 1 && glyph == 2) || (port == 0 && glyph == 4);
            if (prefixes[port] != nullptr && !not_registered) {
                const std::string prefix = glyph >= 5 ? "rs" : prefixes[port];
                expected = replacement_id(prefix + "_" + short_names[glyph] + ".wms");
            }
            EXPECT_EQ(quarn_glyph_id(ram.rdram(), game_id(glyph), 0), expected) << "menu owner";
            EXPECT_EQ(quarn_glyph_id(ram.rdram(), game_id(glyph), 1), expected) << "controller";
        }
    }
    // A prompt for player 3 while player 1 drives the menus.
    press_a(playstation, 0);
    quarn_glyph_owner(2);
    EXPECT_EQ(quarn_glyph_id(ram.rdram(), game_id(0), 1), replacement_id("sw_a.wms"));
    EXPECT_EQ(quarn_glyph_id(ram.rdram(), game_id(0), 0), replacement_id("ps_a.wms"));
}

TEST_F(ButtonGlyphs, OtherImagesAndUnfinishedTablesKeepTheGamesPicture) {
    TestPad playstation("Glyphs PS4 alone", 0x054C, 0x09CC);
    ASSERT_TRUE(update_until([&] { return playstation.port() == 0; }));
    press_a(playstation, 0);
    const uint32_t other = image_id(quarn::fs_rom_index("other.wms"));
    struct Case {
        const char* name;
        uint32_t id;
    };
    const Case unchanged[] = {{"another game file", other},
                              {"not a file-table image", 0x0B000000u | (game_id(0) & 0xFFFFFF)},
                              {"low bits zero", 0x0A000000u},
                              {"a sprite address", dideve::memory::console_base + 0x123456}};
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quarn_glyph_id(ram.rdram(), c.id, 0), c.id);
    }
    copy_table(ram, start().rom_count);
    EXPECT_EQ(quarn_glyph_id(ram.rdram(), game_id(0), 0), game_id(0)) << "the table in memory lacks the added files";
    ram.write_word(fs_header, 0);
    EXPECT_EQ(quarn_glyph_id(ram.rdram(), game_id(0), 0), game_id(0)) << "the game has not read its table";
}

TEST_F(ButtonGlyphs, AnEntryFromAnOlderBuildIsPointedBackAtThisImage) {
    const int index = quarn::fs_rom_index("n64bttnb.wms");
    const uint32_t at = ram_table + entry_size * static_cast<uint32_t>(index) + offset_word;
    const uint32_t current = ram.read_word(at);
    ram.write_word(at, current + 0x100);
    testing::internal::CaptureStderr();
    quarn_glyph_id(ram.rdram(), game_id(1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[glyphs] n64bttnb.wms: TOC entry from an older build restored\n");
    EXPECT_EQ(ram.read_word(at), current);
}

} // namespace
