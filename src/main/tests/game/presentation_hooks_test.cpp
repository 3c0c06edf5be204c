// The play log's and the stadium boards' hooks as the program links them:
// a play's end written to the app folder's "plays.log" and the capture
// events' file, the boards forgotten at every overlay load, and the boards
// carried in a save state's block.
#include <presentation/board_digits.hpp>

#include <quarn/thread_hooks.hpp>

#include <main_segment/names.hpp>
#include <ovl_a/match_hooks.hpp>
#include <ovl_a/names.hpp>
#include <saves/state_modules.hpp>
#include <stadiums/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string text; std::getline(in, text);) {
        out.push_back(text);
    }
    return out;
}

// A variable set for the test, put back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PresentationHooks, APlaysEndReachesThePlayLogAndTheCaptureEvents) {
    // The capture events' file is named once per process, by the first
    // record sent: only this test sends any.
    static const fs::path events = fs::temp_directory_path() / ("velmor-hook-events-" + std::to_string(::getpid()));
    const fs::path folder = fs::temp_directory_path() / ("velmor-hook-plays-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::remove(events);
    const ScopedVariable capture("QUARN_CAPTURE_EVENTS", events.string());
    const ScopedVariable app_folder("APP_FOLDER_PATH", folder.string());

    velmor_test::ConsoleRam ram;
    ram.write_string(main_segment::match_team_names, "NE");
    ram.write_string(0x802E94BC, "MIA");
    ram.write_word(main_segment::game_phase, 2);
    ram.write_word(main_segment::situation::game_clock, 9u << 16 | 30u << 8);
    ram.write_word(main_segment::situation::scrimmage_yard, 33);
    ram.write_word(ovl_a::snap_yard, 21);
    ram.write_word(main_segment::situation::down, 1);
    ram.write_word(ovl_a::first_down_yard, 43);
    ram.write_word(ovl_a::play_flags, 0x40);
    quarn_play_ended(ram.rdram());

    const std::vector<std::string> plays = lines_of(folder / "plays.log");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].rfind("--- ", 0), 0u);
    EXPECT_EQ(plays[1],
              "Q1 9:30  NE 0 - 0 MIA  last: 12 yd pass" + std::string(14, ' ') + "  next: NE ball, 1st & 10 at own 33");
    const std::vector<std::string> records = lines_of(events);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rfind("{\"t\": ", 0), 0u);
    EXPECT_NE(records[0].find(", \"kind\": \"play\", \"result\": \"12 yd pass\", \"gain\": 12, \"pass\": 1"),
              std::string::npos)
        << records[0];
    fs::remove_all(folder);
    fs::remove(events);
}

// Which overlays are loaded is the process's own state, which other tests
// rely on: the loads run in a child process.
TEST(PresentationHooks, OverlayLoadsForgetTheStadiumBoards) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The texels of a board the test says is loaded.
    constexpr uint32_t texels = dideve::memory::console_base + 0x344000;
    const auto forgotten_after = [](auto load) {
        quarn::board::reset_for_test();
        quarn::board::loaded(0x0A000000 + 1419, texels, quarn::board::Clock::now());
        if (quarn::board::boards().loaded_at[3] != texels) {
            std::_Exit(2);
        }
        load();
        return quarn::board::boards().loaded_at[3] == 0;
    };
    const auto all_loads = [&] {
        const bool forgotten =
            forgotten_after([] { quarn_on_code_dma(nullptr, 0x142B30, stadiums::section_ram, 0x6130); }) &&
            forgotten_after([] { quarn_on_code_dma(nullptr, 0xDE350, main_segment::overlay_region, 0x4B740); }) &&
            forgotten_after([] { quarn_on_code_dma(nullptr, 0x93EC0, main_segment::overlay_region, 0x4A490); }) &&
            // A state that holds other overlays loads them.
            forgotten_after([] { quarn_overlay_load(3, 4); });
        // Game data is no code: the boards stay.
        const bool kept = !forgotten_after(
            [] { quarn_on_code_dma(nullptr, 0x200000, dideve::memory::console_base + 0x300000, 0x1000); });
        std::_Exit(forgotten && kept ? 0 : 1);
    };
    EXPECT_EXIT(all_loads(), testing::ExitedWithCode(0), "");
}

TEST(PresentationHooks, SaveStatesKeepTheBoardsOfTheirMemory) {
    quarn::board::reset_for_test();
    quarn::board::loaded(0x0A000000 + 1418, 0x80341000, quarn::board::Clock::now());
    quarn::board::loaded(0x0A000000 + 366, 0x80346000, quarn::board::Clock::now());
    const std::vector<quarn::ModuleBlock> saved = quarn::save_module_blocks();
    const auto block = std::ranges::find(saved, std::string("board_digits"), &quarn::ModuleBlock::name);
    ASSERT_NE(block, saved.end());

    quarn::board::reset_for_test();
    quarn::load_module_blocks(saved);
    EXPECT_EQ(quarn::board::boards().loaded_at, (std::array<uint32_t, 6>{0x80341000, 0, 0, 0, 0, 0x80346000}));
    // A block of another build's length forgets the boards.
    quarn::load_module_blocks({{"board_digits", {1, 2, 3}}});
    EXPECT_EQ(quarn::board::boards().loaded_at, (std::array<uint32_t, 6>{}));
    quarn::board::reset_for_test();
}

} // namespace
