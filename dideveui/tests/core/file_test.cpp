#include <dideveui/file.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>

#include <gtest/gtest.h>
#include <velmor_test/waits.hpp>

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace dideveui;
namespace fs = std::filesystem;

namespace {

// Sets or clears one environment variable for the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

// The first rule that applies wins: "portable.txt" in the working folder,
// APP_FOLDER_PATH unchanged, the XDG data home (absolute only), the home
// folder's ".local/share".
TEST(AppFolder, RulesInOrder) {
    programconfig::set_program_id("Quarn2026Dideveiled");
    const fs::path base = fs::temp_directory_path() / ("dideveui-app-folder-" + std::to_string(::getpid()));
    fs::remove_all(base);
    const fs::path portable = base / "portable";
    const fs::path plain = base / "plain";
    fs::create_directories(portable);
    fs::create_directories(plain);
    std::ofstream(portable / "portable.txt") << "";
    const fs::path previous = fs::current_path();

    struct Case {
        const char* name;
        fs::path working;
        std::optional<std::string> app_folder, data_home, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"portable wins over the variable", portable, "/srv/velmor", "/data", "/home/u", portable},
        {"variable unchanged", plain, "/srv/velmor", "/data", "/home/u", "/srv/velmor"},
        {"empty variable is unset", plain, "", "/data", "/home/u", "/data/Quarn2026Dideveiled"},
        {"data home", plain, std::nullopt, "/data", "/home/u", "/data/Quarn2026Dideveiled"},
        {"relative data home ignored", plain, std::nullopt, "data", "/home/u",
         "/home/u/.local/share/Quarn2026Dideveiled"},
        {"home", plain, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/Quarn2026Dideveiled"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::current_path(test.working);
        ScopedEnvironment app("APP_FOLDER_PATH", test.app_folder);
        ScopedEnvironment data("XDG_DATA_HOME", test.data_home);
        ScopedEnvironment home("HOME", test.home);
        EXPECT_EQ(file::get_app_folder_path(), test.expected);
    }
    fs::current_path(previous);
    fs::remove_all(base);
}

TEST(AppFolder, ResourcesAndAssets) {
    ScopedEnvironment resources("QUARN_RESOURCES", "/opt/velmor");
    EXPECT_EQ(file::get_program_path(), "/opt/velmor");
    EXPECT_EQ(file::get_asset_path(""), "/opt/velmor/assets");
    EXPECT_EQ(file::get_asset_path("dideve.rcss"), "/opt/velmor/assets/dideve.rcss");
    ScopedEnvironment unset("QUARN_RESOURCES", std::nullopt);
    EXPECT_EQ(file::get_program_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(ProgramIdentity, GettersBeforeSettersFail) {
    EXPECT_EXIT(
        {
            try {
                programconfig::get_program_name();
            } catch (const std::runtime_error& error) {
                std::fprintf(stderr, "%s", error.what());
                std::exit(3);
            }
        },
        ::testing::ExitedWithCode(3),
        "Program name has not been set. Run dideveui::programconfig::set_program_name\\(...\\) first.");
    programconfig::set_program_name("Velmor 2027");
    EXPECT_EQ(programconfig::get_program_name(), "Velmor 2027");
}

TEST(PulseColour, LerpEndsExactly) {
    const Color a{0, 100, 200, 255};
    const Color b{255, 0, 101, 0};
    EXPECT_EQ(lerp_color(a, b, 1.0f), b);
    EXPECT_EQ(lerp_color(a, b, 0.0f), a);
    EXPECT_EQ(lerp_color(a, b, 0.5f), (Color{127, 50, 150, 127}));
    EXPECT_FALSE(is_steam_deck());
}

// A colour between Secondary and SecondaryL, channel by channel.
TEST(PulseColour, StaysBetweenTheTwoSecondaries) {
    const Color low = theme::get_theme_color(theme::color::Secondary);
    const Color high = theme::get_theme_color(theme::color::SecondaryL);
    Color pulse = get_pulse_color(750);
    EXPECT_GE(pulse.g, low.g);
    EXPECT_LE(pulse.g, high.g);
    EXPECT_GE(pulse.b, low.b);
    EXPECT_LE(pulse.b, high.b);
}

// The pulse swings over 750 ms from SecondaryL through Secondary and back
// while the user gives input; four seconds after the last input it ends
// its swing at SecondaryL and stays there until the next input.
TEST(PulseColour, SwingsAfterInputAndThenRests) {
    const Color low = theme::get_theme_color(theme::color::Secondary);
    const Color high = theme::get_theme_color(theme::color::SecondaryL);
    struct Case {
        uint64_t ms, last_input;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {0, 0, high},    {375, 0, low},   {750, 0, high},    {3375, 0, low},        {4400, 0, {}},
        {4500, 0, high}, {9375, 0, high}, {60'000, 0, high}, {60'375, 60'000, low}, {64'875, 60'000, high},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ms);
        const Color shown = pulse_color_at(750, test.ms, test.last_input);
        if (test.expected) {
            EXPECT_EQ(shown, *test.expected);
        } else {
            EXPECT_NE(shown, low) << "still swinging";
            EXPECT_NE(shown, high) << "still swinging";
        }
    }
}

// Where GTK cannot start (here its backend is one that does not exist), the
// dialog says so and answers once, with nothing picked. GTK is set up once
// a process, so this runs in a process of its own, which ends without the
// leak check: a toolkit that failed to start keeps what it had made. The
// toolkit's messages from then on reach the output in the UTF-8 they are
// written in, though the process keeps the C locale.
[[noreturn]] void ask_without_a_chooser() {
    ::setenv("GDK_BACKEND", "none", 1);
    // The message's line goes to the output the death test reads.
    ::dup2(2, 1);
    std::promise<std::pair<bool, fs::path>> answer;
    file::open_rom_file_dialog([&](bool success, const fs::path& picked) { answer.set_value({success, picked}); });
    auto [success, picked] = answer.get_future().get();
    // The dialog counts as open until its answer has returned.
    const bool closed = velmor_test::wait_until([] { return !file::is_file_dialog_open(); });
    g_warning("the \u2018chooser\u2019 said");
    std::fflush(stdout);
    std::_Exit(!success && picked.empty() && closed ? 3 : 4);
}

TEST(FileDialog, NoChooserSaysSoAndAnswersFalse) {
    EXPECT_EXIT(ask_without_a_chooser(), ::testing::ExitedWithCode(3),
                "No file chooser could open on this desktop.*velmor --import-rom FILE.*"
                "\\[gtk\\] WARNING: the \u2018chooser\u2019 said");
}
