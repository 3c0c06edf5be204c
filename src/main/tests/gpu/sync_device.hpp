// One device of the save sync program tests: an app folder of its own with
// the ROM stored and setup done, whose runs take keys and a virtual
// controller through the live input file.
#pragma once

#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "devices.hpp"
#include "live_input.hpp"
#include "program_run.hpp"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarn_test {

class SyncDevice {
public:
    SyncDevice(const std::filesystem::path& folder, const std::filesystem::path& rom)
        : folder_(folder), program_(VELMOR_TEST_PROGRAM, folder), input(folder / "live.txt", log()) {
        EXPECT_TRUE(program_.run({"--import-rom", rom.string(), "--exit-after-import"}, {}).exited_with(0));
        program_.welcome();
    }

    std::filesystem::path app() const { return program_.app_folder(); }
    std::filesystem::path pak() const { return app() / "saves" / "original" / "quarn2000_pak1.mpk"; }
    std::filesystem::path log() const { return app() / "quarn.log"; }

    // The device's game saved this season: its file and a pak whose save
    // names it. The pak's image is given back.
    std::vector<uint8_t> plays(const sync_test::Season& season) const {
        const std::vector<uint8_t> file = sync_test::season_file(season);
        char name[64];
        std::snprintf(name, sizeof(name), "season-%016llX-%u.adv", static_cast<unsigned long long>(season.id),
                      season.gen);
        std::filesystem::create_directories(pak().parent_path() / "season");
        write_bytes(pak().parent_path() / "season" / name, file);
        const std::vector<uint8_t> image = sync_test::pak_with({file});
        write_bytes(pak(), image);
        return image;
    }

    // A run; `during` drives it and the run quits after it unless the
    // program closed by itself.
    ProgramRun run(const std::vector<std::string>& arguments, const std::function<void(pid_t)>& during,
                   std::vector<std::pair<std::string, std::string>> environment = {}) {
        input.start();
        environment.insert(environment.end(), {{"QUARN_INPUT_LIVE", (folder_ / "live.txt").string()},
                                               {"QUARN_INPUT_LIVE_FROM_END", "1"},
                                               {"QUARN_QUIET_NOTICES", "1"},
                                               {"QUARN_VIRTUAL_PADS", "1"}});
        return program_.run(arguments, environment, [&](pid_t child) {
            during(child);
            input.send("QUIT");
        });
    }

private:
    std::filesystem::path folder_;
    Program program_;

public:
    LiveInput input;
};

} // namespace quarn_test
