/*
 * Sets up the process for the export's tests and gives each of them a clean start. A global
 * environment, registered before main runs, sets the environment variables, hands the export
 * neighbours that record their calls, creates the settings, then registers four files in a
 * synthetic ROM and keeps a copy of the result. start_test_export puts that copy back and points
 * the export link at an empty folder. The neighbours and the tests share one record, which is read
 * and written under its mutex.
 */
#include "export_environment.hpp"

#include "neighbours.hpp"

#include <setup/export_rom.hpp>

#include <ui/services.hpp>

#include <content/game_files.hpp>
#include <dideve/config_path.hpp>
#include <dideveui/config_modal.hpp>
#include <dideve/rom.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace export_test {

namespace rom_data = velmor_test::game_data;

// The process id keeps test runs side by side out of each other's files. SetUp and TearDown delete
// the folder with its contents.
std::filesystem::path folder() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmor-export-" + std::to_string(::getpid()));
    return path;
}

std::filesystem::path export_link() { return folder() / "out"; }

void export_into(const std::filesystem::path& target) {
    if (!std::filesystem::exists(target))
        std::filesystem::create_directories(target);
    // Removes the link itself, not the folder it points to. Creating a link where one exists would
    // throw, so this must come first; a link that is not there yet is no error.
    std::filesystem::remove(export_link());
    std::filesystem::create_directory_symlink(target, export_link());
}

std::filesystem::path start_test_export() {
    // Passes a copy, so whatever a test does to the program's ROM, the kept one stays as the game
    // start left it.
    dideve::set_rom_contents(std::vector<uint8_t>(started_rom()));
    // Needs a running test: outside one, current_test_info() is null.
    const std::filesystem::path out = folder() / testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(out);
    export_into(out);
    return out;
}

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// As a shortcut writes them, so that the kind of ROM stays.
void rule_extras_off() {
    dideve::config::Config& options = dideveui::config::get_config("export");
    quarn::export_applying = true;
    for (const char* key : {"export_rumble", "export_clock", "export_realism", "export_codes", "export_home",
                            "export_opponent", "export_picker"})
        options.update_option_value(key, false);
    quarn::export_applying = false;
}

Recorded& recorded() {
    static Recorded record;
    return record;
}

// Empties the list as it returns it, so a second call gives only the rosters asked for since the
// first.
std::vector<int> take_rosters() {
    std::lock_guard lock(recorded().mutex);
    return std::exchange(recorded().rosters, {});
}

namespace {

std::vector<uint8_t> game_rom() {
    std::vector<uint8_t> rom(0x160000, 0);
    // The checked code gets bytes of its own, so that its checksum means
    // something.
    for (std::size_t i = 0x1000; i < 0x101000; ++i)
        rom[i] = rom_data::filler(i * 7);
    rom_data::put_team_tables(rom);
    rom_data::put_team_names(rom);
    rom_data::put_file_system(rom, {{"alpha.bin", {1, 2, 3, 4}}, {"beta.bin", {5, 6}}, {"gamma.bin", {7}}});
    return rom;
}

// A static inside a function, so it exists whenever it is first asked for. It is empty until
// start_game_files has run.
std::vector<uint8_t>& started() {
    static std::vector<uint8_t> rom;
    return rom;
}

// The files a game start adds: art and league files, then the 32-team and
// 2026 uniform files, then every uniform set's, then files added later.
void start_game_files() {
    dideve::set_rom_contents(game_rom());
    quarn::fs_register_file("art", {1});
    // The marks count what was registered before them: on top of the game's three files, mark 0
    // keeps four, mark 1 five and mark 2 six. The glyphs come after the last mark. Moving a line
    // here changes kept_at_mark_1 or kept_at_mark_2 in the header.
    quarn::fs_mark(0);
    quarn::fs_register_file("uni2026", {2});
    quarn::fs_mark(1);
    quarn::fs_register_file("uniall", {3});
    quarn::fs_mark(2);
    quarn::fs_register_file("glyphs", {4});
    quarn::fs_commit_files();
    // Read only after the commit, so that the copy holds the added files.
    const std::span<const uint8_t> rom = dideve::get_rom();
    started().assign(rom.begin(), rom.end());
}

class ExportEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        ::setenv("APP_FOLDER_PATH", folder().c_str(), 1);
        ::setenv("QUARN_EXPORT_DIR", export_link().c_str(), 1);
        ::setenv("QUARN_QUIET_NOTICES", "1", 1);
        dideve::register_config_path(folder());
        content_test::neighbours().reset();
        quarn::ExportNeighbours neighbours;
        neighbours.export_rosters = [](int kind) {
            std::lock_guard lock(recorded().mutex);
            recorded().rosters.push_back(kind);
        };
        neighbours.uniform_export_2026 = [](std::vector<quarn::teamdata::Team>&) {
            std::lock_guard lock(recorded().mutex);
            if (recorded().uniforms_throw)
                throw std::runtime_error("uniforms");
            return recorded().uniforms_changed;
        };
        neighbours.roster_room_open = [] {
            std::lock_guard lock(recorded().mutex);
            ++recorded().roster_rooms;
        };
        // The pointer is copied under the lock and the reader runs after it is released. The
        // reader may call other neighbours that take the same mutex, which would deadlock if it
        // were still held. With no RAM set, the reader is not called and the answer is false.
        neighbours.with_game_parked = [](const std::function<void(uint8_t*)>& read) {
            uint8_t* rdram = nullptr;
            {
                std::lock_guard lock(recorded().mutex);
                rdram = recorded().rdram;
                if (rdram != nullptr)
                    ++recorded().parks;
            }
            if (rdram == nullptr)
                return false;
            read(rdram);
            return true;
        };
        quarn::set_export_neighbours(std::move(neighbours));
        quarn::ProductUiServices services;
        services.season_content = [] {
            std::lock_guard lock(recorded().mutex);
            return recorded().season_content;
        };
        services.monitor_rdram = [] {
            std::lock_guard lock(recorded().mutex);
            return recorded().rdram;
        };
        quarn::set_product_ui_services(std::move(services));
        quarn::create_export_tab();
        dideveui::config::finalize();
        start_game_files();
    }

    void TearDown() override { std::filesystem::remove_all(folder()); }
};

// A static initialiser, so the environment is registered before the tests run. GoogleTest owns the
// object and deletes it.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ExportEnvironment);

} // namespace

const std::vector<uint8_t>& started_rom() { return started(); }

} // namespace export_test
