// The product's look over the toolkit: the Settings window on its General
// tab and a prompt, each framed by the product's panels, against stored
// reference pictures. Live commands open them over the launcher.
#include "screenshot_compare.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// `prepare`, when given, fills the app folder before the program starts;
// `more` goes into the program's environment.
void expect_screen(const char* name, const char* reference, const std::string& command,
                   const std::function<void(const fs::path&)>& prepare = {},
                   std::vector<std::pair<std::string, std::string>> more = {}) {
    const fs::path folder =
        fs::temp_directory_path() / ("velmor-" + std::string(name) + "-shot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The command is sent again until it shows: before the UI is up it has
    // nowhere to open.
    const fs::path live = folder / "live.txt";
    std::ofstream(live) << "";
    const quarn_test::Program program(VELMOR_PROGRAM, folder);
    program.welcome();
    if (prepare)
        prepare(program.app_folder());
    more.emplace_back("QUARN_WINDOW_SIZE", "960x720");
    more.emplace_back("QUARN_INPUT_LIVE", live.string());
    const quarn_test::Screenshot shot = quarn_test::screenshot_against(
        program, reference, more, [&] { std::ofstream(live, std::ios::app) << command << "\n"; });
    quarn_test::expect_like_reference(shot,
                                      "velmor-" + std::string(name) + "-shown-" + std::to_string(::getpid()) + ".png");
    fs::remove_all(folder);
}

TEST(ProductLookScreenshot, TheSettingsWindowWearsTheProductsFrameAndTheme) {
    expect_screen("settings", SETTINGS_REFERENCE, "MENU general");
}

TEST(ProductLookScreenshot, APromptWearsTheProductsFrameAndTitleBar) {
    expect_screen("prompt", PROMPT_REFERENCE, "PROMPT Quit?|Leave the game now|Yes|No");
}

// Three add-ons in the app folder give the Add-Ons tab three framed rows
// below its buttons, which, in a build with a season server (never asked
// here: no season is installed to update), offer to get the season.
TEST(ProductLookScreenshot, TheAddOnsTabListsWhatIsInstalledInFramedRows) {
    expect_screen("addons", ADDONS_REFERENCE, "MENU addons",
                  [](const fs::path& app) {
                      fs::create_directories(app / "packs" / "Legends");
                      std::ofstream(app / "packs" / "Legends" / "pack.json")
                          << R"({"title": "Legends", "teams": [1, 2], "league": 1})";
                      fs::create_directories(app / "art" / "files");
                      std::ofstream(app / "art" / "files" / "HELMET.wms") << "image";
                      fs::create_directories(app / "rules");
                      std::ofstream(app / "rules" / "House Rules.json") << R"({"codes": []})";
                  },
                  {{"QUARN_PAK_SERVER", "https://seasons.invalid/"}});
}

} // namespace
