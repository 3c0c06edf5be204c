// The first-run flow over the real settings and the kit's documents, with
// the layers above it recorded: a ROM store that takes one file, a game
// that starts, a season download, Cloud Sync and a device sender whose
// outcome the test sets.
#pragma once

#include "../kit_fixture.hpp"

#include <setup/firstrun.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace flow_test {

struct Recorded {
    bool rom_valid = false;
    // The file the store accepts; every other one is refused with
    // `store_kind` and `store_message`.
    std::filesystem::path good_rom;
    int store_kind = 1;
    std::string store_message = "That's not the right game.";
    int games_started = 0;
    int launcher_shows = 0;
    std::vector<std::string> statuses;
    bool cloud_available = false;
    int cloud_screens = 0;
    // Whether the build names a season server, and the season download's
    // answer (false: one already runs) and how often it was started.
    bool season_server = true;
    int download_calls = 0;
    bool download_starts = true;
    bool download_ok = false;
    std::string download_message;
    int season_game = 0;
    bool crash_reports = false;

    // The device sender: what was called, and the outcome it reports.
    bool android_kit = false;
    bool iphone_ipa = false;
    bool iphone_kit = false;
    bool ps5_beta = false;
    std::string ps5_label;
    std::vector<std::string> sends;
    int send_state = 1;
    std::string send_message;
    std::string send_problem;
    std::filesystem::path send_folder;

    // The Export screen opened for the setup: its notes, and the handlers
    // of the last open.
    bool season_content = false;
    std::vector<std::string> export_notes;
    std::function<void()> export_back;
    std::function<void()> export_pressed;
};

Recorded& recorded();

class Flow : public kit_test::Kit {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ticks of the builder with a frame of the document after each.
    static void tick(int count = 1);
    static std::string kicker();
    static std::string title();
    static std::string body();
    static std::vector<std::string> buttons();
    static std::string note();
    static void press(const std::string& label);
    static void back();
    static bool general_flag(const std::string& key);
    static void set_general_flag(const std::string& key, bool value);
    static int32_t step();
};

} // namespace flow_test
