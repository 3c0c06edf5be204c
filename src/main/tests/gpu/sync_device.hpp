// One device of the save sync program tests: an app folder of its own with
// the ROM stored and setup done, whose runs take keys and a virtual
// controller through the live input file. The program is the test program
// unless another one is given.
#pragma once

#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "devices.hpp"
#include "live_input.hpp"
#include "orphan_keeper.hpp"
#include "program_run.hpp"

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarn_test {

class SyncDevice {
public:
    SyncDevice(const std::filesystem::path& folder, const std::filesystem::path& rom,
               const std::string& binary = VELMOR_TEST_PROGRAM)
        : folder_(folder), program_(binary, folder), input(folder / "live.txt", log()) {
        EXPECT_TRUE(program_.run({"--import-rom", rom.string(), "--exit-after-import"}, {}).exited_with(0));
        program_.welcome();
    }

    const Program& program() const { return program_; }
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
        return program_.run(arguments, with_live_input(std::move(environment)), [&](pid_t child) {
            during(child);
            input.send("QUIT");
        });
    }

    struct Restarted {
        ProgramRun first;
        // The wait status of the process that took the first one's place;
        // none when it did not start or did not end.
        std::optional<int> second;
    };

    // A run that ends with the program starting itself again: `during`
    // drives the first process to its restart and `after` the new one,
    // which quits after it. The new process takes the live command file on
    // from its end and reads the first run's log as its previous one.
    Restarted run_through_restart(const std::vector<std::string>& arguments, const std::function<void()>& during,
                                  const std::function<void()>& after) {
        const OrphanKeeper keeper;
        input.start();
        std::error_code ignored;
        std::filesystem::remove(previous_log(), ignored);
        Restarted run;
        run.first = program_.run(arguments, with_live_input({}), [&](pid_t) {
            during();
            // A run that did not get as far as its restart is ended.
            if (::testing::Test::HasFailure())
                input.send("QUIT");
        });
        if (::testing::Test::HasFailure() ||
            !velmor_test::wait_until([&] { return std::filesystem::exists(previous_log()); }))
            return run;
        input.follow_restart();
        after();
        input.send("QUIT");
        run.second = keeper.wait_for_a_child();
        return run;
    }

    std::filesystem::path previous_log() const { return app() / "quarn.prev.log"; }

private:
    std::vector<std::pair<std::string, std::string>>
    with_live_input(std::vector<std::pair<std::string, std::string>> environment) const {
        environment.insert(environment.end(), {{"QUARN_INPUT_LIVE", (folder_ / "live.txt").string()},
                                               {"QUARN_INPUT_LIVE_FROM_END", "1"},
                                               {"QUARN_QUIET_NOTICES", "1"},
                                               {"QUARN_VIRTUAL_PADS", "1"}});
        return environment;
    }

    std::filesystem::path folder_;
    Program program_;

public:
    LiveInput input;
};

} // namespace quarn_test
