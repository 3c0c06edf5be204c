#include "game_start.hpp"
#include "../captured_log.hpp"
#include "../overlay/neighbours.hpp"

#include <content/app_files.hpp>
#include <content/art_dropins.hpp>
#include <content/franchises.hpp>
#include <content/game_files.hpp>
#include <content/league_hooks.hpp>
#include <content/thirty_two_teams.hpp>
#include <content/uniform_sets.hpp>
#include <quarn/notices.hpp>

#include <dideve/config_path.hpp>
#include <dideve/rom.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace content_test {

namespace fs = std::filesystem;
namespace rom_data = velmor_test::game_data;

std::vector<uint8_t> wms(int width, int height, uint16_t colour) {
    std::vector<uint8_t> file(32 + 2 * static_cast<std::size_t>(width * height));
    file[0] = 'w';
    file[1] = 'n';
    file[2] = 2;
    file[7] = 8;
    file[11] = static_cast<uint8_t>(width);
    file[15] = static_cast<uint8_t>(height);
    for (std::size_t i = 32; i < file.size(); i += 2) {
        file[i] = static_cast<uint8_t>(colour >> 8);
        file[i + 1] = static_cast<uint8_t>(colour);
    }
    return file;
}

void put_file(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

namespace {

// A half face one byte short of its palette.
std::vector<uint8_t> short_face() {
    std::vector<uint8_t> face = face_image(0);
    face.pop_back();
    return face;
}

// A 16 MiB cartridge whose file system has 40-byte entries.
std::vector<uint8_t> cartridge() {
    std::vector<uint8_t> rom(0x130000, 0);
    rom_data::put_team_tables(rom);
    rom_data::put_team_names(rom);
    rom_data::put_file_system(rom, {{"title.wms", wms(2, 2, 0xF801)},
                                    {"banner.wms", wms(1, 1, 0x07C1)},
                                    {"crowd.wbk", text_bytes("N64 WaveTables of the crowd")},
                                    {"facea.wms", face_image(0)},
                                    {"faceb.wms", face_image(1)},
                                    {"faceshort.wms", short_face()},
                                    {"facehuge.wms", ci4(0x7FFFFFFF, 0x7FFFFFFF, {}, face_palette)}});
    rom.resize(0x1000000, 0);
    return rom;
}

void make_folders(const GameStart& start) {
    fs::remove_all(start.folder);
    // The program ships the credits page; the content root an older title
    // image, the 32nd team and helmets; the app folder the user's own files.
    put_file(start.program / "art" / "credits.wms", wms(4, 4, 0x003F));
    // Logo patches: a 1 x 1 patch at (1, 0) of an opaque colour, and one
    // the size of its image.
    put_file(start.program / "art" / "logo27" / "quarntit.ovl",
             {'L', 'O', 'V', '1', 0, 1, 0, 0, 0, 1, 0, 1, 0x10, 0x20, 0x30, 0xFF});
    put_file(start.program / "art" / "logo27" / "quarnlogo.ovl",
             {'L', 'O', 'V', '1', 0, 0, 0, 0, 0, 1, 0, 1, 0x40, 0x50, 0x60, 0x00});
    put_file(start.season / "art" / "files" / "title.wms", wms(2, 2, 0x0001));
    // The 32nd team's file with two of the images it names, and one whose
    // extension is not ".wms" exactly.
    fs::create_directories(start.season);
    fs::copy(CONTENT_TEST_HOUSTON, start.season / "houston");
    put_file(start.season / "houston" / "hou_tail.WMS", wms(3, 3, 0x8001));
    put_file(start.season / "art" / "vs_right" / "nyg.wms", wms(2, 2, 0x4001));
    put_file(start.season / "art" / "vs_right" / "abcd.wms", wms(2, 2, 0x4001));
    const fs::path art = start.app / "art" / "files";
    put_file(art / "Title.WMS", wms(2, 2, 0x07FF));
    put_file(art / "newname.wms", wms(1, 1, 0x0001));
    put_file(art / "._title.wms", text_bytes("a companion file"));
    put_file(art / "notanimage.wms", std::vector<uint8_t>(40, 'x'));
    put_file(art / "a_name_of_twenty.wms", wms(1, 1, 0x0001));
    // Files nobody should read whole, or at all.
    put_file(art / "huge.wms", wms(1, 1, 0x0001));
    fs::resize_file(art / "huge.wms", 100u * 1024 * 1024);
    ::mkfifo((art / "pipe.wms").c_str(), 0600);
    fs::create_symlink("loop.wms", art / "loop.wms");
    const fs::path announcer = start.app / "announcer";
    put_file(announcer / "crowd.wbk", text_bytes("N64 WaveTables, louder"));
    put_file(announcer / "crowd_of_twelve.wbk", text_bytes("N64 WaveTables of twelve"));
    // A script from offset 44, as its header's word at 40 says: its first
    // byte below 0x80 follows an opcode with seven arguments, and its tick
    // count has its top bit set: 1 x 256 + 0x20.
    std::vector<uint8_t> script(44, 0);
    script[3] = 3;
    script[43] = 44;
    for (const uint8_t byte : {0x84, 1, 2, 3, 4, 5, 6, 7, 0x10, 0x81, 0x20})
        script.push_back(byte);
    put_file(announcer / "stars.bfx", script);
    put_file(start.season / "announcer" / "season_crowd.wbk", text_bytes("N64 WaveTables of the season"));
    put_file(start.folder / "pack" / "files" / "banner.wms", wms(1, 1, 0xF83F));
    const fs::path added = start.folder / "pack" / "files" / "added";
    put_file(added / "Rivets_J.WMS", wms(2, 2, 0x1235));
    put_file(added / "rivets_h.wms", wms(2, 2, 0x1237));
    put_file(added / "Odd.Wms", wms(2, 2, 0x1239));
    put_file(added / "readme.txt", text_bytes("rivets"));
    std::vector<uint8_t> short_image = wms(2, 2, 0x123B);
    short_image.resize(31);
    put_file(added / "short.wms", short_image);
    make_uniform_sets(start);
}

GameStart run_start() {
    GameStart start;
    start.folder = fs::temp_directory_path() / ("velmor-game-start-" + std::to_string(::getpid()));
    start.program = start.folder / "program";
    start.app = start.folder / "app";
    start.season = start.app / "paks" / "season2026";
    make_folders(start);
    Neighbours& answers = neighbours();
    answers.reset();
    answers.original = false;
    EXPECT_EQ(content_test::use_content_roots(start.program, start.app), start.season);
    answers.use_pack("files-pack");
    answers.active.folder = start.folder / "pack";
    start.rom = cartridge();
    dideve::set_rom_contents(std::vector<uint8_t>(start.rom));
    quarn::take_notice();
    start.log = logged([] {
        quarn::art_init();
        quarn::fs_mark(0);
        quarn::e32_register_files();
        // The pack's images, added as a league pak's.
        neighbours().active.pack->league.emplace();
        quarn::league_register_files();
        neighbours().active.pack->league.reset();
        // As the crew registers its all-star art.
        quarn::fs_register_file("pb_lg_l.wms", wms(2, 2, 0x0F0F));
        quarn::uniform_sets_register(0);
        quarn::fs_mark(1);
        quarn::uniform_sets_register(1);
        quarn::fs_mark(2);
        quarn::e32_register_app_files();
        quarn::fs_commit_files();
    });
    start.notices = quarn::take_notice();
    answers.use_pack("");
    return start;
}

// The folders go when the program ends.
class Cleanup : public testing::Environment {
public:
    void TearDown() override {
        std::error_code error;
        fs::remove_all(fs::temp_directory_path() / ("velmor-game-start-" + std::to_string(::getpid())), error);
    }
};

const testing::Environment* const cleanup = testing::AddGlobalTestEnvironment(new Cleanup);

} // namespace

const GameStart& game_start() {
    static std::once_flag once;
    static GameStart start;
    std::call_once(once, [] { start = run_start(); });
    return start;
}

std::string build_store(bool original) {
    game_start();
    neighbours().original = original;
    const std::string log = logged([] {
        quarn::e32_build_store(
            [](const std::string& nickname) { return quarn::franchise_of_nickname(nickname).value_or(""); });
    });
    neighbours().original = false;
    return log;
}

} // namespace content_test
