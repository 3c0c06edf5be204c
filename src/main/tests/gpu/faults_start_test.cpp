// Ordinary faults met by the real program's start on a prepared app folder,
// each of which must lose nothing: a restore mark emptied, overwritten or
// cut short; settings files cut in half; history copies named by a clock
// that was later set back a year; and a quit save of another version at
// every start.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "pak_builder.hpp"
#include "program_run.hpp"

#include <saves/pak_image.hpp>
#include <saves/state_file.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <ctime>
#include <map>
#include <random>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

const char* const stored_rom = "quarn2000.n64.us.1.1.z64";

void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string text_of(const paks_test::Image& image) { return std::string(image.begin(), image.end()); }

class FaultsAtStart : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "in");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path app() const { return program_.app_folder(); }
    void import_rom() const {
        fs::create_directories(folder_ / "in");
        quarn_test::write_bytes(folder_ / "in" / "game.z64", quarn_test::make_test_rom());
        ASSERT_TRUE(program_.run({"--import-rom", (folder_ / "in" / "game.z64").string(), "--exit-after-import"}, {})
                        .exited_with(0));
    }
    // A start that ends through the program's own quit once its log holds
    // `line`; the last start's log goes first.
    std::string run_until(const std::string& line, const std::vector<std::pair<std::string, std::string>>& env = {}) {
        const fs::path log = app() / "quarn.log";
        fs::remove(log);
        const auto run = program_.run({"--game", "quarn2026"}, env, [&](pid_t child) {
            EXPECT_TRUE(velmor_test::wait_until([&] { return read_text(log).find(line) != std::string::npos; }))
                << line << "\n"
                << read_text(log);
            ::kill(child, SIGTERM);
        });
        EXPECT_TRUE(run.exited_with(0)) << run.terminal;
        return read_text(log);
    }
    // Every file of the app folder but the logs, by its path in it.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(app()))
            if (entry.is_regular_file() && entry.path().extension() != ".log")
                found[entry.path().lexically_relative(app()).string()] = read_text(entry.path());
        return found;
    }
    // The names in the folder that begin with `head`.
    std::vector<std::string> named(const fs::path& folder, const std::string& head) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(head))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const fs::path folder_ =
        fs::temp_directory_path() / ("velmor-faults-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    const Program program_{VELMOR_TEST_PROGRAM, folder_};
};

// An empty, a random and a cut restore mark at start: the start goes on to
// the game, the mark is kept aside and the player told, and every other
// file of the app folder (the stored ROM, a save state, the pak and its
// history, the settings) is as it was, byte for byte.
TEST_F(FaultsAtStart, ADamagedRestoreMarkChangesNoFile) {
    import_rom();
    if (HasFatalFailure())
        return;
    // Hints off: a hint marked seen is a write that depends on how long a
    // start lasts, not on the mark.
    program_.welcome(R"("hints": false)");
    std::mt19937 random(119);
    const auto noise = [&](size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        return bytes;
    };
    put(app() / "savestates" / "slot1.state", noise(4096));
    const std::string pak = noise(32768);
    put(app() / "saves" / "original" / "quarn2000_pak1.mpk", pak);
    put(app() / "saves" / "original" / "pak_history" / "quarn2000_pak1-20250101-100000.mpk", pak);
    // A start of its own first, into the game: what every start writes is
    // then written.
    const std::string game_up = "[pak] loaded " + (app() / "saves" / "original" / "quarn2000_pak1.mpk").string();
    run_until(game_up);
    const std::string backup = (folder_ / "in" / "backup.zip").string();
    for (const std::string& mark : {std::string(), noise(200), "restore\n" + backup.substr(0, backup.size() / 2)}) {
        SCOPED_TRACE(testing::PrintToString(mark));
        put(app() / "reset_pending", mark);
        const std::map<std::string, std::string> before = files();
        const std::string log = run_until("[message] Couldn't read reset_pending");
        EXPECT_EQ(log.find("[reset] cleared"), std::string::npos) << log;
        std::map<std::string, std::string> after = files();
        const std::vector<std::string> kept = named(app(), "reset_pending.unreadable-");
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(after.at(kept.back()), mark);
        EXPECT_NE(log.find("[notice] Couldn't read reset_pending: it's kept as " + kept.back() +
                           " and nothing was reset or restored.\n"),
                  std::string::npos)
            << log;
        after.erase(kept.back());
        for (const auto& [name, bytes] : before) {
            if (name == "reset_pending")
                continue;
            ASSERT_EQ(after.count(name), 1u) << name << " is gone";
            EXPECT_EQ(after.at(name), bytes) << name;
        }
        EXPECT_TRUE(fs::exists(app() / stored_rom));
    }
}

// Settings files cut in half are each found set aside after two starts,
// told once, in the first; the files the program wrote in their place
// read again.
TEST_F(FaultsAtStart, HalfSettingsFilesAreSetAsideAndKept) {
    const std::vector<std::string> settings = {"general.json", "graphics.json", "sound.json", "controls.json",
                                               "mods.json",    "rules.json",    "party.json"};
    for (const std::string& name : settings)
        put(app() / name, std::string("{\"a_setting\": true, \"b_").substr(0, 12 + name.size() % 5));
    std::map<std::string, std::string> half;
    for (const std::string& name : settings)
        half[name] = read_text(app() / name);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const std::string log = run_until("[window] shown");
        for (const std::string& name : settings) {
            const std::vector<std::string> kept = named(app(), name + ".unreadable-");
            ASSERT_EQ(kept.size(), 1u) << name;
            EXPECT_EQ(read_text(app() / kept[0]), half[name]) << name;
            const bool told =
                log.find("[notice] Couldn't read " + name + ": it's kept as " + kept[0]) != std::string::npos;
            EXPECT_EQ(told, start == 1) << name << "\n" << log;
        }
    }
}

// Twenty history copies named a year ahead (made before the clock was set
// back a year), then three starts, each opening a pak of another content:
// the copies those starts made are all kept, the oldest named ones go.
TEST_F(FaultsAtStart, AClockSetBackKeepsTheNewestHistoryCopies) {
    import_rom();
    if (HasFatalFailure())
        return;
    program_.welcome();
    const fs::path pak = app() / "saves" / "original" / "quarn2000_pak1.mpk";
    const fs::path history = pak.parent_path() / "pak_history";
    const auto image = [](uint8_t number) {
        paks_test::Image bytes = paks_test::blank_image();
        bytes[0x500] = number;
        return bytes;
    };
    const std::time_t year_ahead = std::time(nullptr) + 365 * 86400;
    for (int i = 0; i < 20; ++i)
        put(history / quarn::pakimg::history_name("quarn2000_pak1", year_ahead + i * 60),
            text_of(image(static_cast<uint8_t>(i))));
    for (uint8_t save = 50; save < 53; ++save) {
        put(pak, text_of(image(save)));
        run_until("[pak] history: ", {{"QUARN_VIRTUAL_PADS", "1"}});
    }
    std::vector<std::string> counted;
    std::vector<int> earlier;
    const std::vector<std::string> names = named(history, "quarn2000_pak1-");
    for (const std::string& name : names) {
        if (quarn::pakimg::copy_order(name, "quarn2000_pak1").second >= quarn::pakimg::first_counted_copy)
            counted.push_back(read_text(history / name));
        else
            earlier.push_back(static_cast<uint8_t>(read_text(history / name).at(0x500)));
    }
    EXPECT_EQ(names.size(), 20u);
    ASSERT_GE(counted.size(), 3u);
    for (uint8_t save = 50; save < 53; ++save)
        EXPECT_NE(std::find(counted.begin(), counted.end(), text_of(image(save))), counted.end()) << int(save);
    std::vector<int> newest_earlier;
    for (int i = static_cast<int>(counted.size()); i < 20; ++i)
        newest_earlier.push_back(i);
    EXPECT_EQ(earlier, newest_earlier) << "the oldest named copies went first";
}

// A quit save of another version at each start is set aside, and however
// many starts find one, the folder keeps the newest five; the log names
// the file each start wrote.
TEST_F(FaultsAtStart, QuitSavesOfAnotherVersionStayBounded) {
    import_rom();
    if (HasFatalFailure())
        return;
    program_.welcome();
    const fs::path states = app() / "savestates";
    std::string header(64, '\0');
    std::memcpy(header.data(), quarn::file_magic, sizeof(quarn::file_magic));
    std::memcpy(header.data() + sizeof(quarn::file_magic), &quarn::file_version, sizeof(quarn::file_version));
    header[12] = 0x34;
    // Five from earlier starts.
    for (const char* name : {"quit.old-version.state", "quit.old-version-2.state", "quit.old-version-3.state",
                             "quit.old-version-4.state", "quit.old-version-5.state"})
        put(states / name, header);
    for (const char* taken : {"quit.old-version-6.state", "quit.old-version-7.state"}) {
        put(states / "quit.state", header);
        run_until(std::string("quit.state set aside as ") + taken);
    }
    EXPECT_EQ(
        named(states, "quit.old-version"),
        (std::vector<std::string>{"quit.old-version-3.state", "quit.old-version-4.state", "quit.old-version-5.state",
                                  "quit.old-version-6.state", "quit.old-version-7.state"}));
}

} // namespace
