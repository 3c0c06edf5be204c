// Two devices for the save sync tests: each an app folder of its own whose
// pak the game writes through its pak calls, run by the Controller Pak code
// of a fresh run, with Advanced season files laid out as the season code
// writes them.
#pragma once

#include "pak_builder.hpp"
#include "pak_fixture.hpp"

#include <sync/files.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace sync_test {

namespace fs = std::filesystem;
using quarn::savesync::Bytes;
using quarn::savesync::Env;

struct Season {
    uint64_t id = 0;
    uint32_t gen = 0;
    uint8_t team_index = 0;
    uint8_t week = 0;
    std::vector<std::string> teams;
};

// 2088 bytes: magic, version 2, id, generation, the team codes, the season
// block (team index and week first) and the CRC-32 of all before it.
Bytes season_file(const Season& season);
uint32_t season_crc(const Bytes& file);
// A pak whose game save note holds a stub of each season file in slots 0
// up, with `marker` written into the note's data, as a game save that
// changes nothing of the seasons would.
Bytes pak_with(const std::vector<Bytes>& seasons, uint8_t marker = 0);
// What a command prints on its standard output.
std::string tool_output(const std::string& command);
using paks_test::read_file;
using paks_test::write_file;

class Devices : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path config(char device) const { return folder_ / std::string(1, device); }
    Env env(char device) const;
    // Where the Controller Pak code keeps the device's pak: the game's own
    // teams of this engine, or the active league pack.
    fs::path pak_folder(char device, const std::string& pack = {}) const;
    fs::path pak_file(char device, const std::string& pack = {}) const;
    // A new run of the program on the device: the game opens its pak and
    // writes every block that differs from `image`.
    void game_saves(char device, const Bytes& image, const std::string& pack = {});
    // In the run going on, the game writes every block that differs.
    void game_writes(char device, const Bytes& image, const std::string& pack = {});
    // The program quits: the pak code starts a new run.
    void end_run();
    // A new run on the device in which the game holds its pak open.
    void game_opens_pak(char device, const std::string& pack = {});
    void put_season(char device, const Bytes& file, const std::string& pack = {});
    void install_pack(char device, const std::string& pack);

    fs::path folder_;
    velmor_test::ConsoleRam ram_;
    static std::vector<std::string> notices;
    static std::string active_pack;
    // The pak code's steady clock, which each new run moves on.
    static std::chrono::steady_clock::time_point run_clock;
};

} // namespace sync_test
